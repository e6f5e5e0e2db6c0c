#include "clientforms/SalaryRateBoxes.h"

#include "forms/ControlKinds.h"
#include "forms/FieldValidation.h"
#include "rules/JobHours.h"

#include <QComboBox>
#include <QLineEdit>

void ApplySalaryRate(QWidget* form, const QComboBox* rate, bool keepTabStops)
{
    if (!form || !rate || rate->currentIndex() < 0)
        return;
    const bool lock = RateLocksDaysHours(rate->currentText());
    auto* hours = form->findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"));
    auto* days = form->findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"));
    if (lock) {
        if (hours)
            hours->setText(QString::number(kFullTimeHours));
        if (days)
            days->setText(QString::number(kFullTimeDays));
    }
    for (QLineEdit* box : {hours, days}) {
        if (!box)
            continue;
        SetBackColor(box, lock ? gLockedColor : gEditColor[0]);
        SetLocked(box, lock);
        SetTabStop(box, !lock || keepTabStops);
    }
}

bool SalaryBoxValid(QWidget* form, const QString& description)
{
    auto* salary = form ? form->findChild<QLineEdit*>(QStringLiteral("txtSalary")) : nullptr;
    if (!salary || IsLocked(salary))
        return true;
    const QString named = description.isEmpty() ? QStringLiteral("Salary") : description;
    return !RefuseBox(salary, NumberBoxError(salary->text(), nullptr, named, NumberBox::Salary));
}
