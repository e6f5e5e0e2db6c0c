#include "outcomes/frmPlacement.h"

#include "clientforms/LookupControls.h"
#include "clientforms/SalaryRateBoxes.h"
#include "forms/DataControls.h"
#include "forms/FieldGrid.h"
#include "forms/FieldTable.h"
#include "forms/FormSetup.h"
#include "forms/SelectionLists.h"
#include "forms/SetToolBar.h"
#include "outcomes/frmPlacementData.h"
#include "platform/data/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/JobHours.h"
#include "rules/Lookups.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/RecordContext.h"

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

constexpr int kPlacementTab = 0;
constexpr int kEmployerTab = 1;
constexpr int kJobPlacement = 4;
constexpr int kJobRetention = 5;

using Kind = RecordForm::FieldKind;

const FieldSpec kCaseFields[] = {
    {"cboServicePlan", "Select Case:", nullptr, Kind::Combo, "Please select a Service Plan"},
};
// The placement of the chosen plan; the authorization's dates, district and
// code and the plan's provider are looked up, never stored.
const FieldSpec kPlacementFields[] = {
    {"txtEntryDate", "Date Entered:", "EntryDate", Kind::Date, "Please enter the Date Form Filled Out"},
    {"chkDRReferral", "DR Referral?", "DRReferral", Kind::Check, "DR Referral?", CaptionOnBox},
    {"cboAuthorizationNo", "Authorization #", "AuthorizationID", Kind::Combo, "Please select a Authorization Number"},
    {"txtServiceDates", "Service Dates:", nullptr, Kind::Text, "Service Dates"},
    {"txtDistrict", "District:", nullptr, Kind::Text, "District Number"},
    {"txtServiceCode", "Code:", nullptr, Kind::Text, "Service Code"},
    {"cboEmployers", "Employer Name:", "EmployerID", Kind::Combo, "Please select a Select Employer Name"},
    {"txtProvider", "Primary Service Provider:", nullptr, Kind::Text, "Primary Service Provider"},
    {"txtHowJobFound", "How Job Was Found:", "HowJobFound", Kind::Text, "Please enter the How Job Was Found", LinesField},
};
// One of the client's employers. The numbered key is shown, never typed; the
// days and hours are checked and written as whole numbers by the screen.
const FieldSpec kEmployerFields[] = {
    {"txtEmployerID", "Employer ID:", nullptr, Kind::Text, "Employer ID"},
    {"txtEmployerPhone", "Employer Phone:", "EmployerPhone", Kind::Phone, "Please enter the Employer's Phone Number"},
    {"txtEmployerName", "Employer Name:", "EmployerName", Kind::Text, "Please enter the Employer Name"},
    {"txtEmployerAddress", "Employer Address:", "EmployerAddress", Kind::Text, "Please enter the Employer's Address"},
    {"txtEmployerCity", "Employer City, State and ZIP:", "EmployerCity", Kind::Text, "Please enter the Employer's City"},
    {"txtEmployerState", "", "EmployerState", Kind::Upper, "Please enter the Employer's State"},
    {"txtEmployerZIP", "", "EmployerZIP", Kind::Text, "Please enter the Employer's ZIP"},
    {"txtJobTitle", "Job Position Title:", "JobTitle", Kind::Text, "Please enter the Job Title"},
    {"txtHireDate", "Hire Date:", "HireDate", Kind::Date, "Please enter the Hire Date"},
    {"txtTermDate", "Termination Date:", "TermDate", Kind::Date, "Please enter the Termination Date"},
    {"txtSupervisorName", "Supervisor Name:", "SupervisorName", Kind::Text, "Please enter the Supervisor's Name"},
    {"txtSupervisorPhone", "Supervisor Phone:", "SupervisorPhone", Kind::Phone, "Please enter the Supervisor's Phone #"},
    {"chkBenefits", "Benefits?", "Benefits", Kind::Check, "Benefits Included?", CaptionOnBox},
    {"txtSalary", "Salary:", "Salary", Kind::Number, "Please enter the Salary", CountField},  // no salary below 0
    {"cboSalaryRate", "per", "SalaryRate", Kind::Combo, "Please select a Salary Rate"},
    {"txtDaysPerWeek", "Days/Week:", nullptr, Kind::Text, "Please enter the Days Worked per Week"},
    {"txtHoursPerDay", "Hours/Day:", nullptr, Kind::Text, "Please enter the Hours Worked per Day"},
};

const char* const kPhones[] = {"txtEmployerPhone", "txtSupervisorPhone"};
const char* const kPhoneColumns[] = {"EmployerPhone", "SupervisorPhone"};

bool Editing(int mode) { return mode == ModeModify || mode == ModeNew; }

void BlueText(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
}

QString NoteText()
{
    return QStringLiteral("NOTE:  Before filling out this form, you must enter the Client's ")
        + QStringLiteral("Current Employment Information on the Employer Tab!") + vbCrLf
        + QStringLiteral("Once this information has been entered, you may select the ")
        + QStringLiteral("appropriate Employer from the combo box, below.");
}

QString ColumnText(Recordset& rs, const char* column)
{
    const QVariant value = ColumnValue(rs, QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

// A days or hours box read as its whole number (a half to the even
// neighbour) within low..high; anything else, text or out of range, is refused
// with the range message.
bool CheckWorkingTime(const QString& text, int high, const QString& rangeMessage)
{
    if (CheckWholeNumber(text, 1, high) == WholeNumberCheck::Ok)
        return true;
    QApplication::beep();
    gLastAnswer = ShowMessage(rangeMessage, vbOKOnly | vbExclamation);
    return false;
}

} // namespace

frmPlacement::frmPlacement(QWidget* parent) : ClientPlanForm(kName, kTitle, parent)
{
    setObjectName(kName);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    BuildClientHeader(central, column);
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildPlacementTab(new QWidget), QStringLiteral("Placement/Retention Info"));
    SSTab1->addTab(BuildEmployerTab(new QWidget), QStringLiteral("Employer Information"));
    column->addWidget(SSTab1, 1);
    setCentralWidget(central);
    // Placements are never deleted; the intake form stays open behind the
    // screen and Return brings it forward.
    Declare({.offered = ViewOnlyBrowses(kBrowseMask, kMask),
             .notOffered = {Command::Delete},
             .design = {.fixedBorder = true},
             .caller = QStringLiteral("frmIntake"),
             .callerStaysBehind = true});
    SetReturnCaption(QStringLiteral("&Return to Previous Form"));
    SetTabCount(2);
    DeclareFields(kPlacementTab, kCaseFields);
    DeclareFields(kPlacementTab, kPlacementFields);
    DeclareFields(kEmployerTab, kEmployerFields);
    SetGeneratedKey(kEmployerTab, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
    SetEmptyNumbersAsZero(kEmployerTab);  // an empty salary is 0
    SetOwnColumn(kEmployerTab, QStringLiteral("EmployerPhone"));
    SetOwnColumn(kEmployerTab, QStringLiteral("SupervisorPhone"));
    SetRefusal(QStringLiteral("Unable to initiate Employment Information for a Job Placement ")
               + QStringLiteral("or Job Retention because ") + QStringLiteral("no Service Plans have been Recorded for this Client."));

    resize(642, 484);  // 9,630 by 7,260 twips
}

QWidget* frmPlacement::BuildPlacementTab(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    QGroupBox* fraCase = BuildCaseFrame(page, kCaseFields[0]);
    BlueTitle(fraCase);  // the "Select Case" heading
    column->addWidget(fraCase);

    fraEmployment = new QGroupBox(page);
    fraEmployment->setObjectName(QStringLiteral("fraEmployment"));
    auto* grid = new QGridLayout(fraEmployment);
    lblEmployment = new QLabel(QStringLiteral("Job Retention Information"), fraEmployment);
    lblEmployment->setObjectName(QStringLiteral("lblEmployment"));
    BlueText(lblEmployment);
    grid->addWidget(lblEmployment, 0, 0, 1, 6);

    auto* fraNotice = new QGroupBox(fraEmployment);
    fraNotice->setObjectName(QStringLiteral("fraNotice"));
    auto* notice = new QVBoxLayout(fraNotice);
    lblNote = new QLabel(fraNotice);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    QPalette red = lblNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblNote->setPalette(red);
    notice->addWidget(lblNote);
    grid->addWidget(fraNotice, 1, 0, 1, 6);

    const FieldTable fields = kPlacementFields;
    const FieldControls entry = PlaceFields(grid, fields, {{"txtEntryDate", 2, 0}});
    txtEntryDate = entry.Get<QLineEdit>("txtEntryDate");
    chkDRReferral = static_cast<QCheckBox*>(MakeField(fraEmployment, fields["chkDRReferral"]));
    grid->addWidget(chkDRReferral, 2, 3);
    const FieldControls made = PlaceFields(grid, fields,
                                           {{"cboAuthorizationNo", 3, 0},
                                            {"txtServiceDates", 3, 1},
                                            {"txtDistrict", 4, 0},
                                            {"txtServiceCode", 4, 1},
                                            {"cboEmployers", 5, 0, 3},
                                            {"txtProvider", 6, 0, 3},
                                            {"txtHowJobFound", 7, 0, 3}});
    cboAuthorizationNo = made.Get<QComboBox>("cboAuthorizationNo");
    txtServiceDates = made.Get<QLineEdit>("txtServiceDates");
    txtDistrict = made.Get<QLineEdit>("txtDistrict");
    txtServiceCode = made.Get<QLineEdit>("txtServiceCode");
    cboEmployers = made.Get<QComboBox>("cboEmployers");
    txtProvider = made.Get<QLineEdit>("txtProvider");
    txtHowJobFound = made.Get<QPlainTextEdit>("txtHowJobFound");
    txtHowJobFound->setMinimumHeight(txtHowJobFound->fontMetrics().lineSpacing() * 4);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // A date box holds a whole date, the service period is shown whole, at any font size.
    const int dateWidth = txtEntryDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    for (QLineEdit* narrow : {txtEntryDate, txtDistrict, txtServiceCode})
        narrow->setMinimumWidth(dateWidth);
    txtServiceDates->setMinimumWidth(txtServiceDates->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 - 00/00/0000"))
                                     + 16);
    SetShownOnly({txtServiceDates, txtDistrict, txtServiceCode, txtProvider});  // looked up, never typed
    m_authorizations = std::make_unique<CaseAuthorizationList>(this, cboAuthorizationNo, RecordState(), kPlacementTab);
    column->addWidget(fraEmployment, 1);
    return page;
}

QWidget* frmPlacement::BuildEmployerTab(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* fraEmployer = new QGroupBox(page);
    fraEmployer->setObjectName(QStringLiteral("fraEmployer"));
    auto* grid = new QGridLayout(fraEmployer);
    auto* heading = new QLabel(QStringLiteral("Employer Information"), fraEmployer);
    BlueText(heading);
    grid->addWidget(heading, 0, 0, 1, 8);

    const FieldTable fields = kEmployerFields;
    const FieldControls employer = PlaceFields(grid, fields,
                                               {{"txtEmployerID", 1, 0},
                                                {"txtEmployerPhone", 1, 1},
                                                {"txtEmployerName", 2, 0, 7},
                                                {"txtEmployerAddress", 3, 0, 7},
                                                {"txtEmployerCity", 4, 0, 3}});
    // The state and ZIP follow the city on its row, under its caption.
    grid->addWidget(MakeField(fraEmployer, fields["txtEmployerState"]), 4, 5);
    grid->addWidget(MakeField(fraEmployer, fields["txtEmployerZIP"]), 4, 6, 1, 2);
    const FieldControls job = PlaceFields(grid, fields,
                                          {{"txtJobTitle", 5, 0, 7},
                                           {"txtHireDate", 6, 0},
                                           {"txtTermDate", 6, 1},
                                           {"txtSupervisorName", 7, 0, 7},
                                           {"txtSupervisorPhone", 8, 0}});
    grid->addWidget(MakeField(fraEmployer, fields["chkBenefits"]), 8, 3);
    const FieldControls pay = PlaceFields(grid, fields,
                                          {{"txtSalary", 9, 0},
                                           {"cboSalaryRate", 9, 1},
                                           {"txtDaysPerWeek", 9, 2},
                                           {"txtHoursPerDay", 9, 3}});
    for (QLineEdit* number : {employer.Get<QLineEdit>("txtEmployerID"), pay.Get<QLineEdit>("txtSalary"),
                              pay.Get<QLineEdit>("txtDaysPerWeek"), pay.Get<QLineEdit>("txtHoursPerDay")})
        number->setAlignment(Qt::AlignRight);
    cboSalaryRate = pay.Get<QComboBox>("cboSalaryRate");
    // A phone, a date or a salary is shown whole at any font size.
    const int wide = fraEmployer->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-00000")) + 16;
    for (QLineEdit* box : {employer.Get<QLineEdit>("txtEmployerPhone"), job.Get<QLineEdit>("txtHireDate"),
                           job.Get<QLineEdit>("txtTermDate"), job.Get<QLineEdit>("txtSupervisorPhone"),
                           pay.Get<QLineEdit>("txtSalary")})
        box->setMinimumWidth(wide);
    column->addWidget(fraEmployer);
    column->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- loading

void frmPlacement::LoadComboBoxes()
{
    FillEmployerList();
    {
        const QSignalBlocker quiet(cboSalaryRate);
        cboSalaryRate->clear();
        for (const auto& [text, value] : SalaryRateItems())
            cboSalaryRate->addItem(text, value);
        cboSalaryRate->setCurrentIndex(-1);
    }
    // The plan is chosen in the screen's own list, never taken from another
    // window; with exactly one job plan, that plan is chosen and its rows loaded.
    SetPlanKey(0);
    m_authorizationId = 0;
    LoadActiveServicePlans(cboServicePlan, ClientKey(), true);
}

void frmPlacement::FillEmployerList()
{
    const QVariant chosen = GetComboValue(cboEmployers);
    BrowseModeHold hold(RecordState(), kPlacementTab);
    FillList(cboEmployers, PlacementEmployerItems(ClientKey()));
    if (!chosen.isNull())
        SetComboElement(cboEmployers, chosen, kPlacementTab);
}

void frmPlacement::LoadFields()
{
    // No plan chosen: ServiceID 0, which finds no placements.
    SetQuery(kPlacementTab, PlacementRowsSql(), {ClientKey(), PlanKey()});
    SetQuery(kEmployerTab, PlacementEmployerRowsSql(), {ClientKey()});
    ClientPlanForm::LoadFields();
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

void frmPlacement::PlanChosen()
{
    m_authorizationId = 0;  // the plan's rows, loaded next, show its provider and heading
}

void frmPlacement::ShowPlan()
{
    BrowseModeHold hold(RecordState(), kPlacementTab);
    txtProvider->setText(PlanKey() > 0 ? getPrimaryServiceProvider(ClientKey(), PlanKey()) : QString());
    if (PlanKey() == kJobPlacement)
        lblEmployment->setText(QStringLiteral("Job Placement Information"));
    else if (PlanKey() == kJobRetention)
        lblEmployment->setText(QStringLiteral("Job Retention Information"));
}

long frmPlacement::PlanServiceCode() const { return PlanKey() > 0 ? getServiceType(PlanKey()) : 0; }

void frmPlacement::RestoreReportContext()
{
    ClientPlanForm::RestoreReportContext();
    gAuthorizationID = m_authorizationId;
}

// ---------------------------------------------------------------- fields

void frmPlacement::FieldChange(QWidget* control)
{
    if (control == cboAuthorizationNo) {
        cboAuthorizationNo_Click();
        return;
    }
    if (control == cboSalaryRate) {
        cboSalaryRate_Click();
        return;
    }
    if (control == txtEntryDate && isVisible() && Editing(RecordModeOf(kPlacementTab)))
        m_authorizations->DateTyped(ClientKey(), txtEntryDate->text(), PlanServiceCode());
    ClientPlanForm::FieldChange(control);
}

void frmPlacement::cboAuthorizationNo_Click()
{
    LoadAuthorizationNumbers(this);
    m_authorizationId = gAuthorizationID;
    if (!isVisible() || !Editing(RecordModeOf(kPlacementTab)))
        return;
    m_authorizations->Chosen();
    ClientPlanForm::FieldChange(cboAuthorizationNo);
}

void frmPlacement::cboSalaryRate_Click()
{
    if (!isVisible() || !Editing(RecordModeOf(kEmployerTab)))
        return;
    ClientPlanForm::FieldChange(cboSalaryRate);
    ApplySalaryRate(this, cboSalaryRate, KeepTabStops());
}

// ---------------------------------------------------------------- showing a row

void frmPlacement::DisplayFields()
{
    m_newAfterTabChange = false;
    if (CurrentTab() == kPlacementTab)
        m_authorizations->ShowAll(ClientKey());
    ClientPlanForm::DisplayFields();
    if (CurrentTab() != kPlacementTab)
        return;
    ShowPlan();  // the plan's provider, with or without a placement
    if (RecordModeOf(kPlacementTab) == ModeNoRecord) {
        m_authorizationId = 0;
        gAuthorizationID = 0;
    }
}

void frmPlacement::DisplayExtra(int tab, Recordset& rs)
{
    BrowseModeHold hold(RecordState(), tab);
    if (tab == kPlacementTab) {
        // The row's authorization is the one the report prints, listed or not.
        const QVariant authorization = ColumnValue(rs, QStringLiteral("AuthorizationID"));
        m_authorizationId = authorization.isNull() ? 0 : long(authorization.toLongLong());
        gAuthorizationID = m_authorizationId;
        return;
    }
    findChild<QLineEdit*>(QStringLiteral("txtEmployerID"))->setText(ColumnText(rs, "EmployerID"));
    findChild<QLineEdit*>(QStringLiteral("txtSalary"))->setText(FormatMoney(ColumnValue(rs, QStringLiteral("Salary"))));
    findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"))->setText(ColumnText(rs, "DaysPerWeek"));
    findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"))->setText(ColumnText(rs, "HoursPerDay"));
}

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

void frmPlacement::TabChanged(int tab)
{
    m_newAfterTabChange = true;
    UpdateToolBar(this, false, tab);
}

QString frmPlacement::FocusField(Command) const
{
    return CurrentTab() == kPlacementTab ? QStringLiteral("txtEntryDate") : QStringLiteral("txtEmployerName");
}

void frmPlacement::NewRecordDefaults()
{
    if (CurrentTab() != kPlacementTab)
        return;
    m_authorizationId = 0;
    gAuthorizationID = 0;
    ShowPlan();
}

void frmPlacement::NewRecordEdits()
{
    // Defaults that count as the first entry: Save is offered at once.
    if (CurrentTab() == kPlacementTab) {
        txtEntryDate->setText(UsDateText(Today()));
        txtEntryDate->selectAll();  // the box is full: typing replaces the date
        m_authorizations->StartNew(ClientKey(), txtEntryDate->text(), PlanServiceCode());
        return;
    }
    // A new job starts as full time; no rate is chosen and nothing is locked by one.
    findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"))->setText(QString::number(kFullTimeHours));
    findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"))->setText(QString::number(kFullTimeDays));
}

void frmPlacement::mnuModify()
{
    ClientPlanForm::mnuModify();
    if (CurrentTab() == kPlacementTab && RecordModeOf(kPlacementTab) == ModeModify)
        m_authorizations->StartModify(ClientKey(), txtEntryDate->text(), PlanServiceCode());
}

bool frmPlacement::FormChecks()
{
    if (CurrentTab() != kEmployerTab)
        return true;
    // The days first, then the hours; both keep their texts and the mode stays.
    return CheckWorkingTime(findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"))->text(), 7, DaysRangeMessage())
        && CheckWorkingTime(findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"))->text(), 24, HoursRangeMessage());
}

void frmPlacement::WriteExtraColumns(int tab, Recordset& rs)
{
    if (tab != kEmployerTab)
        return;
    // A phone is stored as the digits it shows once its box is left (seven
    // digits with the area code 000), whether or not the box was left.
    for (int i = 0; i < 2; ++i) {
        const QString typed = findChild<QLineEdit*>(QString::fromLatin1(kPhones[i]))->text();
        rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(FormatPhoneNumber(typed, 0)));
    }
    // The whole numbers the checks accepted.
    int days = 0, hours = 0;
    CheckWholeNumber(findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"))->text(), 1, 7, &days);
    CheckWholeNumber(findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"))->text(), 1, 24, &hours);
    rs.SetValue(QStringLiteral("DaysPerWeek"), days);
    rs.SetValue(QStringLiteral("HoursPerDay"), hours);
}

void frmPlacement::UpdateFields()
{
    const int tab = CurrentTab();
    ClientPlanForm::UpdateFields();
    // An employer saved here can be chosen for the placement at once; the
    // plan and the placement's choice stay as they are.
    if (tab == kEmployerTab)
        FillEmployerList();
}
