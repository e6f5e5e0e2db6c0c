#pragma once

#include "forms/fields/BoundControls.h"
#include "forms/fields/FieldBinding.h"
#include "forms/template/TabData.h"
#include "platform/data/recordset/Recordset.h"
#include "state/FormState.h"

#include <QHash>
#include <QPointer>
#include <QList>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

class FieldTable;
class QLineEdit;

namespace platform {
struct ColumnInfo;
}

// What a field does on its events beyond the template's own steps, declared
// with the field (FieldForm::OnField) by the screen or the tab part that
// builds it.
struct FieldEvents {
    // Changed, by typing or by code (a district chosen refills the branches).
    std::function<void()> changed = {};
    // Entered, after the template's step (a one-line box's text selected,
    // its prompt shown).
    std::function<void()> entered = {};
    // A key typed, before the template's step (Enter moves on, a list
    // chooses by the letters typed); keyAscii set to 0 swallows it. False
    // leaves the key to the box, without that step.
    std::function<bool(int& keyAscii)> key = {};
    // Being left, before the template's step (the box shown as its column
    // shows a value, a mistyped date told): false keeps the box as typed,
    // the screen having checked it.
    std::function<bool()> leaving = {};
    // Left, after the template's step.
    std::function<void()> left = {};
};

// The lowest layer of a record form: a window whose fields are bound to the
// columns of its tabs' record sets. It holds the form's own record state,
// each tab's data part and record set, the events of the fields (a change,
// entering and leaving a box, keys typed) and the checks of typed boxes
// against their columns. DataForm shows and saves rows over it.
class FieldForm : public QMainWindow {
public:
    using FieldKind = ::FieldKind;
    using FieldBinding = ::FieldBinding;

    FieldForm(const QString& formName, const QString& title, QWidget* parent);
    ~FieldForm() override;

    int CurrentTab() const { return m_currentTab; }
    QString ScreenTitle() const { return m_title; }

    // The form's own record state, whichever form is the active one; the
    // program-wide names view it while this form is.
    bool IsActiveForm() const;
    qint16 RecordModeOf(int tab) const;
    long RecordPositionOf(int tab) const;
    long RecordCountOf(int tab) const;
    QVariant RecordBookmarkOf(int tab) const;
    bool DataChangedOf() const;
    // Makes this the active form: the program-wide names view its state.
    void MakeActive() { MakeFormStateActive(this); }

    // The tab's record set (tab 0 on forms without tabs).
    virtual platform::Recordset& RecordsetOf(int tab);
    // The data part of each tab the form gave one: its query, keys and
    // bindings, for reading (the design checks walk the bindings).
    const std::map<int, TabData>& Tabs() const { return m_tabData; }
    // A control's description from its field rule (empty without one): the
    // name messages give the box.
    QString RuleDescription(const QWidget* control) const;
    // A column of the tab's record set as the data database declares it
    // (its kind and size the same on every engine); the record set's own
    // account of a column the shipped database lacks; null without either.
    const platform::ColumnInfo* ColumnOf(int tab, const QString& column);

    // The field's own events (FieldEvents), declared once as the field is
    // built; declared again, they take the place of the first.
    void OnField(const QString& control, FieldEvents events) { m_fieldEvents.insert(control, std::move(events)); }

    // Field events; the defaults are the template's handlers.
    virtual void FieldChange(QWidget* control);
    virtual void FieldGotFocus(QWidget* control);
    virtual void FieldLostFocus(QWidget* control);
    // keyAscii as typed; set it to 0 to swallow the key.
    virtual void FieldKeyPress(QWidget* control, int& keyAscii);

protected:
    // ---- What a form gives (usually from its constructor) ----
    void Bind(int tab, const QString& control, const QString& column, FieldKind kind = FieldKind::Text);
    QList<FieldBinding> Bindings(int tab) const { return TabOf(tab).Bindings(); }
    // The query of a tab's record set, with the values it binds.
    void SetQuery(int tab, const QString& sql, const QVariantList& parameters = {});
    // A key the program numbers (highest + 1) when a new row of the tab is
    // saved; with a scope column, among the rows that share the new row's
    // value of it (a client's notes numbered from 1 by client).
    void SetGeneratedKey(int tab, const QString& table, const QString& column, const QString& scopeColumn = {});
    // A key column of the tab: written from its control with a new row only,
    // never changed by a save of an existing row.
    void SetKeyColumn(int tab, const QString& column) { m_tabData[tab].AddKeyColumn(column); }
    // A column the form writes itself (its tab part's write):
    // the bound columns' write leaves it alone.
    void SetOwnColumn(int tab, const QString& column) { m_tabData[tab].AddOwnColumn(column); }
    // A column that a save of an existing row writes and checks with its
    // changes even when it does not change (the row's owner): the row is
    // written only while it still holds the value read.
    void SetCheckedColumn(int tab, const QString& column) { m_tabData[tab].AddCheckedColumn(column); }
    // The tab's empty number boxes (FieldKind::Number) store 0 instead of no value.
    void SetEmptyNumbersAsZero(int tab) { m_tabData[tab].SetEmptyNumbersAsZero(); }
    // Saves of the tab stamp EnteredBy with the signed-in user (client forms always do).
    void SetStampsEnteredBy(int tab) { m_tabData[tab].SetStampsEnteredBy(); }
    // The tab's fields as its table declares them: each bound to its column,
    // given its prompt, and marked a count or a key where the table says so.
    void DeclareFields(int tab, const FieldTable& fields);
    // The prompt a field shows in the status bar when it has no rule Description.
    void SetPrompt(const QString& control, const QString& prompt) { m_prompts.insert(control, prompt); }
    void SetTabCount(int tabs) { m_tabCount = tabs; }
    // The tab's rows in a record set the screen holds (the one the program
    // names) instead of one of the form's own.
    void HoldRecordset(int tab, platform::Recordset& rs) { m_heldRecordsets[tab] = &rs; }

    // The status-bar prompt of a field.
    QString FieldPrompt(QWidget* control) const;

    // A bound control's value shown from its column, and read back for its column.
    void ShowControlValue(QWidget* control, const FieldBinding& binding, const QVariant& value)
    {
        ShowBoundValue(control, binding, value);
    }
    QVariant ControlValue(QWidget* control, const FieldBinding& binding) const { return BoundValue(control, binding); }

    // The form's own record state, for the form's own code to change.
    FormRecordState& RecordState() { return m_state; }
    // The form's control of that name (null when it has none): found once and
    // kept, as the bound controls are looked up on every row shown.
    QWidget* BoundControl(const QString& name) const;

    // ---- For the layers above ----
    // A tab the program-wide state has room for.
    static bool ValidTab(int tab) { return tab >= 0 && tab < static_cast<int>(gRecordBookmark.size()); }
    // The tab's data part (an empty one for a tab the form gave nothing).
    const TabData& TabOf(int tab) const;
    // The field rules' descriptions of the form's controls, read again.
    void LoadPrompts();
    // Connects the change of every field and watches its focus and keys.
    void HookFields();
    // Each typed box of the tab holds what its column takes; the first that
    // does not is told and keeps the focus.
    bool TypedBoxesValid(int tab);
    // A date box being left that holds no date (or one outside the dates a
    // box takes) keeps its text, is told and keeps the focus: true then.
    bool DateBoxRefusedOnLeaving(QWidget* control);
    // Each one-line text box of the tab takes no more characters than its column holds.
    void LimitBoxesToColumns(int tab);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_formName;
    QString m_title;
    int m_tabCount = 1;
    int m_currentTab = 0;

private:
    const FieldBinding* BindingOf(const QWidget* control) const;
    // The column of a tab's binding (ColumnOf); null without an open record set.
    const platform::ColumnInfo* BoundColumn(int tab, const FieldBinding& binding) { return ColumnOf(tab, binding.column); }
    // A one-line box takes a paste whole when it has room, else as much as it
    // holds, and the user is told that the text was cut.
    void PasteInto(QLineEdit* box);
    // The box's description in messages: its rule's Description, else the column.
    QString BoxDescription(const QWidget* control, const FieldBinding& binding) const;
    QString TypedBoxError(QWidget* control, const FieldBinding& binding);

    FormRecordState m_state;  // the names view it while the form is the active one
    std::map<int, TabData> m_tabData;
    QHash<QString, NumberBox> m_numberBoxes;  // number boxes of a count or of hours (the field flags)
    QHash<QString, QString> m_prompts;
    QHash<QString, QString> m_ruleDescriptions;
    mutable QHash<QString, QPointer<QWidget>> m_boundControls;
    // The field whose focus went with the window (to a message box, a menu,
    // a window opened over the form): its coming back is no move to it.
    QPointer<QWidget> m_focusLent;
    std::map<int, std::unique_ptr<platform::Recordset>> m_recordsets;
    std::map<int, platform::Recordset*> m_heldRecordsets;

protected:
    // The control's own events; null when it declared none.
    const FieldEvents* EventsOf(const QWidget* control) const
    {
        const auto it = m_fieldEvents.constFind(control->objectName());
        return it == m_fieldEvents.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, FieldEvents> m_fieldEvents;
};
