#pragma once

// Money as a currency column keeps it: a whole count of ten-thousandths of a
// dollar, so that an amount typed, stored, read back and shown keeps its
// cents exactly where a double would round them. Every amount passes through
// these routines on its way between a box, a statement and the screen.

#include <QString>
#include <QVariant>

#include <compare>
#include <limits>
#include <optional>
#include <type_traits>

namespace platform {

// An amount of money: a whole count of ten-thousandths of a dollar. It is
// made only on purpose (from cents, from ten-thousandths, or read from a
// value by MoneyFromValue), never from a bare number, and gives its count
// back only when asked by name, so that cents, ten-thousandths and dollars
// cannot be mixed up without the compiler saying so.
class Money {
public:
    static constexpr qint64 kUnitsPerDollar = 10000;
    static constexpr qint64 kUnitsPerCent = 100;

    constexpr Money() = default;  // $0.00
    // 12345678950 ten-thousandths: $1,234,567.895.
    static constexpr Money FromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    // 123456790 cents: $1,234,567.90. Within the range of money.
    static constexpr Money FromCents(qint64 cents) { return Money(cents * kUnitsPerCent); }
    // The range of money: (922,337,203,685,477.5808) to 922,337,203,685,477.5807.
    static constexpr Money Largest() { return Money(std::numeric_limits<qint64>::max()); }
    static constexpr Money Smallest() { return Money(std::numeric_limits<qint64>::min()); }

    constexpr qint64 Units() const { return m_units; }
    // To the cent, half a cent rounded away from zero as the money format
    // rounds: 12345678950 ten-thousandths give 123456790 cents.
    qint64 Cents() const;

    constexpr auto operator<=>(const Money&) const = default;
    // Sums, differences and whole multiples within the range of money.
    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money operator*(qint64 times) const { return Money(m_units * times); }
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    // The sum, or none beyond the range of money.
    std::optional<Money> CheckedPlus(Money other) const;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Neither a count nor a double becomes money, nor money a count, unnoticed.
static_assert(!std::is_convertible_v<int, Money> && !std::is_convertible_v<qint64, Money>
              && !std::is_convertible_v<double, Money> && !std::is_constructible_v<Money, qint64>);
static_assert(!std::is_convertible_v<Money, qint64> && !std::is_convertible_v<Money, double>);
static_assert(sizeof(Money) == sizeof(qint64) && std::is_trivially_copyable_v<Money>);

// The amount a value holds, or none when it holds no number (null, empty,
// letters) or one beyond the range of money. A text is read digit by digit,
// never through a double: "$1,234.50", "(12.5)" (negative) and "-0.0001" are
// amounts; places beyond the fourth are rounded half to even, as the
// currency column rounds. A double is read as the shortest decimal that
// gives it back; a whole number is dollars.
std::optional<Money> MoneyFromValue(const QVariant& value);

// AMOUNT times NUMERATOR / DENOMINATOR, rounded half to even to the
// ten-thousandth as a currency value rounds (a monthly wage from an hourly
// pay); none beyond the range of money or for a zero denominator.
std::optional<Money> MoneyScaled(Money amount, qint64 numerator, qint64 denominator);

// The amount as a double, for arithmetic that is no money (a rate per hour).
inline double MoneyAsDouble(Money amount) { return double(amount.Units()) / double(Money::kUnitsPerDollar); }

// The amount as plain decimal text with its four places ("1234567.8950",
// "-0.0100"), as a statement passes it to the database.
QString MoneyStorageText(Money amount);

// The money format of the screens: "$1,234,567.90", a negative amount in
// parentheses "($12.50)".
QString MoneyDisplayText(Money amount);

} // namespace platform
