// Tab 7, "Employment": the client's jobs, one Employers row each, with the
// pay and the days and hours worked.

#include "intake/IntakeTab.h"
#include "intake/IntakeCalculations.h"
#include "rules/JobHours.h"
#include "intake/IntakeTabSupport.h"

#include "clientforms/SalaryRateBoxes.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "rules/Formatting.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

// Edits one job of the client at a time: who the employer is, the dates, the pay and the working
// time. Most boxes travel through the columns named in the field table; the employer ID and the
// two phones are filled by Show, and the phones are converted back by Write. Checks has to pass
// before Write runs, because Write skips a day or hour count it cannot accept without telling the
// user. While a job is being edited, the salary rate also drives the days and hours boxes.
constexpr int kTab = 7;

// Runs parallel to kPhoneColumns: the box at index i shows the column at index i. Show and Write
// loop over both lists with a fixed count of 2, so another phone means extending both lists and
// both loops.
const char* const kPhones[] = {"txtEmployerPhone", "txtSupervisorPhone"};
const char* const kPhoneColumns[] = {"EmployerPhone", "SupervisorPhone"};

// The generated key is shown, never written from the box. The phones keep
// their typed text when left: bound as text, converted by the tab. The rate
// list is filled by the form's lists: Hour, Week, Month, Year.
const FieldSpec kFields[] = {
    {"txtEmployerID", "Employer ID:", nullptr, Kind::Text, "Employer ID (Generated)"},
    {"txtEmployerPhone", "Employer Phone:", "EmployerPhone", Kind::Text, "Please enter the Employer's Phone Number"},
    {"txtEmployerName", "Employer Name:", "EmployerName", Kind::Text, "Please enter the Employer's Name"},
    {"txtEmployerAddress", "Employer Address:", "EmployerAddress", Kind::Text, "Please enter the Employer's Address"},
    {"txtEmployerCity", "Employer City, State and ZIP:", "EmployerCity", Kind::Text, "Please enter the Employer's City"},
    {"txtEmployerState", "", "EmployerState", Kind::Upper, "Please enter the Employer's State"},
    {"txtEmployerZIP", "", "EmployerZIP", Kind::Zip, "Please enter the Employer's Zipcode"},
    {"txtJobTitle", "Job Position Title:", "JobTitle", Kind::Text, "Please enter the Job Title"},
    {"txtHireDate", "Hire Date:", "HireDate", Kind::Date, "Please enter the Hire Date"},
    {"txtTermDate", "Termination Date:", "TermDate", Kind::Date, "Please enter the Termination Date"},
    {"txtSupervisorName", "Supervisor Name:", "SupervisorName", Kind::Text, "Please enter the Supervisor's Name"},
    {"txtSupervisorPhone", "Supervisor Phone:", "SupervisorPhone", Kind::Text,
     "Please enter the Supervisor's Phone Number"},
    {"chkBenefits", "Benefits:", "Benefits", Kind::Check, "Benefits?"},
    {"txtSalary", "Salary:", "Salary", Kind::Money, "Please enter the Salary"},
    {"cboSalaryRate", "per", "SalaryRate", Kind::Combo, "Please select a Salary Rate"},
    {"txtDaysPerWeek", "Days/Week:", "DaysPerWeek", Kind::Number, "Please enter the Days Worked per Week", CountField},
    {"txtHoursPerDay", "Hours/Day:", "HoursPerDay", Kind::Number, "Please enter the Hours Worked per Day", CountField},
};

// Gives null when the control is not a line edit, so the name passed has to be that of a text box,
// not of a combo or check box.
QLineEdit* Box(frmIntake& form, const char* name) { return qobject_cast<QLineEdit*>(Control(form, QString::fromLatin1(name))); }

// True while this tab's record is being changed or added. The salary-rate rule asks this first, so
// that merely looking at a job does not alter it.
bool Editing(const frmIntake& form) { return form.RecordModeOf(kTab) == ModeModify || form.RecordModeOf(kTab) == ModeNew; }

// Keeps no data of its own between calls. The methods look their boxes up by name in the form each
// time, so the names in kFields and those in the code have to stay the same.
class EmploymentTab final : public IntakeTab {
public:
    using IntakeTab::IntakeTab;
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtEmployerPhone"); }

    void Build(QWidget* page) override
    {
        // Registered by name before the combo exists, so that the handler is in place when the box
        // is made. It holds plain pointers to the tab and the page, and both must therefore live
        // as long as the form can report a change.
        Form().OnField(QStringLiteral("cboSalaryRate"), {.changed = [this, page] { SalaryRateChosen(page); }});
        frmIntake& form = Form();
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraEmployment", QString());
        auto* title = new QLabel(QStringLiteral("Employer Information"), g->parentWidget());
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        // The heading spans all eight grid columns, which are four pairs of a label and a box.
        g->addWidget(title, 0, 0, 1, 8);
        const FieldTable fields = kFields;
        // The numbers are row, pair and optional width. The city starts in column 1 with width 3
        // and so ends in column 3, which leaves room on its row for the state and ZIP; a width of
        // 7 fills columns 1 to 7.
        const FieldControls employer = PlaceFields(g, fields,
                                                   {{"txtEmployerID", 1, 0},
                                                    {"txtEmployerPhone", 1, 1},
                                                    {"txtEmployerName", 2, 0, 7},
                                                    {"txtEmployerAddress", 3, 0, 7},
                                                    {"txtEmployerCity", 4, 0, 3}});
        RightAligned(employer.Get<QLineEdit>("txtEmployerID"));
        // The state and ZIP follow the city on its row, under its caption.
        g->addWidget(MakeField(g->parentWidget(), fields["txtEmployerState"]), 4, 5);
        // Placed by raw grid column instead of by pair, as this box has no caption. It covers
        // columns 6 and 7, so the row ends level with the full-width rows around it.
        g->addWidget(MakeField(g->parentWidget(), fields["txtEmployerZIP"]), 4, 6, 1, 2);
        const FieldControls job = PlaceFields(g, fields,
                                              {{"txtJobTitle", 5, 0, 7},
                                               {"txtHireDate", 6, 0},
                                               {"txtTermDate", 6, 1},
                                               {"txtSupervisorName", 7, 0, 7},
                                               {"txtSupervisorPhone", 8, 0},
                                               {"chkBenefits", 8, 1},
                                               {"txtSalary", 9, 0},
                                               {"cboSalaryRate", 9, 1},
                                               {"txtDaysPerWeek", 9, 2},
                                               {"txtHoursPerDay", 9, 3}});
        for (const char* number : {"txtSalary", "txtDaysPerWeek", "txtHoursPerDay"})
            RightAligned(job.Get<QLineEdit>(number));
        // Comes after both placing calls and the two separate boxes, when every field in the table
        // has its control.
        form.DeclareTabFields(kTab, fields);
        column->addStretch();
    }

    // Fills just the boxes that need more than their binding: the generated ID, which has no
    // column in the table, and the phones, which are formatted. Without a row it leaves them as
    // they are.
    void Show(platform::Recordset* row) override
    {
        if (!row)
            return;
        platform::Recordset& rs = *row;
        frmIntake& form = Form();
        const QVariant id = ColumnValue(rs, QStringLiteral("EmployerID"));
        SetBoxText(form, QStringLiteral("txtEmployerID"), id.isNull() ? QString() : id.toString());
        for (int i = 0; i < 2; ++i) {
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(kPhoneColumns[i]));
            // Null is tested before formatting, so a job without a stored phone shows an empty
            // box.
            SetBoxText(form, QString::fromLatin1(kPhones[i]), stored.isNull() ? QString() : PhoneBoxText(stored));
        }
    }

    // Tests the phones, the salary, the days and then the hours, and stops at the first that
    // fails. With a bad phone and 30 hours a day, the hours are not looked at until the phone is
    // right.
    bool Checks() override
    {
        frmIntake& form = Form();
        if (!PhoneBoxesValid(form, kPhones))
            return false;
        if (!SalaryBoxValid(&form, form.RuleDescription(Control(form, QStringLiteral("txtSalary")))))
            return false;
        // The limits 7 and 24 are repeated in Write. Raise one here without the other and a value
        // would pass the check but not be written there.
        return WorkingTimeBoxValid(Box(form, "txtDaysPerWeek"), 7, DaysRangeMessage(), QStringLiteral("Days Worked per Week"))
            && WorkingTimeBoxValid(Box(form, "txtHoursPerDay"), 24, HoursRangeMessage(), QStringLiteral("Hours Worked per Day"));
    }

    // The client's number is set on a new row alone; an existing job stays with the client it was
    // stored for. The phones are written at each save, from whatever text their boxes hold.
    void Write(platform::Recordset& rs, bool newRow) override
    {
        frmIntake& form = Form();
        if (newRow)
            rs.SetValue(QStringLiteral("SocSecNo"), form.ShownClient());  // a new job of the client shown
        for (int i = 0; i < 2; ++i)
            rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(BoxText(form, QString::fromLatin1(kPhones[i]))));
        // The whole numbers the checks accepted.
        int days = 0, hours = 0;
        // With the range 1 to 7, a typed 5 sets the column to 5, while 9 fails the test and this
        // line leaves the column alone.
        if (CheckWholeNumber(BoxText(form, QStringLiteral("txtDaysPerWeek")), 1, 7, &days) == WholeNumberCheck::Ok)
            rs.SetValue(QStringLiteral("DaysPerWeek"), days);
        // Tested apart from the days, so a count refused for one does not keep the other from
        // being written.
        if (CheckWholeNumber(BoxText(form, QStringLiteral("txtHoursPerDay")), 1, 24, &hours) == WholeNumberCheck::Ok)
            rs.SetValue(QStringLiteral("HoursPerDay"), hours);
    }

    // A new job starts as full time. The presets are no typing: Save waits
    // for the user's first entry, and Cancel before it asks nothing.
    void NewDefaults() override
    {
        // The base class goes first, so the full-time presets have the last word over anything it
        // puts in the boxes.
        IntakeTab::NewDefaults();
        frmIntake& form = Form();
        SetBoxText(form, QStringLiteral("txtHoursPerDay"), QString::number(kFullTimeHours));
        SetBoxText(form, QStringLiteral("txtDaysPerWeek"), QString::number(kFullTimeDays));
    }

    // The salary-rate rule: a pay by the week, month or year is recorded as
    // full time, with the days and hours locked; by the hour both open again.
    void SalaryRateChosen(QWidget* page)
    {
        frmIntake& form = Form();
        // Searched for at each call, since the handler was registered before the combo was made.
        auto* rate = page->findChild<QComboBox*>(QStringLiteral("cboSalaryRate"));
        // A rate can also change without the user, for instance when a record is loaded into the
        // combo. Requiring a visible form in modify or new mode keeps such a change from
        // overwriting the days and hours of a job that is just being displayed.
        if (!rate || !form.isVisible() || !Editing(form))
            return;
        ApplySalaryRate(&form, rate, form.TabStopOption());
    }
};

} // namespace

// The class is local to this file, so other code gets the tab through this function and sees it as
// an IntakeTab. The caller owns the result.
std::unique_ptr<IntakeTab> MakeEmploymentTab(frmIntake& form) { return std::make_unique<EmploymentTab>(form); }
