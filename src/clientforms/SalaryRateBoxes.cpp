/*
 * Keeps a job's salary, rate, days and hours boxes in step with each other. ApplySalaryRate fills
 * and locks the days and hours boxes by the chosen rate, SalaryBoxValid weighs the typed pay
 * against the largest one that rate, days and hours allow, and WorkingTimeBoxValid checks a single
 * days or hours box. Both checks pass when their box is missing, and a refusal tells the user
 * through RefuseBox before false is returned.
 */
#include "clientforms/SalaryRateBoxes.h"

#include "forms/controls/ControlKinds.h"
#include "forms/fields/FieldValidation.h"
#include "rules/Formatting.h"
#include "rules/BoxLimits.h"
#include "rules/JobHours.h"
#include "rules/MoneyBox.h"
#include "rules/Wages.h"
#include "forms/controls/SelectionLists.h"
#include "platform/data/types/TableSchema.h"
#include "platform/system/MessageBox.h"
#include "state/MessageState.h"

#include <QApplication>

#include <QComboBox>
#include <QLineEdit>

void ApplySalaryRate(QWidget* form, const QComboBox* rate, bool keepTabStops)
{
    if (!form || !rate || rate->currentIndex() < 0)
        return;
    const bool lock = RateLocksDaysHours(rate->currentText());
    auto* hours = form->findChild<QLineEdit*>(QStringLiteral("txtHoursPerDay"));
    auto* days = form->findChild<QLineEdit*>(QStringLiteral("txtDaysPerWeek"));
    // The texts are replaced only when locking; a rate that opens the boxes leaves their values
    // for the user to change.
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
        // An open box always takes the tab stop; a locked one has it only with keepTabStops.
        SetTabStop(box, !lock || keepTabStops);
    }
}

bool SalaryBoxValid(QWidget* form, const QString& description)
{
    auto* salary = form ? form->findChild<QLineEdit*>(QStringLiteral("txtSalary")) : nullptr;
    auto* rate = form ? form->findChild<QComboBox*>(QStringLiteral("cboSalaryRate")) : nullptr;
    if (!salary || IsLocked(salary) || !rate)
        return true;
    // What is no amount is the money check's to tell.
    const TypedAmount pay = ReadMoneyBox(salary->text());
    if (pay.kind != MoneyTyped::Amount)
        return true;
    auto text = [form](const char* name) {
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        // A missing box counts as an empty one, so LargestPay gets empty text for it.
        return box ? box->text().trimmed() : QString();
    };
    const std::optional<platform::Money> largest = LargestPay(GetComboValue(rate), text("txtDaysPerWeek"), text("txtHoursPerDay"));
    // Without a largest pay there is nothing to compare with and the box passes; a pay exactly
    // equal to the largest passes too.
    if (!largest || pay.amount <= *largest)
        return true;
    const QString named = description.isEmpty() ? QStringLiteral("Salary") : description;
    const QString per = QStringLiteral(" per ") + rate->currentText();
    // RefuseBox returns true when it has refused the box, hence the negation.
    return !RefuseBox(salary, u'\'' + platform::MoneyDisplayText(pay.amount) + u'\'' + per + QStringLiteral(" is too large for the ")
        + named + QStringLiteral(": its monthly wage would be more than ") + platform::MoneyDisplayText(kLargestMoney) + u'.'
        + vbCrLf + QStringLiteral("Please enter no more than ") + platform::MoneyDisplayText(*largest) + per + u'.');
}

bool WorkingTimeBoxValid(QLineEdit* box, int high, const QString& rangeMessage, const QString& description)
{
    if (!box)
        return true;
    // Any whole number passes here: the range is the message's below.
    static const platform::ColumnInfo kWhole{QString(), platform::ColumnKind::Long};
    const QString text = box->text();
    // Text that NumberBoxError objects to ends the check here, so the range is judged only for
    // what got past it.
    if (RefuseBox(box, NumberBoxError(text, &kWhole, description)))
        return false;
    // With high 7, an entry of 8 or 0 is out of range and gets rangeMessage.
    switch (CheckWholeNumber(text, 1, high)) {
    case WholeNumberCheck::Ok: return true;
    case WholeNumberCheck::OutOfRange: RefuseBox(box, rangeMessage, false); return false;  // the message alone
    case WholeNumberCheck::NotANumber: RefuseBox(box, NotANumberMessage(text, description)); return false;
    }
    // Each case above returns; a result outside them counts as refused.
    return false;
}
