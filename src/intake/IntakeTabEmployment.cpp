// Tab 7, "Employment": the client's jobs, one Employers row each, with the
// pay and the days and hours worked.

#include "intake/IntakeTab.h"
#include "intake/IntakeCalculations.h"
#include "intake/IntakeTabSupport.h"

#include "forms/ControlKinds.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "rules/Formatting.h"
#include "platform/system/MessageBox.h"

#include <QApplication>

namespace {

using Kind = RecordForm::FieldKind;
using namespace intake;

constexpr int kTab = 7;

const char* const kPhones[] = {"txtEmployerPhone", "txtSupervisorPhone"};
const char* const kPhoneColumns[] = {"EmployerPhone", "SupervisorPhone"};

bool Editing(const frmIntake& form) { return form.RecordModeOf(kTab) == ModeModify || form.RecordModeOf(kTab) == ModeNew; }

void Warn(const QString& message)
{
    QApplication::beep();
    ShowMessage(message, vbOKOnly | vbExclamation);
}

// One of the two range checks. The days and hours are whole numbers: a
// text that is no whole number is told and gets the focus, to be corrected;
// a number out of range (0 or below as well) is refused where it stands.
bool CheckDaysOrHours(frmIntake& form, const QString& box, const QString& column, int high, const QString& rangeMessage,
                      const QString& description)
{
    const QString text = BoxText(form, box);
    platform::Recordset& rs = form.RecordsetOf(kTab);
    const int field = rs.IsOpen() ? rs.FieldIndex(column) : -1;
    const QString wrong = NumberBoxError(text, field >= 0 ? &rs.FieldInfo(field) : nullptr, description);
    if (!wrong.isEmpty()) {
        Warn(wrong);
        if (QWidget* w = Control(form, box))
            w->setFocus();
        return false;
    }
    switch (CheckWholeNumber(text, 1, high)) {
    case WholeNumberCheck::Ok: return true;
    case WholeNumberCheck::OutOfRange: Warn(rangeMessage); return false;
    case WholeNumberCheck::NotANumber:
        Warn(NotANumberMessage(text, description));
        if (QWidget* w = Control(form, box))
            w->setFocus();
        return false;
    }
    return false;
}

class EmploymentTab final : public IntakeTab {
public:
    int Number() const override { return kTab; }
    QString NewFocus() const override { return QStringLiteral("txtEmployerPhone"); }

    void Build(frmIntake& form, QWidget* page) override
    {
        auto* column = new QVBoxLayout(page);
        QGridLayout* g = AddFrame(page, column, "fraEmployment", QString());
        auto* title = new QLabel(QStringLiteral("Employer Information"), g->parentWidget());
        title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        g->addWidget(title, 0, 0, 1, 8);
        auto bind = [&form](const char* control, const char* col, Kind kind, const char* prompt) {
            if (col)
                form.BindField(kTab, QString::fromLatin1(control), QString::fromLatin1(col), kind);
            form.SetFieldPrompt(QString::fromLatin1(control), QString::fromLatin1(prompt));
        };
        // The generated key is shown, never written from the box.
        RightAligned(AddField<QLineEdit>(g, 1, 0, "txtEmployerID", QStringLiteral("Employer ID:")));
        bind("txtEmployerID", nullptr, Kind::Text, "Employer ID (Generated)");
        AddField<QLineEdit>(g, 1, 1, "txtEmployerPhone", QStringLiteral("Employer Phone:"));
        bind("txtEmployerPhone", "EmployerPhone", Kind::Text, "Please enter the Employer's Phone Number");
        AddField<QLineEdit>(g, 2, 0, "txtEmployerName", QStringLiteral("Employer Name:"), 7);
        bind("txtEmployerName", "EmployerName", Kind::Text, "Please enter the Employer's Name");
        AddField<QLineEdit>(g, 3, 0, "txtEmployerAddress", QStringLiteral("Employer Address:"), 7);
        bind("txtEmployerAddress", "EmployerAddress", Kind::Text, "Please enter the Employer's Address");
        AddField<QLineEdit>(g, 4, 0, "txtEmployerCity", QStringLiteral("Employer City, State and ZIP:"), 3);
        bind("txtEmployerCity", "EmployerCity", Kind::Text, "Please enter the Employer's City");
        auto* state = new QLineEdit(g->parentWidget());
        state->setObjectName(QStringLiteral("txtEmployerState"));
        g->addWidget(state, 4, 5);
        bind("txtEmployerState", "EmployerState", Kind::Upper, "Please enter the Employer's State");
        auto* zip = new QLineEdit(g->parentWidget());
        zip->setObjectName(QStringLiteral("txtEmployerZIP"));
        g->addWidget(zip, 4, 6, 1, 2);
        bind("txtEmployerZIP", "EmployerZIP", Kind::Zip, "Please enter the Employer's Zipcode");
        AddField<QLineEdit>(g, 5, 0, "txtJobTitle", QStringLiteral("Job Position Title:"), 7);
        bind("txtJobTitle", "JobTitle", Kind::Text, "Please enter the Job Title");
        AddField<QLineEdit>(g, 6, 0, "txtHireDate", QStringLiteral("Hire Date:"));
        bind("txtHireDate", "HireDate", Kind::Date, "Please enter the Hire Date");
        AddField<QLineEdit>(g, 6, 1, "txtTermDate", QStringLiteral("Termination Date:"));
        bind("txtTermDate", "TermDate", Kind::Date, "Please enter the Termination Date");
        AddField<QLineEdit>(g, 7, 0, "txtSupervisorName", QStringLiteral("Supervisor Name:"), 7);
        bind("txtSupervisorName", "SupervisorName", Kind::Text, "Please enter the Supervisor's Name");
        AddField<QLineEdit>(g, 8, 0, "txtSupervisorPhone", QStringLiteral("Supervisor Phone:"));
        bind("txtSupervisorPhone", "SupervisorPhone", Kind::Text, "Please enter the Supervisor's Phone Number");
        AddField<QCheckBox>(g, 8, 1, "chkBenefits", QStringLiteral("Benefits:"));
        bind("chkBenefits", "Benefits", Kind::Check, "Benefits?");
        RightAligned(AddField<QLineEdit>(g, 9, 0, "txtSalary", QStringLiteral("Salary:")));
        bind("txtSalary", "Salary", Kind::Number, "Please enter the Salary");
        // Filled by the form's lists: Hour, Week, Month, Year.
        AddField<QComboBox>(g, 9, 1, "cboSalaryRate", QStringLiteral("per"));
        bind("cboSalaryRate", "SalaryRate", Kind::Combo, "Please select a Salary Rate");
        RightAligned(AddField<QLineEdit>(g, 9, 2, "txtDaysPerWeek", QStringLiteral("Days/Week:")));
        bind("txtDaysPerWeek", "DaysPerWeek", Kind::Number, "Please enter the Days Worked per Week");
        RightAligned(AddField<QLineEdit>(g, 9, 3, "txtHoursPerDay", QStringLiteral("Hours/Day:")));
        bind("txtHoursPerDay", "HoursPerDay", Kind::Number, "Please enter the Hours Worked per Day");
        form.SetCountField(QStringLiteral("txtDaysPerWeek"));
        form.SetCountField(QStringLiteral("txtHoursPerDay"));
        column->addStretch();
    }

    void Display(frmIntake& form, platform::Recordset& rs) override
    {
        const QVariant id = ColumnValue(rs, QStringLiteral("EmployerID"));
        SetBoxText(form, QStringLiteral("txtEmployerID"), id.isNull() ? QString() : id.toString());
        for (int i = 0; i < 2; ++i) {
            const QVariant stored = ColumnValue(rs, QString::fromLatin1(kPhoneColumns[i]));
            SetBoxText(form, QString::fromLatin1(kPhones[i]), stored.isNull() ? QString() : FormatPhoneNumber(stored, 0));
        }
        SetBoxText(form, QStringLiteral("txtSalary"), FormatMoney(ColumnValue(rs, QStringLiteral("Salary"))));
    }

    bool Checks(frmIntake& form) override
    {
        if (!PhoneBoxesValid(form, kPhones))
            return false;
        if (!CheckDaysOrHours(form, QStringLiteral("txtDaysPerWeek"), QStringLiteral("DaysPerWeek"), 7, DaysRangeMessage(),
                              QStringLiteral("Days Worked per Week")))
            return false;
        if (!CheckDaysOrHours(form, QStringLiteral("txtHoursPerDay"), QStringLiteral("HoursPerDay"), 24,
                              HoursRangeMessage(), QStringLiteral("Hours Worked per Day")))
            return false;
        return true;  // the salary is a number box: Save checks it with every other one
    }

    void Write(frmIntake& form, platform::Recordset& rs, bool) override
    {
        for (int i = 0; i < 2; ++i)
            rs.SetValue(QString::fromLatin1(kPhoneColumns[i]), PhoneNumberText(BoxText(form, QString::fromLatin1(kPhones[i]))));
        // The whole numbers the checks accepted.
        int days = 0, hours = 0;
        if (CheckWholeNumber(BoxText(form, QStringLiteral("txtDaysPerWeek")), 1, 7, &days) == WholeNumberCheck::Ok)
            rs.SetValue(QStringLiteral("DaysPerWeek"), days);
        if (CheckWholeNumber(BoxText(form, QStringLiteral("txtHoursPerDay")), 1, 24, &hours) == WholeNumberCheck::Ok)
            rs.SetValue(QStringLiteral("HoursPerDay"), hours);
    }

    // A new job starts as full time; the presets count as typing.
    void NewEdits(frmIntake& form) override
    {
        SetBoxText(form, QStringLiteral("txtHoursPerDay"), QString::number(kFullTimeHours));
        SetBoxText(form, QStringLiteral("txtDaysPerWeek"), QString::number(kFullTimeDays));
    }

    // The salary-rate rule: a pay by the week, month or year is recorded as
    // full time, with the days and hours locked; by the hour both open again.
    void FieldChanged(frmIntake& form, QWidget* w) override
    {
        auto* rate = qobject_cast<QComboBox*>(w);
        if (!rate || rate->objectName() != QStringLiteral("cboSalaryRate") || !form.isVisible() || !Editing(form))
            return;
        if (rate->currentIndex() < 0)
            return;
        const bool lock = RateLocksDaysHours(rate->currentText());
        if (lock) {
            SetBoxText(form, QStringLiteral("txtHoursPerDay"), QString::number(kFullTimeHours));
            SetBoxText(form, QStringLiteral("txtDaysPerWeek"), QString::number(kFullTimeDays));
        }
        for (const char* name : {"txtHoursPerDay", "txtDaysPerWeek"}) {
            QWidget* box = Control(form, QString::fromLatin1(name));
            if (!box)
                continue;
            SetBackColor(box, lock ? gLockedColor : gEditColor[0]);
            SetLocked(box, lock);
            SetTabStop(box, !lock || form.TabStopOption());
        }
    }
};

} // namespace

std::unique_ptr<IntakeTab> MakeEmploymentTab() { return std::make_unique<EmploymentTab>(); }
