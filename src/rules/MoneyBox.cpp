/*
 * Sorts typed text into a kind and a stored amount by checks that run from the text to its value;
 * the first that fails decides the kind.
 */
#include "rules/MoneyBox.h"

#include "rules/BoxLimits.h"
#include "rules/Formatting.h"

using namespace platform;

TypedAmount ReadMoneyBox(const QString& text)
{
    const std::optional<QString> number = NumberBoxText(text);
    if (!number)
        return {MoneyTyped::NoNumber, {}};
    if (number->isEmpty())
        return {MoneyTyped::Empty, {}};
    // Places beyond the cent count only when one of them is not 0: "12.50"
    // and "12.5000" are amounts, "12.345" and "0.00001" are not.
    const qsizetype point = number->indexOf(u'.');
    // In "12.345" the point is at 2, so the scan starts at 5, the third decimal.
    if (point >= 0)
        for (qsizetype i = point + 3; i < number->size(); ++i)
            if (number->at(i) != u'0')
                return {MoneyTyped::BelowCent, {}};
    const std::optional<Money> amount = MoneyFromValue(*number);
    if (!amount)
        return {MoneyTyped::TooLarge, {}};
    // The sign goes before the comparison, so one ceiling covers both directions.
    const Money stored = *amount < Money() ? -*amount : *amount;
    if (stored > kLargestMoney)
        return {MoneyTyped::TooLarge, {}};
    return {MoneyTyped::Amount, stored};
}

QString WidestMoneyText() { return u'(' + MoneyDisplayText(kLargestMoney) + u')'; }
