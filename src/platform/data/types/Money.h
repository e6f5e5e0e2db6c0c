#pragma once

// Money as a currency column keeps it: a whole count of ten-thousandths of a
// dollar, so that an amount typed, stored, read back and shown keeps its
// cents exactly where a double would round them. Every amount passes through
// these routines on its way between a box, a statement and the screen.

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// The ten-thousandths of an amount: "1234567.895" gives 12345678950.
using MoneyUnits = qint64;

inline constexpr MoneyUnits kMoneyUnitsPerDollar = 10000;

// The amount a value holds, in ten-thousandths, or none when it holds no
// number (null, empty, letters) or one beyond the range of money
// (922,337,203,685,477.5807). A text is read digit by digit, never through a
// double: "$1,234.50", "(12.5)" (negative) and "-0.0001" are amounts; places
// beyond the fourth are rounded half to even, as the currency column rounds.
// A double is read as the shortest decimal that gives it back.
std::optional<MoneyUnits> MoneyFromValue(const QVariant& value);

// UNITS times NUMERATOR / DENOMINATOR, rounded half to even to the
// ten-thousandth as a currency value rounds (a monthly wage from an hourly
// pay); none beyond the range of money or for a zero denominator.
std::optional<MoneyUnits> MoneyScaled(MoneyUnits units, qint64 numerator, qint64 denominator);

// The amount as a double, for arithmetic that is no money (a rate per hour).
inline double MoneyAsDouble(MoneyUnits units) { return double(units) / double(kMoneyUnitsPerDollar); }

// The amount as plain decimal text with its four places ("1234567.8950",
// "-0.0100"), as a statement passes it to the database.
QString MoneyStorageText(MoneyUnits units);

// The amount to the cent, half a cent rounded away from zero as the money
// format rounds: 12345678950 gives 123456790 cents.
qint64 MoneyCents(MoneyUnits units);

// The money format of the screens: "$1,234,567.90", a negative amount in
// parentheses "($12.50)".
QString MoneyDisplayText(MoneyUnits units);

} // namespace platform
