#include "platform/data/types/Money.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Products of an amount and a rate need more than 64 bits before they are divided.
__extension__ typedef __int128 Wide;

constexpr quint64 kLargestUnits = quint64(std::numeric_limits<qint64>::max());

// The amount written in TEXT: an optional sign, digits with at most one
// point, an optional exponent; "$", thousands commas and surrounding
// parentheses (a negative amount) as the money format writes them.
std::optional<qint64> UnitsFromText(QString text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.size() >= 2 && text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = negative != (text.at(0) == u'-');
        text = text.mid(1).trimmed();
    }
    if (text.startsWith(u'$'))
        text = text.mid(1);
    text.remove(u',');

    QString digits;  // every digit, the point left out
    qsizetype point = -1;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == u'.' && point < 0)
            point = digits.size();
        else
            break;
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (point < 0)
        point = digits.size();
    if (i < text.size()) {  // an exponent, as a double's text may carry
        if (text.at(i) != u'e' && text.at(i) != u'E')
            return std::nullopt;
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(exponent) > 40)
            return std::nullopt;
        point += exponent;
    }

    // Ten-thousandths: the digits up to four places after the point, as many
    // as money holds (one more below zero).
    const quint64 limit = negative ? kLargestUnits + 1 : kLargestUnits;
    const qsizetype kept = point + 4;
    quint64 units = 0;
    for (qsizetype d = 0; d < kept; ++d) {
        const int digit = d < digits.size() ? digits.at(d).unicode() - u'0' : 0;
        if (units > (limit - digit) / 10)
            return std::nullopt;
        units = units * 10 + digit;
    }
    // Half to even on the places beyond the fourth (an amount whose first
    // digit lies beyond the fifth place is less than half a unit).
    if (kept >= 0 && kept < digits.size()) {
        const int next = digits.at(kept).unicode() - u'0';
        bool beyond = false;
        for (qsizetype d = kept + 1; d < digits.size(); ++d)
            beyond = beyond || digits.at(d) != u'0';
        const bool up = next > 5 || (next == 5 && (beyond || units % 2 == 1));
        if (up) {
            if (units == limit)
                return std::nullopt;
            ++units;
        }
    }
    if (negative)
        return units == kLargestUnits + 1 ? std::numeric_limits<qint64>::min() : -qint64(units);
    return qint64(units);
}

std::optional<Money> FromUnits(std::optional<qint64> units)
{
    return units ? std::optional<Money>(Money::FromUnits(*units)) : std::nullopt;
}

} // namespace

qint64 Money::Cents() const
{
    const quint64 magnitude = m_units < 0 ? quint64(-(m_units + 1)) + 1 : quint64(m_units);
    const qint64 cents = qint64((magnitude + kUnitsPerCent / 2) / kUnitsPerCent);
    return m_units < 0 ? -cents : cents;
}

std::optional<Money> Money::CheckedPlus(Money other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        return std::nullopt;
    return Money(sum);
}

std::optional<Money> MoneyFromValue(const QVariant& value)
{
    constexpr qint64 kUnitsPerDollar = Money::kUnitsPerDollar;
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -Money::FromUnits(kUnitsPerDollar) : Money();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong: {
        const qint64 whole = value.toLongLong();
        if (whole > std::numeric_limits<qint64>::max() / kUnitsPerDollar
            || whole < std::numeric_limits<qint64>::min() / kUnitsPerDollar)
            return std::nullopt;
        return Money::FromUnits(whole * kUnitsPerDollar);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // Read as the shortest decimal that gives this double back: the
        // amount that was written, 1234567.895 and not 1234567.89499999...
        return FromUnits(UnitsFromText(QString::number(d, 'g', QLocale::FloatingPointShortest)));
    }
    default:
        return FromUnits(UnitsFromText(value.toString()));
    }
}

std::optional<Money> MoneyScaled(Money amount, qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return std::nullopt;
    Wide product = Wide(amount.Units()) * numerator;
    Wide divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    Wide quotient = product / divisor;
    Wide remainder = product % divisor;
    if (remainder < 0)
        remainder = -remainder;
    // Half to even: more than half away from zero, exactly half to the even neighbour.
    if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<qint64>::max() || quotient < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money::FromUnits(qint64(quotient));
}

QString MoneyStorageText(Money amount)
{
    constexpr qint64 kUnitsPerDollar = Money::kUnitsPerDollar;
    const qint64 units = amount.Units();
    const quint64 magnitude = units < 0 ? quint64(-(units + 1)) + 1 : quint64(units);
    const QString places = QString::number(magnitude % kUnitsPerDollar).rightJustified(4, u'0');
    return (units < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / kUnitsPerDollar) + u'.'
        + places;
}

QString MoneyDisplayText(Money amount)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qint64 cents = amount.Cents();
    const quint64 magnitude = cents < 0 ? quint64(-cents) : quint64(cents);
    const QString shown = u'$' + english.toString(qulonglong(magnitude / 100)) + u'.'
        + QString::number(magnitude % 100).rightJustified(2, u'0');
    return cents < 0 ? u'(' + shown + u')' : shown;
}

} // namespace platform
