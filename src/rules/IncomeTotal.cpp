/*
 * Sums a wage and variant amounts, skipping those that hold no number.
 */
#include "rules/IncomeTotal.h"

using namespace platform;

Money IncomeTotal(Money wage, const QVariantList& amounts)
{
    // Added in ten-thousandths: $0.10 and $0.20 make $0.30 exactly.
    Money total = wage;
    for (const QVariant& amount : amounts)
        if (const std::optional<Money> money = MoneyFromValue(amount)) {
            const std::optional<Money> sum = total.CheckedPlus(*money);
            // The overflowing amount's sign picks the end; later amounts still add from there.
            total = sum ? *sum : *money < Money() ? Money::Smallest() : Money::Largest();
        }
    return total;
}
