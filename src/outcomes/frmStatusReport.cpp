#include "outcomes/frmStatusReport.h"

#include "clientforms/LookupForScreen.h"
#include "clientforms/CaseNoteHistoryOpener.h"
#include "clientforms/LookupControls.h"
#include "clientforms/SpellCheck.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldTable.h"
#include "forms/window/FormSetup.h"
#include "forms/controls/SelectionLists.h"
#include "forms/window/SetToolBar.h"
#include "outcomes/frmStatusReportData.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/Formatting.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

const QString kName = QStringLiteral("frmStatusReport");
const QString kTitle = QStringLiteral("Status Report of Authorized Requested Services");

// Providers add and change reports; data entry and administrators also
// delete them. View-only users browse and print, as on every other client
// screen. Any other type gets no toolbar and only browses and prints.
constexpr int kEditMask = tbModify | tbNew | tbSave | tbCancel | tbPrint | tbNavigation | tbReturn;
static_assert(kEditMask == 27816);
constexpr int kDeleteMask = kEditMask | tbDelete;
static_assert(kDeleteMask == 28328);
constexpr int kBrowseMask = tbPrint | tbNavigation | tbReturn;
static_assert(kBrowseMask == 168);

int OfferedTo(UserType type)
{
    return type == UserType::ViewOnly ? kBrowseMask : DataEntryEdits(kEditMask, kDeleteMask)(type);
}

using Kind = RecordForm::FieldKind;

const FieldSpec kPlanFields[] = {
    {"cboServicePlan", "Service Plan:", nullptr, Kind::Combo, "Please select a Service Plan"},
};
const FieldSpec kFields[] = {
    {"txtEntryDate", "Entry Date:", "EntryDate", Kind::Date, "Please enter the Date Form Completed"},
    {"txtSequence", "Sequence No:", "Sequence", Kind::Text, "Status Report ID"},
    {"cboAuthorizationNo", "Authorization #", "AuthorizationID", Kind::Combo, "Please select a Authorization Number"},
    {"txtServiceDates", "Service Dates:", nullptr, Kind::Text, "Service Dates"},
    {"txtDistrict", "District:", nullptr, Kind::Text, "District Number"},
    {"txtServiceCode", "Code:", nullptr, Kind::Text, "Service Code"},
    {"txtIncompleteReason", "Reason for Incomplete Services:", "IncompleteReason", Kind::Text,
     "Please enter the Reason for Incomplete Services", LinesField},
    {"txtServicesInProgress", "Services In Progress:", "ServicesInProgress", Kind::Text,
     "Please enter the Services in Progress", LinesField},
    {"txtWrittenEvaluationDate", "Written Eval to be submitted by:", "WrittenEvaluationDate", Kind::Date,
     "Please enter the Written Evaluation Submit Date"},
};

} // namespace

// The report's fields, the screen's one tab.
class frmStatusReport::ReportTab : public ScreenTabPart<frmStatusReport> {
public:
    using ScreenTabPart::ScreenTabPart;

    // The frame of the fields, made on the page; the screen lays it out.
    void Build(QWidget* page) override;
    // The report shown is the one Print prints.
    void Show(Recordset* row) override
    {
        if (!row)
            return;
        Recordset& rs = *row;
        m_screen.m_shownReport = ColumnValue(rs, QStringLiteral("Sequence")).toLongLong();
    }
    // A retyped entry date may have dropped the report's authorization: told
    // before the report is stored without it. A box that holds no date is
    // told by the date check instead.
    bool Checks() override
    {
        if (FormatDateValue(m_screen.txtEntryDate->text()).isEmpty())
            return true;
        return !m_screen.m_authorizations->TellDropped(QStringLiteral("status report"));
    }
    // A new report is not one stored yet.
    void NewDefaults() override { m_screen.m_shownReport = 0; }
    // New needs the plan's service code: only while a plan is chosen;
    // Modify and Delete only on a report shown of a chosen plan. New and
    // Modify list the authorizations of the plan's code for the entry date;
    // Cancel leaves no plan chosen. A shown report is read against all of
    // the client's authorizations, so the list never misses the report's own
    // after an edit narrowed it.
    TabSteps Steps();

private:
    // The command refused with the not-available message unless ALLOWED.
    bool Allowed(bool allowed) const;
    // Cancel left no edit: no plan chosen, nothing shown.
    void PlanLeft();
};

void frmStatusReport::ReportTab::Build(QWidget* page)
{
    // The authorization chosen shows its dates and is kept; a typed entry
    // date lists the authorizations of that date.
    m_screen.OnField(QStringLiteral("cboAuthorizationNo"), {.changed = [this] { m_screen.cboAuthorizationNo_Click(); }});
    m_screen.OnField(QStringLiteral("txtEntryDate"), {.changed = [this] { m_screen.txtEntryDate_Change(); }});
    frmStatusReport& s = m_screen;
    s.fraGeneralInfo = new QGroupBox(page);
    s.fraGeneralInfo->setObjectName(QStringLiteral("fraGeneralInfo"));
    BlueTitle(s.fraGeneralInfo);
    auto* grid = new QGridLayout(s.fraGeneralInfo);
    const FieldTable fields = kFields;
    // Each field made in the table's order (the order Tab takes) and placed
    // in the frame's grid beside its caption.
    auto labelled = [&](const char* name, int row, int col, int span = 1) {
        QWidget* control = MakeField(s.fraGeneralInfo, fields[name]);
        QLabel* label = MakeFieldCaption(s.fraGeneralInfo, fields[name], control);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, row, col);
        grid->addWidget(control, row, col + 1, 1, span);
        return control;
    };
    auto memo = [&](const char* name, int row) {
        auto* box = static_cast<QPlainTextEdit*>(MakeField(s.fraGeneralInfo, fields[name]));
        grid->addWidget(MakeFieldCaption(s.fraGeneralInfo, fields[name], box), row, 0, 1, 4);
        grid->addWidget(box, row + 1, 0, 1, 4);
        grid->setRowStretch(row + 1, 1);
        return box;
    };
    s.txtEntryDate = qobject_cast<QLineEdit*>(labelled("txtEntryDate", 0, 0));
    s.txtSequence = qobject_cast<QLineEdit*>(labelled("txtSequence", 0, 2));
    s.cboAuthorizationNo = qobject_cast<QComboBox*>(labelled("cboAuthorizationNo", 1, 0));
    s.m_authorizations = std::make_unique<CaseAuthorizationList>(&s, s.cboAuthorizationNo, s.RecordState(), 0);
    s.txtServiceDates = qobject_cast<QLineEdit*>(labelled("txtServiceDates", 1, 2));
    s.txtDistrict = qobject_cast<QLineEdit*>(labelled("txtDistrict", 2, 0));
    s.txtServiceCode = qobject_cast<QLineEdit*>(labelled("txtServiceCode", 2, 2));
    s.txtIncompleteReason = memo("txtIncompleteReason", 3);
    s.txtServicesInProgress = memo("txtServicesInProgress", 5);
    s.txtWrittenEvaluationDate = qobject_cast<QLineEdit*>(labelled("txtWrittenEvaluationDate", 7, 0));

    // A date box holds a whole date at any font size; the service period is shown whole.
    const int dateWidth = s.txtEntryDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    for (QLineEdit* right : {s.txtEntryDate, s.txtSequence, s.txtDistrict, s.txtServiceCode, s.txtWrittenEvaluationDate}) {
        right->setAlignment(Qt::AlignRight);
        right->setMinimumWidth(dateWidth);
    }
    s.txtServiceDates->setMinimumWidth(s.txtServiceDates->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 - 00/00/0000"))
                                     + 16);
    s.SetShownOnly({s.txtServiceDates, s.txtDistrict, s.txtServiceCode});  // the chosen authorization's, never typed
    s.DeclareFields(0, kFields);
}

frmStatusReport::frmStatusReport(Session& session, QWidget* parent) : ClientPlanForm(session, kName, kTitle, parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    // Every plan is listed, whether or not the client has rows in it.
    fraServicePlan = BuildCaseFrame(central, kPlanFields[0], QStringLiteral("fraServicePlan"), QStringLiteral("Service Plan"));
    BlueTitle(fraServicePlan);
    column->addWidget(fraServicePlan);
    DeclareFields(0, kPlanFields);
    ReportTab& report = SetTabPart(0, std::make_unique<ReportTab>(*this), central);
    column->addWidget(fraGeneralInfo, 1);
    setCentralWidget(central);

    SetCaption(kTitle);
    // Reports are numbered over the whole table, whatever client and plan.
    SetGeneratedKey(0, QStringLiteral("StatusReport"), QStringLiteral("Sequence"));
    SetFirstField(QStringLiteral("txtEntryDate"));
    resize(640, 560);
    // The intake form is hidden while the screen is open.
    Declare({.offered = OfferedTo,
             .reports = {18, 30},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             // The reports of the client and the plan chosen (none chosen:
             // ServiceID 0, which finds no rows), opened on the last one.
             .rows = {RowsOfCase(StatusReportRowsSql())},
             .steps = {report.Steps()},
             .opensOnLastRow = true,
             .menus = OwnMenus()});
    // The plan is chosen in the screen's own list, never taken from another
    // window; no plan is the program's chosen plan meanwhile.
    DeclareCases({.cases = [this](QComboBox* list, const QString&) { FillList(list, StatusReportPlanItems(Data())); },
                  .lists = [this](const QString&) { m_shownReport = 0; },
                  .clearsChosenPlan = true});
}

QList<ScreenMenu> frmStatusReport::OwnMenus()
{
    return {{.name = QStringLiteral("mnuTools"),
             .caption = QStringLiteral("&Tools"),
             .before = QStringLiteral("mnuHelp"),
             .items = {{.name = QStringLiteral("mnuSpellCheck"),
                        .caption = QStringLiteral("&Spell Check"),
                        .run = [this] { mnuSpellCheck(); },
                        .shortcut = QKeySequence(Qt::Key_F7),
                        .enabled = [this] { return Editing(RecordModeOf(0)); }},
                       {.name = QStringLiteral("mnuCaseNoteHistory"),
                        .caption = QStringLiteral("Show Case Note &History"),
                        .run = [this] { mnuCaseNoteHistory(); },
                        .enabled = [this] { return !txtEntryDate->text().isEmpty(); },
                        .separatorBefore = true}}}};
}

// ---------------------------------------------------------------- loading

ReportRequest frmStatusReport::ReportContext() const
{
    ReportRequest request = ClientPlanForm::ReportContext();
    request.note.sequence = m_shownReport;
    return request;
}

long frmStatusReport::PlanServiceCode() const { return PlanKey() > 0 ? LookupForScreen(getServiceType, Data(), PlanKey()) : 0; }

// ---------------------------------------------------------------- the lists

void frmStatusReport::cboServicePlan_Click()
{
    const QVariant value = GetComboValue(cboServicePlan);
    const int chosen = value.isNull() ? 0 : value.toInt();
    if (chosen == PlanKey())
        return;
    MakeActive();
    // Another plan drops an unsaved New or Modify only when the user agrees;
    // kept, the list shows the screen's plan again.
    if (!ConfirmAbandonChanges(this, 0)) {
        const QSignalBlocker quiet(cboServicePlan);
        cboServicePlan->setCurrentIndex(PlanKey() > 0 ? cboServicePlan->findData(PlanKey()) : -1);
        return;
    }
    SetPlanKey(chosen);
    CurrentSession().gServiceID = chosen;
    LoadFields();
}

void frmStatusReport::cboAuthorizationNo_Click()
{
    LoadAuthorizationNumbers(CurrentSession(), Data(), this);
    if (!isVisible() || !Editing(RecordModeOf(0)))
        return;
    // The user's own choice: kept while the typed date still allows it.
    m_authorizations->Chosen();
    CheckContractExpiration(txtServiceDates->text());
}

void frmStatusReport::txtEntryDate_Change()
{
    const QString text = txtEntryDate->text();
    // Reloaded when the typed text is a whole date (or none), not for each
    // key of a date still being typed.
    if (Editing(RecordModeOf(0)) && isVisible())
        m_authorizations->DateTyped(ClientKey(), text, PlanServiceCode());
    UpdateScreenCommands();  // the history follows the date typed
}

// ---------------------------------------------------------------- commands

void frmStatusReport::ApplyPlanRule()
{
    if (PlanKey() <= 0)
        EnableDisableToolbars(this, false, tbNew | tbModify | tbDelete, 0);
}

TabSteps frmStatusReport::ReportTab::Steps()
{
    frmStatusReport& s = m_screen;
    const auto planRowShown = [this, &s] { return Allowed(s.PlanKey() > 0 && s.RecordModeOf(0) == ModeBrowse); };
    // Once the edit of New or Modify began: the authorizations of the plan's
    // code for the entry date (a new report has no date yet: an empty list).
    const auto listAuthorizations = [&s](int editing) {
        return [&s, editing](int) {
            if (s.RecordModeOf(0) != editing)
                return;
            if (editing == ModeNew)
                s.m_authorizations->StartNew(s.ClientKey(), s.txtEntryDate->text(), s.PlanServiceCode());
            else
                s.m_authorizations->StartModify(s.ClientKey(), s.txtEntryDate->text(), s.PlanServiceCode());
            s.ApplyPlanRule();
        };
    };
    return {.commands = {{RecordCommand::New,
                          {.before = [this, &s] { return Allowed(s.PlanKey() > 0); }, .after = listAuthorizations(ModeNew)}},
                         {RecordCommand::Modify, {.before = planRowShown, .after = listAuthorizations(ModeModify)}},
                         {RecordCommand::Cancel, {.after = [this](int) { PlanLeft(); }}},
                         {RecordCommand::Delete, {.before = planRowShown}}},
            .showing = [&s] {
                s.m_authorizations->ShowAll(s.ClientKey());
                s.m_shownReport = 0;  // until a report is shown
            },
            .shown = [&s] { s.ApplyPlanRule(); }};
}

bool frmStatusReport::ReportTab::Allowed(bool allowed) const
{
    if (!allowed)
        MenuNotAvailable(&m_screen);
    return allowed;
}

void frmStatusReport::ReportTab::PlanLeft()
{
    frmStatusReport& s = m_screen;
    if (Editing(s.RecordModeOf(0)))
        return;  // the user kept the typing
    // Cancel leaves no plan chosen: nothing shown, nothing to modify or delete.
    {
        const QSignalBlocker quiet(s.cboServicePlan);
        s.cboServicePlan->setCurrentIndex(-1);
    }
    s.SetPlanKey(0);
    s.CurrentSession().gServiceID = 0;
    s.LoadFields();
}

void frmStatusReport::mnuSpellCheck()
{
    // One closing message, after the second text; a check stopped in the
    // first text stops there.
    if (SpellCheck(txtIncompleteReason, true))
        SpellCheck(txtServicesInProgress, false);
}

void frmStatusReport::mnuCaseNoteHistory()
{
    ShowCaseNoteHistory(ClientKey(), txtEntryDate->text(), m_header.txtFirstName->text(), m_header.txtLastName->text());
}
