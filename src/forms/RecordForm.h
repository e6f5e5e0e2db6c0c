#pragma once

#include "rules/SearchCriteria.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "state/FormState.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;

// True while a command of any data form runs. Pumped window events (status
// pauses, UpdateToolBar) may deliver a second click or a timer tick in the
// middle of a command; those handlers look here and leave it alone.
bool IsCommandRunning();

// Print opens the report menu of the form's reports (the report menu's own
// screen sets this); the result goes to gLastAnswer. Without it Print says the
// selection is not available.
extern std::function<int(const QString& formName)> gShowReportMenu;

// The template every data form stands on: its menus, toolbar and status bar,
// loading and showing a record, the commands New, Modify, Save, Cancel,
// Delete, Print, Return, moves and search, the change of tab and the events
// of the fields. A form subclasses it, builds its fields, binds them to
// columns, gives its queries, and overrides only where it differs.
//
// Construct, then let the first show load it (Form_Load).
class RecordForm : public QMainWindow {
    Q_OBJECT

public:
    // How a control shows and stores its column.
    enum class FieldKind {
        Text,    // as text
        Date,    // shown MM/DD/YYYY, stored as the date or empty
        Phone,   // shown formatted, stored as its digits (0 when empty)
        SSN,     // shown nnn-nn-nnnn, stored as its digits
        Zip,     // shown and stored as 12345 or 12345-6789
        Number,  // stored through NumericText
        Upper,   // as text, upper case when the field is left
        Combo,   // the selected item's key
        Check    // yes/no
    };
    struct FieldBinding {
        QString control;
        QString column;
        FieldKind kind = FieldKind::Text;
    };

    // The record commands, as the toolbar keys and menu items name them.
    enum class Command { New, Modify, Save, Cancel, Delete, Print, Return, Navigate, Find, FindNext, Help, Web1, Web2, About };

    RecordForm(const QString& formName, const QString& title, QWidget* parent = nullptr);
    ~RecordForm() override;

    // Loads the form (rules, set-up, toolbar, lists, records); the first show
    // runs it when the caller has not.
    void Form_Load();
    bool IsLoaded() const { return m_loaded; }

    int CurrentTab() const { return m_currentTab; }
    QString ScreenTitle() const { return m_title; }
    int ToolbarMask() const { return m_mask; }
    // The form's find criterion of its last search (kept per form).
    QString FindCriteria() const { return m_findCriteria; }

    // The form's own record state: in the program-wide names while the form
    // is the active one, kept in the form while another form is.
    bool IsActiveForm() const;
    qint16 RecordModeOf(int tab) const;
    long RecordPositionOf(int tab) const;
    long RecordCountOf(int tab) const;
    QVariant RecordBookmarkOf(int tab) const;
    bool DataChangedOf() const;
    // Makes this the active form: the form active until now keeps its state,
    // and this form's state goes into the program-wide names.
    void MakeActive();

    // What is wrong with the form's bindings: a bound control the form lacks,
    // a bound column its tab's open record set lacks. One line each, naming
    // the form, the tab, the control and the column; empty when all is right.
    // Controls are checked always, columns once the record sets are open.
    QStringList BindingProblems();

    // A menu item (or a menu's own item) of the form by its name.
    QAction* Menu(const QString& name) const;

    // The tab's record set (tab 0 on forms without tabs).
    virtual platform::Recordset& RecordsetOf(int tab);

    // Runs a command as the menu, its shortcut and the toolbar do: refused
    // when the mask does not offer it, ignored while another command runs.
    void RunCommand(Command command, int index = 0);

    // The members of the template, with its behaviour as the default.
    virtual void LoadComboBoxes() {}
    virtual void LoadFieldsIntake();
    virtual void LoadFields();
    virtual void DisplayFields();
    virtual void UpdateFields();
    virtual void RecordData(int action);
    virtual void FindRecord();
    virtual void FindNextRecord();

    virtual void mnuNew();
    virtual void mnuModify();
    virtual void mnuSave();
    virtual void mnuCancel();
    virtual void mnuDelete();
    virtual void mnuPrint();
    virtual void mnuReturn();
    virtual void mnuContents();
    virtual void mnuAbout();
    virtual void mnuWeb(int which);
    virtual void SSTab1_Click(int previousTab);

    // Field events; the defaults are the template's handlers.
    virtual void FieldChange(QWidget* control);
    virtual void FieldGotFocus(QWidget* control);
    virtual void FieldLostFocus(QWidget* control);
    // keyAscii as typed; set it to 0 to swallow the key.
    virtual void FieldKeyPress(QWidget* control, int& keyAscii);

protected:
    // ---- What a form gives (usually from its constructor) ----
    void SetToolbarMask(int mask) { m_mask = mask; }
    // "&Return to Main Menu" (default) or "&Return to Previous Form".
    void SetReturnCaption(const QString& caption);
    // The screens hidden while the form is open and shown again on Return
    // (empty: none, as for a form opened modally).
    void SetCaller(const QString& caller) { m_caller = caller; }
    // Return also unloads a report menu left open (the default); a form
    // shown by report building itself, while the menu waits for it, keeps it.
    void SetReturnKeepsReportMenu() { m_keepsReportMenu = true; }
    void SetTabCount(int tabs) { m_tabCount = tabs; }
    // Client forms show the client in the header and stamp SocSecNo and EnteredBy.
    void SetClientForm(bool client) { m_clientForm = client; }
    // Plan forms (client forms of one service plan) stamp ServiceID too.
    void SetPlanForm(bool plan) { m_planForm = plan; }
    void SetKeepTabStops(bool keep) { m_keepTabStops = keep; }
    bool KeepTabStops() const { return m_keepTabStops; }
    void Bind(int tab, const QString& control, const QString& column, FieldKind kind = FieldKind::Text);
    QList<FieldBinding> Bindings(int tab) const { return m_bindings.value(tab); }
    // The query of a tab's record set, with the values it binds.
    void SetQuery(int tab, const QString& sql, const QVariantList& parameters = {});
    // A key the program numbers (highest + 1) when a new row of the tab is
    // saved; with a scope column, among the rows that share the new row's
    // value of it (a client's notes numbered from 1 by client).
    void SetGeneratedKey(int tab, const QString& table, const QString& column, const QString& scopeColumn = {});
    // A key column of the tab: written from its control with a new row only,
    // never changed by a save of an existing row.
    void SetKeyColumn(int tab, const QString& column) { m_keyColumns[tab] << column; }
    // A column the form writes itself (WriteExtraColumns, a tab's own write):
    // the bound columns' write leaves it alone.
    void SetOwnColumn(int tab, const QString& column) { m_ownColumns[tab] << column; }
    // A column that a save of an existing row writes and checks with its
    // changes even when it does not change (the row's owner): the row is
    // written only while it still holds the value read, else the save meets
    // another workstation's change.
    void SetCheckedColumn(int tab, const QString& column) { m_checkedColumns[tab] << column; }
    // A number box of a count (dependents, hours, clients): nothing below 0.
    // A number box of a key column is held to 0 and up as well.
    void SetCountBox(const QString& control) { m_countBoxes << control; }
    // The tab's empty number boxes (FieldKind::Number) store 0 instead of no value.
    void SetEmptyNumbersAsZero(int tab) { m_zeroNumberTabs << tab; }
    // Saves of the tab stamp EnteredBy with the signed-in user (client forms always do).
    void SetStampsEnteredBy(int tab) { m_stampTabs << tab; }
    // The client the form shows: the current client when the form loaded,
    // until the form chooses another. A new row of a client form is saved
    // for it, whatever client another form has made current since.
    QString ClientKey() const { return m_clientKey; }
    void SetClientKey(const QString& socSecNo) { m_clientKey = socSecNo; }
    // The service plan the form shows: the chosen plan when the form loaded.
    int PlanKey() const { return m_planKey; }
    void SetPlanKey(int serviceId) { m_planKey = serviceId; }
    // A search option: its caption in the search dialog and the criterion it builds.
    void AddSearchOption(const QString& caption, const QString& column, const QString& comparison, SearchColumnType type);
    // The prompt a field shows in the status bar when it has no rule Description.
    void SetPrompt(const QString& control, const QString& prompt) { m_prompts.insert(control, prompt); }
    // The form's first field, focused by New and Modify.
    void SetFirstField(const QString& control) { m_firstField = control; }
    // The form's Edit menu (Find, Find Next) is shown when it has search options;
    // the Find caption may differ per form ("&Find...").
    void SetFindCaption(const QString& caption);
    // A form that finds its current row again by a criterion of its own
    // keeps it for Find Next (the intake and case-notes forms).
    void SetFindCriteria(const QString& criteria) { m_findCriteria = criteria; }

    // The caption when it is not the program title, " - " and the screen title.
    void SetCaption(const QString& caption) { m_caption = caption; }
    // A status text shown while the form loads ("Please select a Client Name from List").
    void SetLoadPrompt(const QString& prompt) { m_loadPrompt = prompt; }
    // The tab-stop option ("mnuTabStop") in the given menu, on the forms that offer it.
    void AddTabStopItem(QMenu* menu);

    // ---- Hooks around the template's steps ----
    // Each time the form becomes active again after another form was over it;
    // the default reloads the field rules, which hold the last loader's rows,
    // and lets a client form follow the current client.
    virtual void Form_Activate();
    // A client form shown for another client than the current one
    // (gCurrentSocSecNo) takes the current client: header and records are
    // loaded anew (its LoadFields reads by ClientKey). With unsaved typing it
    // asks first; kept, the form stays on its client with the typing.
    void FollowCurrentClient();
    // What following another client reads; the default: the header and the
    // records. Forms with a client list or a plan list of their own show the
    // client there as well.
    virtual void ShowFollowedClient();
    // The question asked before following with unsaved typing: the new
    // client's name, then whether to abandon the changes.
    QString FollowQuestion(const QString& client) const;
    // The form's own last steps of loading.
    virtual void FormLoaded() {}
    // A command the form's toolbar mask does not offer; the default: the
    // not-available message. Forms with a refusal of their own override it.
    virtual bool CommandOffered(Command command) const;
    virtual void RefuseCommand(Command command);
    // Whether a menu item of the command is one the form's design hides
    // (DeclareScreenDesign from the form's constructor).
    bool CommandHiddenByDesign(Command command) const;
    // The form's own checks before the required fields are checked on Save.
    virtual bool FormChecks() { return true; }
    // Defaults of a new record: before the mode changes (not an edit) and
    // after the focus is set (an edit, so Save is offered at once).
    virtual void NewRecordDefaults() {}
    virtual void NewRecordEdits() {}
    // The field New or Modify focuses; the default is the form's first field.
    virtual QString FocusField(Command command) const;
    // Extra columns a form writes itself, before Update (rs holds the pending row).
    virtual void WriteExtraColumns(int tab, platform::Recordset& rs);
    // The lines of a message that refuses to delete the tab's current row
    // (other rows still use it); none when it may go. Asked before the
    // question and again inside the delete's transaction, where its reads
    // lock what they read (Connection::LockingRead).
    virtual QStringList DeleteRefusal(int tab)
    {
        Q_UNUSED(tab);
        return {};
    }
    // Extra things a form shows after the bound columns.
    virtual void DisplayExtra(int tab, platform::Recordset& rs);
    // Steps of the form after the tab changed.
    virtual void TabChanged(int tab);
    // The status-bar prompt of a field.
    virtual QString FieldPrompt(QWidget* control) const;
    // Unloads the form once Return let it go.
    virtual void UnloadForm();

    // The steps of the template's save, for forms that save in their own way:
    // the bound columns (keys, the form's own columns and a numbered key
    // skipped as the tab says; an empty box of a number column as no value),
    // the stamps (a client form's new row for its client; EnteredBy), and the
    // write itself (a numbered key with the insert; an existing row's
    // changed columns only, with the tab's checked columns).
    void WriteBoundColumns(int tab, platform::Recordset& rs, bool adding);
    void StampRow(int tab, platform::Recordset& rs, bool adding);
    void StoreRow(int tab, platform::Recordset& rs, bool adding);
    // After a save: the saved row read again, so the form shows it as stored
    // (with what another workstation saved in the columns this save left alone).
    void ReadSavedRow(platform::Recordset& rs);

    // A bound control's value shown from its column, and read back for its column.
    void ShowControlValue(QWidget* control, const FieldBinding& binding, const QVariant& value);
    QVariant ControlValue(QWidget* control, const FieldBinding& binding) const;
    // A save that met another workstation's change: the typed values stay, Cancel rereads.
    void SaveConflict(platform::Recordset& rs, const platform::DataError& error);
    // Every refused save: a duplicate key, another workstation's change, or a
    // failure around the program (locked, lost connection, read-only, disk
    // full) is told and the form keeps its mode and typed values; only a
    // fault of the program goes to the error report (under tag).
    void SaveRefused(platform::Recordset& rs, const platform::DataError& error, const QString& tag);
    static QString SaveFailedMessage(const platform::DataError& error);
    // After a duplicate key on a new row: the focus on the tab's key box.
    void FocusKeyBoxOfNewRow();
    // A column every save writes (who saved), not checked against another
    // workstation's save; nothing when the record set lacks it.
    static void StampColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value);
    // Modify's first step: the current row read again and shown as stored.
    // False when Modify cannot go on (the row is gone, or could not be read).
    bool RereadCurrentRow(int tab);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SearchOption {
        QString caption;
        QString column;
        QString comparison;
        SearchColumnType type;
    };
    struct TabQuery {
        QString sql;
        QVariantList parameters;
    };
    struct KeyColumn {
        QString table;
        QString column;
        QString scopeColumn;  // empty: numbered over the whole table
    };

    void BuildMenus();
    void HookFields();
    void ApplyCommandMask();
    void RefuseHiddenItem(QAction* item);
    void FocusFirstField(Command command);
    const FieldBinding* BindingOf(const QWidget* control) const;
    void RefreshStaleRows(int tab);
    void LoadPrompts();
    void Dispatch(Command command, int index);
    // The check of a typed date, phone or number box (empty: it may be
    // stored), and all of a tab's before Save.
    QString TypedBoxError(QWidget* control, const FieldBinding& binding);
    bool TypedBoxesValid(int tab);
    // The column of a tab's binding in its open record set; null otherwise.
    const platform::ColumnInfo* BoundColumn(int tab, const FieldBinding& binding);
    // Whether a number box takes nothing below 0 (a count or a key).
    bool IsCountBox(int tab, const FieldBinding& binding) const;
    // A value that does not fit its text column, as the save would write it.
    QString TooLongError(QWidget* control, const FieldBinding& binding);
    // Each one-line text box of the tab takes no more characters than its column holds.
    void LimitBoxesToColumns(int tab);
    void OnToolbarAction(QAction* action);

    QString m_formName;
    QString m_title;
    FormRecordState m_state;  // while another form is the active one
    QString m_caller;
    QString m_firstField;
    QString m_caption;
    QString m_loadPrompt;
    int m_mask = 0;
    int m_tabCount = 1;
    int m_currentTab = 0;
    bool m_clientForm = false;
    bool m_keepTabStops = false;
    bool m_loaded = false;
    bool m_returned = false;
    bool m_keepsReportMenu = false;
    bool m_closingFromCode = false;
    bool m_revertingTab = false;
    QString m_findCriteria;
    QList<SearchOption> m_searchOptions;
    QHash<int, QList<FieldBinding>> m_bindings;
    QHash<int, TabQuery> m_queries;
    QHash<int, KeyColumn> m_keys;
    QHash<int, QStringList> m_keyColumns;
    QHash<int, QStringList> m_ownColumns;
    QHash<int, QStringList> m_checkedColumns;
    QSet<int> m_stampTabs;
    QSet<int> m_zeroNumberTabs;
    QSet<QString> m_countBoxes;
    QString m_clientKey;
    QString m_clientKeptOver;  // the current client the user kept the typing over
    int m_planKey = 0;
    bool m_planForm = false;
    QHash<QString, QString> m_prompts;
    QHash<QString, QString> m_ruleDescriptions;
    QHash<int, bool> m_staleRows;  // a save met another workstation's change
    std::map<int, std::unique_ptr<platform::Recordset>> m_recordsets;
    QPointer<QTabWidget> m_tabs;
};
