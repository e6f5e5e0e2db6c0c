#include "intake/IntakeCalculations.h"

#include "rules/Formatting.h"

#include <optional>

using namespace platform;

bool AmountValue(const QString& text, Money* value)
{
    const std::optional<QString> number = NumberBoxText(text);
    if (!number)
        return false;  // "1e3" is no amount, not 13
    if (number->isEmpty()) {  // the amount of an empty box
        if (value)
            *value = Money();
        return true;
    }
    // Read digit by digit, as the currency column keeps it: 1234567.89 to its cent.
    const std::optional<Money> amount = MoneyFromValue(*number);
    if (amount && value)
        *value = *amount;
    return amount.has_value();
}
