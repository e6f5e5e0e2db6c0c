#include "outcomes/frmPlacement.h"

#include "clientforms/LookupForScreen.h"
#include "clientforms/LookupControls.h"
#include "clientforms/SalaryRateBoxes.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldGrid.h"
#include "forms/fields/FieldTable.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "outcomes/frmPlacementData.h"
#include "outcomes/frmPlacementTabs.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/JobHours.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmPlacement");
const QString kTitle = QStringLiteral("Employment Information for Job Placement & Retention");

// New, Modify, Save, Cancel, Print, the moves and Return: placements are
// never deleted, and the screen has no search.
// A view-only user browses, as on the other client forms; every other type edits.
constexpr int kMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
static_assert(kMask == 27816);
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
static_assert(kBrowseMask == 168);

constexpr int kJobPlacement = 4;
constexpr int kJobRetention = 5;

QString NoteText()
{
    return QStringLiteral("NOTE:  Before filling out this form, you must enter the Client's ")
        + QStringLiteral("Current Employment Information on the Employer Tab!") + vbCrLf
        + QStringLiteral("Once this information has been entered, you may select the ")
        + QStringLiteral("appropriate Employer from the combo box, below.");
}

} // namespace

frmPlacement::frmPlacement(Session& session, QWidget* parent) : ClientPlanForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    QList<TabSteps> steps;
    for (const auto& [tab, caption] : {std::pair{kPlacementTab, QStringLiteral("Placement/Retention Info")},
                                       std::pair{kEmployerTab, QStringLiteral("Employer Information")}}) {
        auto* page = new QWidget;
        SSTab1->addTab(page, caption);
        if (tab == kPlacementTab)
            steps << SetTabPart(tab, std::make_unique<PlacementTab>(*this), page).Steps();
        else
            steps << SetTabPart(tab, std::make_unique<EmployerTab>(*this), page).Steps();
    }
    column->addWidget(SSTab1, 1);
    setCentralWidget(central);
    // Placements are never deleted; the intake form stays open behind the
    // screen and Return brings it forward.
    Declare({.offered = ViewOnlyBrowses(kBrowseMask, kMask),
             .reports = {12},
             .notOffered = {Command::Delete},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .callerStaysBehind = true,
             // By tab: the placement of the plan, the client's employers.
             .rows = {RowsOfCase(PlacementRowsSql()), RowsOfClient(PlacementEmployerRowsSql())},
             .steps = steps});
    static_assert(kPlacementTab == 0 && kEmployerTab == 1);
    // The plan is chosen in the screen's own list of the client's job plans;
    // with exactly one, that plan is chosen and its rows loaded. The
    // employers are the client's, whatever the plan.
    DeclareCases({.cases = [this](QComboBox* list, const QString& client) { LoadActiveServicePlans(Data(), list, client, true); },
                  .lists = [this](const QString&) {
                      FillEmployerList();
                      const QSignalBlocker quiet(cboSalaryRate);
                      cboSalaryRate->clear();
                      for (const auto& [text, value] : SalaryRateItems())
                          cboSalaryRate->addItem(text, value);
                      cboSalaryRate->setCurrentIndex(-1);
                  }});
    SetReturnCaption(QStringLiteral("&Return to Previous Form"));
    SetTabCount(2);
    SetGeneratedKey(kEmployerTab, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
    SetEmptyNumbersAsZero(kEmployerTab);  // an empty salary is 0
    SetOwnColumn(kEmployerTab, QStringLiteral("EmployerPhone"));
    SetOwnColumn(kEmployerTab, QStringLiteral("SupervisorPhone"));
    SetRefusal(QStringLiteral("Unable to initiate Employment Information for a Job Placement ")
               + QStringLiteral("or Job Retention because ") + QStringLiteral("no Service Plans have been Recorded for this Client."));

    resize(642, 484);  // 9,630 by 7,260 twips
}

// ---------------------------------------------------------------- loading

void frmPlacement::FillEmployerList()
{
    const QVariant chosen = GetComboValue(cboEmployers);
    BrowseModeHold hold(RecordState(), kPlacementTab);
    // Without the client's employers the screen still opens; a save keeps
    // the placement's employer as stored.
    FillListForScreen(cboEmployers, PlacementEmployerItems, CurrentSession(), ClientKey());
    if (!chosen.isNull())
        SetComboElement(cboEmployers, chosen, kPlacementTab);
}

void frmPlacement::FormLoaded()
{
    lblNote->setText(NoteText());
    // The whole note at any font size: the lines it wraps into within the
    // narrowest frame the screen has.
    const QRect wrapped = lblNote->fontMetrics().boundingRect(QRect(0, 0, 540, 10000), Qt::TextWordWrap, lblNote->text());
    lblNote->setMinimumHeight(wrapped.height() + lblNote->fontMetrics().lineSpacing() / 2);
    SSTab1->setCurrentIndex(kPlacementTab);
}

void frmPlacement::ShowPlan()
{
    BrowseModeHold hold(RecordState(), kPlacementTab);
    txtProvider->setText(PlanKey() > 0 ? LookupForScreen([&] { return getPrimaryServiceProvider(Data(), ClientKey(), PlanKey()); })
                                       : QString());
    if (PlanKey() == kJobPlacement)
        lblEmployment->setText(QStringLiteral("Job Placement Information"));
    else if (PlanKey() == kJobRetention)
        lblEmployment->setText(QStringLiteral("Job Retention Information"));
}

long frmPlacement::PlanServiceCode() const { return PlanKey() > 0 ? LookupForScreen(getServiceType, Data(), PlanKey()) : 0; }

// ---------------------------------------------------------------- commands

bool frmPlacement::RecordAllows(Command command, int tab) const
{
    // No placement without a plan: neither a new one nor a change.
    if (tab == kPlacementTab && PlanKey() <= 0 && (command == Command::New || command == Command::Modify))
        return false;
    if (command != Command::New)
        return true;
    // Right after a change of tab New is offered whatever the tab holds,
    // otherwise only while it holds no row.
    if (m_newAfterTabChange)
        return true;
    return PlanKey() > 0 && RecordModeOf(tab) == ModeNoRecord;
}
