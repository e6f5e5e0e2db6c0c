#pragma once

#include "forms/fields/FieldTable.h"
#include "clientforms/ClientPlanForm.h"
#include "serviceplans/PlanLines.h"
#include "serviceplans/PlanLists.h"
#include "serviceplans/RasiTab.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class Session;

class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QTabWidget;

// What makes one plan screen differ from the others on the frame.
struct PlanScreen {
    QString name;              // the screen's name, also the report menu's
    QString title;             // the screen title and the whole window caption
    QString table;             // the plan table of its plans (ServicePlans.TableName)
    int report = 0;            // the plan's printout, the report its Print lists
    QStringList tabCaptions;   // every tab: "General Information" first, "Milestones && RASI" last
    QStringList focusFields;   // the field New or Modify focuses, by tab
    MilestonePrompt milestonePrompt = MilestonePrompt::Numbered;  // how the milestone boxes prompt
    // Where Tab reaches the tab strip: after the client's boxes, or last,
    // after the last milestone date.
    bool tabStripLast = false;
    // The screen's own fixed lists, each by its control, filled with the
    // frame's lists whenever the screen lists the client's plans.
    QList<std::pair<const char*, const QList<LookupItem>& (*)()>> lists = {};
    // The entry date shown as the platform writes a date (3/5/2024, not
    // 03/05/2024) and left as typed when its box is left; Save stores the
    // date the text means and refuses a text that is no date.
    bool entryDateAsTyped = false;
};

// The frame every vocational service plan screen stands on. For the current
// client (taken when the screen loads) it keeps one plan row per service plan
// of the screen's program: the header shows the client, cboServicePlan lists
// every plan of the program's table (the only one is chosen by itself), the
// general tab 0 and the screen's page tabs show and write that one row, and
// the last tab shows the plan's RASI lines and milestones.
//
// The row is added by New and Save on tab 0 only (New is offered there only
// while the plan has no row; a row another workstation added meanwhile
// refuses the Save as a conflict). Modify and Save on any plan tab write
// that tab's changed columns and stamp who saved; on the RASI tab, offered
// once the plan has its row, they write the changed lines by their key. A
// save that meets another workstation's change keeps the typed values, and
// Cancel shows what is stored now. A tab being edited cannot be left until
// Save or Cancel. There is no Delete, search or record navigation. Print
// opens the report menu with the screen's reports; Return (and the close box)
// shows the intake form again, which the screen hides while it is open.
//
// A screen builds its page tabs on Page(t) from its own field tables and
// declares them with DeclareFields(t, table).
class PlanForm : public ClientPlanForm {
    Q_OBJECT

public:
    PlanForm(Session& session, const PlanScreen& screen, QWidget* parent = nullptr);

    int RasiTab() const { return int(m_screen.tabCaptions.size()) - 1; }
    bool IsPlanTab(int tab) const { return tab >= 0 && tab < RasiTab(); }
    // The plan's lines as last read.
    const PlanLines& Lines() const { return m_lines; }

    // The message of a Save of the RASI tab for a plan that has no row yet.
    static QString NoPlanRowMessage();
    // The status-bar text when the plan has more lines stored than the tab shows.
    static QString MoreLinesMessage();

protected:
    // The page of a tab, for the screen to build on.
    QWidget* Page(int tab) const;
    // A frame on a tab page, laid out top to bottom; CAPTION empty: none.
    QGroupBox* AddFrame(int tab, const char* name, const QString& caption);
    // A blue heading at the top of a frame.
    void AddHeading(QGroupBox* frame, const QString& text);
    // The table's fields on the frame, one line of the form per row: the row's
    // first field under its caption at the left, the others after it, each
    // after its own caption. A check box carries its caption (box left of it;
    // right of it when named in RIGHTBOXED).
    using Rows = std::initializer_list<std::initializer_list<const char*>>;
    FieldControls AddRows(QGroupBox* frame, const FieldTable& fields, Rows rows, const QStringList& rightBoxed = {});
    // The "Vocational Skills Strategies" frame on TAB: seven strategies and
    // a user-named eighth, each with when it is given. The screen declares
    // StrategyFields() on that tab; the frame fills their timing lists.
    void AddStrategiesFrame(int tab);
    static FieldTable StrategyFields();
    void FormLoaded() override;
    // The client's boxes above the tabs show their prompt only: their text
    // is not selected and Enter stays in them.
    void FieldGotFocus(QWidget* control) override;
    void FieldKeyPress(QWidget* control, int& keyAscii) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The plan tabs and the RASI tab, each a part of its own (PlanTab.h, RasiPart.h).
    class PlanTab;
    class RasiPart;

    bool IsHeaderBox(const QWidget* control) const;
    // The providers, the IPE answers and the strategies' timings.
    void FillLists();
    void BuildGeneralTab();
    // Tab goes through the tabs in their order (the RASI tab, built first,
    // last), and reaches the tab strip where the screen says.
    void OrderTabStops();

    PlanScreen m_screen;
    PlanLines m_lines;
    QTabWidget* SSTab1 = nullptr;
    QList<QWidget*> m_pages;
};
