#include "intake/IntakeCalculations.h"

#include "state/MessageState.h"
#include "rules/Wages.h"
#include "rules/Formatting.h"
#include "platform/data/types/Money.h"
#include "platform/data/functions/VbFunctions.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// A plain number as typed: optional sign, digits and at most one point.
bool ParsePlainNumber(const QString& text, double* value)
{
    bool ok = false;
    const double n = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(n))
        return false;
    if (value)
        *value = n;
    return true;
}

} // namespace

double IncomeTotal(double wage, const QVariantList& amounts)
{
    // Added in ten-thousandths: $0.10 and $0.20 make $0.30 exactly.
    Money total = MoneyFromValue(wage).value_or(Money());
    for (const QVariant& amount : amounts)
        if (const std::optional<Money> money = MoneyFromValue(amount)) {
            const std::optional<Money> sum = total.CheckedPlus(*money);  // beyond money: the largest amount shown
            total = sum ? *sum : *money < Money() ? Money::Smallest() : Money::Largest();
        }
    return MoneyAsDouble(total);
}

bool AmountValue(const QString& text, double* value)
{
    const std::optional<QString> number = NumberBoxText(text);
    if (!number)
        return false;  // "1e3" is no amount, not 13
    if (number->isEmpty()) {  // the number 0 of an empty box
        if (value)
            *value = 0;
        return true;
    }
    return ParsePlainNumber(*number, value);
}
