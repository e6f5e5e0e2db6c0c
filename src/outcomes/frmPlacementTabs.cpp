/*
 * Builds the two tabs of the placement screen and supplies their checks, row writing and command
 * steps. Field tables give each box its name, column and kind; each Build lays its boxes out from
 * the tables and declares them to the screen. Steps hands back lambdas for the screen to run
 * around its commands and the showing of rows. Both tabs keep their state in the shared screen
 * object: the authorization list, the flag m_newAfterTabChange and the widgets. Build has to come
 * first, since the other methods use the boxes and the list it makes.
 */
#include "outcomes/frmPlacementTabs.h"

#include "clientforms/LookupControls.h"
#include "clientforms/SalaryRateBoxes.h"
#include "forms/window/DataControls.h"
#include "forms/fields/FieldGrid.h"
#include "forms/fields/FieldTable.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "rules/Formatting.h"
#include "rules/JobHours.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace platform;

namespace {

using Kind = RecordForm::FieldKind;

// The column is null because the chosen case is not a value of the placement row; Build gives this
// entry to BuildCaseFrame and declares it for the tab beside the placement's own fields.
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
// days and hours are whole numbers, checked against their range by the screen.
const FieldSpec kEmployerFields[] = {
    {"txtEmployerID", "Employer ID:", nullptr, Kind::Text, "Employer ID"},
    {"txtEmployerPhone", "Employer Phone:", "EmployerPhone", Kind::Phone, "Please enter the Employer's Phone Number"},
    {"txtEmployerName", "Employer Name:", "EmployerName", Kind::Text, "Please enter the Employer Name"},
    {"txtEmployerAddress", "Employer Address:", "EmployerAddress", Kind::Text, "Please enter the Employer's Address"},
    {"txtEmployerCity", "Employer City, State and ZIP:", "EmployerCity", Kind::Text, "Please enter the Employer's City"},
    {"txtEmployerState", "", "EmployerState", Kind::Upper, "Please enter the Employer's State"},
    {"txtEmployerZIP", "", "EmployerZIP", Kind::Zip, "Please enter the Employer's ZIP"},
    {"txtJobTitle", "Job Position Title:", "JobTitle", Kind::Text, "Please enter the Job Title"},
    {"txtHireDate", "Hire Date:", "HireDate", Kind::Date, "Please enter the Hire Date"},
    {"txtTermDate", "Termination Date:", "TermDate", Kind::Date, "Please enter the Termination Date"},
    {"txtSupervisorName", "Supervisor Name:", "SupervisorName", Kind::Text, "Please enter the Supervisor's Name"},
    {"txtSupervisorPhone", "Supervisor Phone:", "SupervisorPhone", Kind::Phone, "Please enter the Supervisor's Phone #"},
    {"chkBenefits", "Benefits?", "Benefits", Kind::Check, "Benefits Included?", CaptionOnBox},
    {"txtSalary", "Salary:", "Salary", Kind::Money, "Please enter the Salary"},
    {"cboSalaryRate", "per", "SalaryRate", Kind::Combo, "Please select a Salary Rate"},
    {"txtDaysPerWeek", "Days/Week:", "DaysPerWeek", Kind::Number, "Please enter the Days Worked per Week", CountField},
    {"txtHoursPerDay", "Hours/Day:", "HoursPerDay", Kind::Number, "Please enter the Hours Worked per Day", CountField},
};

// Runs parallel to kPhoneColumns: Write pairs the two by index, so entry 0 of each is the
// employer's phone and entry 1 the supervisor's. A further phone needs an entry in both and a
// higher loop bound in Write.
const char* const kPhones[] = {"txtEmployerPhone", "txtSupervisorPhone"};
const char* const kPhoneColumns[] = {"EmployerPhone", "SupervisorPhone"};

// Changes only the text role, on a copy of the label's palette, so the label's other colours stay
// as they were.
void BlueText(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
}

// A NULL column gives empty text, so a number never entered shows as a blank box rather than as 0.
QString ColumnText(Recordset& rs, const char* column)
{
    const QVariant value = ColumnValue(rs, QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// ---------------------------------------------------------------- the placement

void frmPlacement::PlacementTab::Build(QWidget* page)
{
    // Both handlers act on m_authorizations only while the screen is visible and the tab is being
    // edited, so changes made before then do not reach a list that is not made yet.
    m_screen.OnField(QStringLiteral("cboAuthorizationNo"), {.changed = [this] { AuthorizationChosen(); }});
    m_screen.OnField(QStringLiteral("txtEntryDate"), {.changed = [this] { EntryDateTyped(); }});
    frmPlacement& s = m_screen;
    auto* column = new QVBoxLayout(page);
    QGroupBox* fraCase = s.BuildCaseFrame(page, kCaseFields[0]);
    BlueTitle(fraCase);  // the "Select Case" heading
    column->addWidget(fraCase);

    s.fraEmployment = new QGroupBox(page);
    s.fraEmployment->setObjectName(QStringLiteral("fraEmployment"));
    auto* grid = new QGridLayout(s.fraEmployment);
    s.lblEmployment = new QLabel(QStringLiteral("Job Retention Information"), s.fraEmployment);
    s.lblEmployment->setObjectName(QStringLiteral("lblEmployment"));
    BlueText(s.lblEmployment);
    grid->addWidget(s.lblEmployment, 0, 0, 1, 6);

    auto* fraNotice = new QGroupBox(s.fraEmployment);
    fraNotice->setObjectName(QStringLiteral("fraNotice"));
    auto* notice = new QVBoxLayout(fraNotice);
    s.lblNote = new QLabel(fraNotice);
    s.lblNote->setObjectName(QStringLiteral("lblNote"));
    // Wrapping lets a long note grow downwards instead of forcing the whole frame wider.
    s.lblNote->setWordWrap(true);
    QPalette red = s.lblNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    s.lblNote->setPalette(red);
    notice->addWidget(s.lblNote);
    grid->addWidget(fraNotice, 1, 0, 1, 6);

    const FieldTable fields = kPlacementFields;
    // The entry date is placed by a call of its own so that the check box can be made straight
    // after it. Qt's default Tab order is the order of creation, and this keeps it in step with
    // the table.
    const FieldControls entry = PlaceFields(grid, fields, {{"txtEntryDate", 2, 0}});
    s.txtEntryDate = entry.Get<QLineEdit>("txtEntryDate");
    // This field's caption is on the box itself, so it goes into the grid directly, without a
    // caption label.
    s.chkDRReferral = static_cast<QCheckBox*>(MakeField(s.fraEmployment, fields["chkDRReferral"]));
    grid->addWidget(s.chkDRReferral, 2, 3);
    const FieldControls made = PlaceFields(grid, fields,
                                           {{"cboAuthorizationNo", 3, 0},
                                            {"txtServiceDates", 3, 1},
                                            {"txtDistrict", 4, 0},
                                            {"txtServiceCode", 4, 1},
                                            {"cboEmployers", 5, 0, 3},
                                            {"txtProvider", 6, 0, 3},
                                            {"txtHowJobFound", 7, 0, 3}});
    s.cboAuthorizationNo = made.Get<QComboBox>("cboAuthorizationNo");
    s.txtServiceDates = made.Get<QLineEdit>("txtServiceDates");
    s.txtDistrict = made.Get<QLineEdit>("txtDistrict");
    s.txtServiceCode = made.Get<QLineEdit>("txtServiceCode");
    s.cboEmployers = made.Get<QComboBox>("cboEmployers");
    s.txtProvider = made.Get<QLineEdit>("txtProvider");
    s.txtHowJobFound = made.Get<QPlainTextEdit>("txtHowJobFound");
    // Room for at least four lines of text in the current font; the box's own frame and margins
    // are not counted in.
    s.txtHowJobFound->setMinimumHeight(s.txtHowJobFound->fontMetrics().lineSpacing() * 4);
    // The memo's row takes the spare height, and columns 1 and 3 share the spare width, so the
    // memo and the boxes grow with the window while the captions do not.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // A date box holds a whole date, the service period is shown whole, at any font size.
    const int dateWidth = s.txtEntryDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16;
    // The sample text has eleven characters where a date such as 01/31/2000 has ten, and 16 pixels
    // are added for the box's edges. It is a minimum only: the layout may still make these boxes
    // wider.
    for (QLineEdit* narrow : {s.txtEntryDate, s.txtDistrict, s.txtServiceCode})
        narrow->setMinimumWidth(dateWidth);
    s.txtServiceDates->setMinimumWidth(
        s.txtServiceDates->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 - 00/00/0000")) + 16);
    s.SetShownOnly({s.txtServiceDates, s.txtDistrict, s.txtServiceCode, s.txtProvider});  // looked up, never typed
    // The list works on the combo box made above, so this has to follow PlaceFields. The screen
    // owns it through the unique_ptr, and the steps and handlers of this tab reach it there.
    s.m_authorizations = std::make_unique<CaseAuthorizationList>(&s, s.cboAuthorizationNo, s.RecordState(), kPlacementTab);
    // The stretch of 1 gives the spare height to this frame; the case frame above has none and
    // keeps its natural height.
    column->addWidget(s.fraEmployment, 1);
    s.DeclareFields(kPlacementTab, kCaseFields);
    s.DeclareFields(kPlacementTab, kPlacementFields);
}

// Goes through ShowPlan, the same call the shown step makes after a row is loaded, so new and
// stored placements get their plan's values in one way.
void frmPlacement::PlacementTab::NewDefaults()
{
    m_screen.ShowPlan();
}

// The lambdas hold a reference to the screen, not a copy, so they may be run only while the screen
// exists.
TabSteps frmPlacement::PlacementTab::Steps()
{
    frmPlacement& s = m_screen;
    const QString focus = QStringLiteral("txtEntryDate");
    return {.commands = {{RecordCommand::New, {.focus = focus,
                                               .typed = [&s] {
                                                   QLineEdit* date = s.txtEntryDate;
                                                   // The date has to be in the box before selectAll,
                                                   // which would otherwise have nothing to select, and
                                                   // before StartNew, which reads the date back from
                                                   // the box so that the list and the box agree.
                                                   date->setText(UsDateText(Today()));
                                                   date->selectAll();  // the box is full: typing replaces the date
                                                   s.m_authorizations->StartNew(s.ClientKey(), date->text(), s.PlanServiceCode());
                                               }}},
                         {RecordCommand::Modify, {.focus = focus, .after = [&s](int) {
                                                      // The step's argument is ignored; the tab's mode
                                                      // tells whether an edit really began. If Modify did
                                                      // not lead to ModeModify, the list of all the
                                                      // client's authorizations stays as the showing step
                                                      // left it.
                                                      if (s.RecordModeOf(kPlacementTab) == ModeModify)
                                                          s.m_authorizations->StartModify(s.ClientKey(), s.txtEntryDate->text(),
                                                                                          s.PlanServiceCode());
                                                  }}}},
            .showing = [&s] {
                // This flag is shared with the employer tab, whose steps clear and set it in the
                // same way: cleared before a row is shown, set once the tab is entered. A change
                // to one tab's steps therefore has to suit the other's.
                s.m_newAfterTabChange = false;
                s.m_authorizations->ShowAll(s.ClientKey());
            },
            .shown = [&s] { s.ShowPlan(); },
            .entered = [&s] { s.m_newAfterTabChange = true; }};
}

// Loading the authorization's details is done on every change, also when a row is merely shown, so
// the looked-up boxes follow the list. Only the second part, which records a choice, is limited to
// editing.
void frmPlacement::PlacementTab::AuthorizationChosen()
{
    frmPlacement& s = m_screen;
    LoadAuthorizationNumbers(s.CurrentSession(), s.Data(), &s);
    // Without this test, the change caused by showing a stored placement would count as the user's
    // own choice.
    if (s.isVisible() && Editing(s.RecordModeOf(kPlacementTab)))
        s.m_authorizations->Chosen();
}

// Hands the box's text on exactly as it stands, half-typed dates included, together with the
// client and the plan's service code. The test keeps a date filled in while browsing from
// narrowing the list.
void frmPlacement::PlacementTab::EntryDateTyped()
{
    frmPlacement& s = m_screen;
    if (s.isVisible() && Editing(s.RecordModeOf(kPlacementTab)))
        s.m_authorizations->DateTyped(s.ClientKey(), s.txtEntryDate->text(), s.PlanServiceCode());
}

bool frmPlacement::PlacementTab::Checks()
{
    // For example, a blank box formats to empty text and passes here, so the user is not told
    // about an authorization when the date is what needs correcting.
    if (FormatDateValue(m_screen.txtEntryDate->text()).isEmpty())
        return true;
    // The result is reversed: TellDropped gives true when the user was told of a dropped
    // authorization, and that has to make this check fail.
    return !m_screen.m_authorizations->TellDropped(QStringLiteral("placement"));
}

// ---------------------------------------------------------------- the employers

void frmPlacement::EmployerTab::Build(QWidget* page)
{
    m_screen.OnField(QStringLiteral("cboSalaryRate"), {.changed = [this] { SalaryRateChosen(); }});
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
    // Making the state and ZIP between the city and the job title keeps the order of creation, and
    // with it Qt's default Tab order, the same as the reading order. The ZIP spans columns 6 and
    // 7, the last two of the eight the heading covers.
    grid->addWidget(MakeField(fraEmployer, fields["txtEmployerZIP"]), 4, 6, 1, 2);
    const FieldControls job = PlaceFields(grid, fields,
                                          {{"txtJobTitle", 5, 0, 7},
                                           {"txtHireDate", 6, 0},
                                           {"txtTermDate", 6, 1},
                                           {"txtSupervisorName", 7, 0, 7},
                                           {"txtSupervisorPhone", 8, 0}});
    // Made after the supervisor's phone and before the salary for the same reason; its caption is
    // on the box, so no label is placed.
    grid->addWidget(MakeField(fraEmployer, fields["chkBenefits"]), 8, 3);
    const FieldControls pay = PlaceFields(grid, fields,
                                          {{"txtSalary", 9, 0},
                                           {"cboSalaryRate", 9, 1},
                                           {"txtDaysPerWeek", 9, 2},
                                           {"txtHoursPerDay", 9, 3}});
    for (QLineEdit* number : {employer.Get<QLineEdit>("txtEmployerID"), pay.Get<QLineEdit>("txtSalary"),
                              pay.Get<QLineEdit>("txtDaysPerWeek"), pay.Get<QLineEdit>("txtHoursPerDay")})
        number->setAlignment(Qt::AlignRight);
    // Only the rate list is kept as a member, for SalaryRateChosen; this tab's methods find its
    // line edits by name through Box.
    m_screen.cboSalaryRate = pay.Get<QComboBox>("cboSalaryRate");
    // A phone, a date or a salary is shown whole at any font size.
    const int wide = fraEmployer->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-00000")) + 16;
    for (QLineEdit* box : {employer.Get<QLineEdit>("txtEmployerPhone"), job.Get<QLineEdit>("txtHireDate"),
                           job.Get<QLineEdit>("txtTermDate"), job.Get<QLineEdit>("txtSupervisorPhone"),
                           pay.Get<QLineEdit>("txtSalary")})
        box->setMinimumWidth(wide);
    column->addWidget(fraEmployer);
    // Takes up the spare height below the frame, so the employer's rows stay together at the top
    // of the page.
    column->addStretch(1);
    m_screen.DeclareFields(kEmployerTab, kEmployerFields);
}

// Searches the whole screen, both tabs included, by object name. The result is null when no line
// edit has that name, and the callers use it untested, so a name passed here has to match
// kEmployerFields and be unique on the screen.
QLineEdit* frmPlacement::EmployerTab::Box(const char* name) const
{
    return m_screen.findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Fills the boxes that need more than the declared columns give: the employer's key has no column
// in the field table, and the days and hours are put in as plain text.
void frmPlacement::EmployerTab::Show(Recordset* row)
{
    // With no row the boxes are left as they are; nothing is cleared here.
    if (!row)
        return;
    Recordset& rs = *row;
    // Has to stay above the setText calls: the hold lasts until the function returns and so covers
    // all three.
    BrowseModeHold hold(m_screen.RecordState(), kEmployerTab);
    Box("txtEmployerID")->setText(ColumnText(rs, "EmployerID"));
    Box("txtDaysPerWeek")->setText(ColumnText(rs, "DaysPerWeek"));
    Box("txtHoursPerDay")->setText(ColumnText(rs, "HoursPerDay"));
}

bool frmPlacement::EmployerTab::Checks()
{
    // Picks the name a message uses for a box: the description in the field's rule, or the given
    // wording when that is empty.
    auto described = [this](const char* box, const char* otherwise) {
        const QString description = m_screen.RuleDescription(Box(box));
        return description.isEmpty() ? QString::fromLatin1(otherwise) : description;
    };
    // The tests stop at the first failure, so the user hears of one box at a time. With a valid
    // salary, 8 days and 30 hours, the days fail against the limit of 7 and the hours are not
    // looked at until the days are corrected.
    return SalaryBoxValid(&m_screen, m_screen.RuleDescription(Box("txtSalary")))
        && WorkingTimeBoxValid(Box("txtDaysPerWeek"), 7, DaysRangeMessage(), described("txtDaysPerWeek", "Days Worked per Week"))
        && WorkingTimeBoxValid(Box("txtHoursPerDay"), 24, HoursRangeMessage(), described("txtHoursPerDay", "Hours Worked per Day"));
}

// The unnamed argument tells a new row from a stored one; both are written alike, so it is not
// used.
void frmPlacement::EmployerTab::Write(Recordset& rs, bool)
{
    // A phone is stored as the digits it shows once its box is left (seven
    // digits with the area code 000), whether or not the box was left.
    for (int i = 0; i < 2; ++i)
        rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(FormatPhoneNumber(Box(kPhones[i])->text(), 0)));
    // The whole numbers the checks accepted.
    int days = 0, hours = 0;
    // Relies on Checks having passed, since the results of these two calls are not tested. The
    // upper limits of 7 and 24 have to stay equal to those in Checks. A box holding 5 gives days
    // the value 5, which is stored as a number, not as text.
    CheckWholeNumber(Box("txtDaysPerWeek")->text(), 1, 7, &days);
    CheckWholeNumber(Box("txtHoursPerDay")->text(), 1, 24, &hours);
    rs.SetValue(QStringLiteral("DaysPerWeek"), days);
    rs.SetValue(QStringLiteral("HoursPerDay"), hours);
}

TabSteps frmPlacement::EmployerTab::Steps()
{
    frmPlacement& s = m_screen;
    const QString focus = QStringLiteral("txtEmployerName");
    return {.commands = {{RecordCommand::New, {.focus = focus,
                                               .typed = [this] {
                                                   // No salary rate is set here, so the starting hours
                                                   // and days are plain entries that the user can type
                                                   // over.
                                                   Box("txtHoursPerDay")->setText(QString::number(kFullTimeHours));
                                                   Box("txtDaysPerWeek")->setText(QString::number(kFullTimeDays));
                                               }}},
                         {RecordCommand::Modify, {.focus = focus}},
                         {RecordCommand::Save, {.after = [&s](int) {
                              // A save refused by Checks leaves the tab in its editing mode, so
                              // browse mode here means that the edit has ended. Only then is the
                              // placement tab's employer list filled again, to take in a new or
                              // renamed employer.
                              if (s.RecordModeOf(kEmployerTab) == ModeBrowse)
                                  s.FillEmployerList();
                          }}}},
            .showing = [&s] { s.m_newAfterTabChange = false; },
            .entered = [&s] { s.m_newAfterTabChange = true; }};
}

// Does nothing while a row is merely shown, unlike AuthorizationChosen: the rate's rule for the
// other boxes is applied only when the rate changes during an edit.
void frmPlacement::EmployerTab::SalaryRateChosen()
{
    frmPlacement& s = m_screen;
    if (s.isVisible() && Editing(s.RecordModeOf(kEmployerTab)))
        ApplySalaryRate(&s, s.cboSalaryRate, s.m_client.tabStops.Keep());
}

