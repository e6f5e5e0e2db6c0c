#include "intake/IntakeCalculations.h"

#include "state/MessageState.h"
#include "rules/Wages.h"
#include "rules/Formatting.h"
#include "platform/data/VbFunctions.h"

#include <QLocale>
#include <cmath>

using namespace platform;

namespace {

double MoneyRound(double amount) { return std::nearbyint(amount * 10000.0) / 10000.0; }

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
    double total = MoneyRound(wage);
    for (const QVariant& amount : amounts) {
        const QVariant number = vb::CDbl(amount);
        if (!number.isNull())
            total = MoneyRound(total + number.toDouble());
    }
    return total;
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
