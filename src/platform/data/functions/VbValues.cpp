// Reading values as the VBA functions do: dates as moments, text and
// numbers as numbers, and the text forms of both.
#include "platform/data/functions/VbValues.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace platform::vb::detail {

// Besides being day zero of the serials, this date marks a moment that has only a time: bare times
// are given it, and DateTimeText leaves it out of the text.
QDate SerialEpoch() { return QDate(1899, 12, 30); }
// FirstDate and LastDate are both inside the accepted range. The same range is written out as
// numbers in MomentFromSerial and as a year check in ReadStoredParts, so a change here has to be
// made there too.
QDate FirstDate() { return QDate(100, 1, 1); }
QDate LastDate() { return QDate(9999, 12, 31); }

// C++ division cuts toward zero, so the quotient is lowered by one when the signs differ and a
// remainder is left: FloorDiv(-1, 86400) is -1, not 0. b must not be zero.
qint64 FloorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The result takes the sign of b, so a count of seconds before a midnight still gives a time of
// day: FloorMod(-1, 86400) is -1 + 86400 = 86399.
qint64 FloorMod(qint64 a, qint64 b) { return a - FloorDiv(a, b) * b; }

// Round half to even, as VBA's integer conversions and Round() do.
double RoundHalfEven(double x) {
    // Taking the floor keeps diff between 0 and 1 for negative numbers as well, so one set of
    // comparisons serves both signs.
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1;
    // An exact half goes to whichever neighbour is even: 2.5 has floor 2 and stays 2, 3.5 has
    // floor 3 and becomes 4, and -2.5 has floor -3 and becomes -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Bool is left out on purpose of this list: ToNumber has to turn true into -1, which the plain
// integer conversion would not do.
bool IsIntegerType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsFloatType(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool IsDateType(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
        || v.typeId() == QMetaType::QTime;
}

bool IsTextType(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

// ---------------------------------------------------------------------------
// Dates: a wall-clock moment without a time zone.


bool InRange(const QDate& d) { return d.isValid() && d >= FirstDate() && d <= LastDate(); }

// Counts seconds from Julian day 0, which puts date and time on one line for adding and
// subtracting. FromAbsoluteSecs is the inverse.
qint64 AbsoluteSecs(const Moment& m) { return m.date.toJulianDay() * kSecsPerDay + m.secs; }

// FloorDiv and FloorMod have to be used as a pair here: together they keep the seconds within one
// day and move any borrow into the day number. A sum that lands outside the accepted dates gives
// nullopt instead of a moment.
std::optional<Moment> FromAbsoluteSecs(qint64 secs) {
    Moment m{QDate::fromJulianDay(FloorDiv(secs, kSecsPerDay)), int(FloorMod(secs, kSecsPerDay))};
    if (!InRange(m.date))
        return std::nullopt;
    return m;
}

// The type of the result depends on the time alone, so a midnight that was written out and a date
// without a time become the same QDate.
QVariant MakeDate(const Moment& m) {
    if (m.secs == 0)
        return m.date;
    return QDateTime(m.date, QTime::fromMSecsSinceStartOfDay(m.secs * 1000), Qt::UTC);
}

// The fraction is taken away before day zero and added from it on. 1899-12-29 06:00 has days -1
// and fraction 0.25, giving -1.25; 1899-12-31 06:00 gives 1.25. MomentFromSerial undoes this.
double SerialOf(const Moment& m) {
    const qint64 days = SerialEpoch().daysTo(m.date);
    const double fraction = double(m.secs) / kSecsPerDay;
    // Before the epoch the whole part counts back while the fraction still
    // counts forward from midnight: -1.25 is 1899-12-29 06:00.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

std::optional<Moment> MomentFromSerial(double serial) {
    // The serials of 100-01-01 and of the last second of 9999-12-31.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        return std::nullopt;
    // trunc, not floor, matches the way SerialOf builds negative serials: -1.25 splits into day -1
    // and a fraction whose size is 0.25, or 21600 seconds. Floor would give day -2 and 18:00.
    const double whole = std::trunc(serial);
    // The sign of the fraction is dropped, so 0.25 and -0.25 both read as 06:00 on day zero.
    // Rounding to the nearest second absorbs the small error a double carries in its fraction.
    qint64 secs = std::llround(std::fabs(serial - whole) * kSecsPerDay);
    QDate date = SerialEpoch().addDays(qint64(whole));
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.9 seconds, which rounds to
    // 86400. That is midnight of the next day, and secs has to stay below one day.
    if (secs >= kSecsPerDay) {
        secs -= kSecsPerDay;
        date = date.addDays(1);
    }
    // The check on the serial is not enough by itself, because the carry above can push the last
    // moments of 9999-12-31 into the year 10000.
    if (!InRange(date))
        return std::nullopt;
    return Moment{date, int(secs)};
}

// The number of digits typed decides, not the value: "05" becomes 2005, while "0005" stays the
// year 5, which InRange then refuses.
int ExpandYear(int year, qsizetype digits) {
    // Two-digit years: 00-29 are this century, 30-99 the last one.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

namespace {

// Accepts a month name cut short after three or more letters, so "Jan", "Sept" and "January" all
// match. Three letters are enough to tell the English months apart. The position in kMonthNames
// gives the month number, so that table must stay in calendar order.
std::optional<int> MonthFromName(const QString& name) {
    if (name.size() < 3)
        return std::nullopt;
    for (int i = 0; i < 12; ++i) {
        const QString full = QString::fromLatin1(kMonthNames[std::size_t(i)]);
        if (full.startsWith(name, Qt::CaseInsensitive))
            return i + 1;
    }
    return std::nullopt;
}

bool IsDayName(const QString& name) {
    if (name.size() < 3)
        return false;
    for (const char* day : kDayNames)
        if (QString::fromLatin1(day).startsWith(name, Qt::CaseInsensitive))
            return true;
    return false;
}

// "h:mm[:ss[.fff]] [AM|PM]" or "h AM|PM"; the seconds since midnight.
std::optional<int> ParseTimeText(const QString& text) {
    // Group 1 is the hour, 2 the minute, 3 the second and 4 the letter a or p. A fraction of a
    // second is matched but not captured, so it is dropped: "13:30:15.9" gives 48615.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2})(?:\.\d*)?)?)?\s*(?:([ap])\.?(?:m\.?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool hasMinutes = match.capturedLength(2) > 0;
    const bool hasMeridiem = match.capturedLength(4) > 0;
    // The pattern also matches a bare number such as "7". Without minutes or AM/PM it is not taken
    // as a time.
    if (!hasMinutes && !hasMeridiem)
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = hasMinutes ? match.captured(2).toInt() : 0;
    const int second = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 0;
    if (minute > 59 || second > 59)
        return std::nullopt;
    if (hasMeridiem) {
        if (hour > 12)
            return std::nullopt;
        const bool pm = match.captured(4).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        // The remainder turns hour 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is
        // 12 and 3 PM is 15.
        hour = (hour % 12) + (pm ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600 + minute * 60 + second;
}

// Joins the parts captured by the date patterns. Impossible dates such as February 30 make an
// invalid QDate and stop at InRange. An empty time text means midnight, but one that can't be read
// refuses the whole value instead of losing the time silently.
std::optional<Moment> ComposeMoment(int year, int month, int day, const QString& timeText) {
    const QDate date(year, month, day);
    if (!InRange(date))
        return std::nullopt;
    int secs = 0;
    if (!timeText.isEmpty()) {
        const auto parsed = ParseTimeText(timeText.trimmed());
        if (!parsed)
            return std::nullopt;
        secs = *parsed;
    }
    return Moment{date, secs};
}

// month must already be known to be 1 to 12, as it indexes the table. Century years are leap years
// only when divisible by 400: February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[std::size_t(month - 1)];
}

int CodeAt(QStringView text, qsizetype i) { return text[i].unicode(); }
// The cast keeps UTF-8 bytes above 127 from turning negative where char is signed. Such bytes
// match neither a digit nor a separator, so the text is refused.
int CodeAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The form dates are stored in, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", read
// digit by digit: nearly every date text reaching these functions is a
// column value, and the general reader costs a regular expression a call.
// Any other text, and a stored form naming no date from 100-01-01 to
// 9999-12-31 or no time of day, is left to the general reader.
template <typename View>
std::optional<DateParts> ReadStoredParts(View text) {
    // The size counts bytes for UTF-8 and UTF-16 units for a QStringView. Both forms read here are
    // pure ASCII, so 10 and 19 hold for either; they also bound every index used below.
    const auto size = text.size();
    if (size != 10 && size != 19)
        return std::nullopt;
    const auto is = [&](decltype(size) at, char c) { return CodeAt(text, at) == c; };
    // Reads exactly count digits starting at the given position and sets the value only when all
    // of them are digits.
    const auto digits = [&](decltype(size) at, int count, int* value) {
        int v = 0;
        for (int k = 0; k < count; ++k) {
            const int c = CodeAt(text, at + k);
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        *value = v;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, &year) || !is(4, '-') || !digits(5, 2, &month) || !is(7, '-') || !digits(8, 2, &day))
        return std::nullopt;
    // Positions 10 to 18 are looked at only when the text has 19 characters. For a date alone the
    // time parts keep their zeros, which means midnight.
    if (size == 19
        && (!is(10, ' ') || !digits(11, 2, &hour) || !is(13, ':') || !digits(14, 2, &minute) || !is(16, ':')
            || !digits(17, 2, &second) || hour > 23 || minute > 59 || second > 59))
        return std::nullopt;
    // The range of InRange, without building a QDate: the date functions
    // want its parts, which a QDate works out again from its day number.
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    // For "2021-01-05 06:30:00" the seconds are 6 * 3600 + 30 * 60 = 23400.
    return DateParts{year, month, day, hour * 3600 + minute * 60 + second};
}

// The QDate needs no further check, since ReadStoredParts has already tested the month, the day
// and the year.
std::optional<Moment> ReadStoredMoment(QStringView text) {
    const auto parts = ReadStoredParts(text);
    if (!parts)
        return std::nullopt;
    return Moment{QDate(parts->year, parts->month, parts->day), parts->secs};
}

} // namespace

// Tries the stored form first, then ISO, month/day/year, day with month name, month name with day,
// and last a time alone. The first pattern that matches settles the result: "2021-02-30" fits the
// ISO pattern, fails as a date and is not offered to the others.
std::optional<Moment> ParseDateText(QString text) {
    if (const auto stored = ReadStoredMoment(QStringView(text)))
        return stored;
    text = text.trimmed();
    // A date literal as written in statements.
    if (text.size() > 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // Looser than the stored form: one-digit months and days and a T before the time are read too.
    // What follows the date is captured whole and left for ParseTimeText to judge.
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:(?:\s+|T)(.+))?$)"));
    static const QRegularExpression us(
        // Blanks around the separators are read too: " 3/01/ 2015" is what
        // Str(Month(d)) + "/01/" + Str(Year(d)) gives.
        QStringLiteral(R"(^(\d{1,2})\s*([/-])\s*(\d{1,2})\s*\2\s*(\d{1,4})(?:\s+(.+))?$)"));
    static const QRegularExpression dayMonthName(  // 05-Jan-21, 5 January 2021
        QStringLiteral(R"(^(\d{1,2})[\s-]+([a-z]+)\.?[\s,-]+(\d{1,4})(?:\s+(.+))?$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthNameDay(  // [Tuesday,] January 05, 2021
        QStringLiteral(R"(^(?:([a-z]+),?\s+)?([a-z]+)\.?\s+(\d{1,2}),?\s+(\d{1,4})(?:\s+(.+))?$)"),
        QRegularExpression::CaseInsensitiveOption);

    if (const auto m = iso.match(text); m.hasMatch())
        return ComposeMoment(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                             m.captured(4));
    if (const auto m = us.match(text); m.hasMatch()) {
        // Group 2 is the separator, which the pattern requires to be the same both times, so the
        // day is group 3 and the year group 4. "3/01/15" gives 2015-03-01.
        const int year = ExpandYear(m.captured(4).toInt(), m.capturedLength(4));
        return ComposeMoment(year, m.captured(1).toInt(), m.captured(3).toInt(), m.captured(5));
    }
    // For "05-Jan-21" the groups are day 05, month name Jan and year 21, giving 2021-01-05.
    if (const auto m = dayMonthName.match(text); m.hasMatch()) {
        const auto month = MonthFromName(m.captured(2));
        if (!month)
            return std::nullopt;
        const int year = ExpandYear(m.captured(3).toInt(), m.capturedLength(3));
        return ComposeMoment(year, *month, m.captured(1).toInt(), m.captured(4));
    }
    if (const auto m = monthNameDay.match(text); m.hasMatch()) {
        const auto month = MonthFromName(m.captured(2));
        // The leading word is optional, and when present it must be a day name. It is only
        // recognised as one; the date comes from the other parts.
        if (!month || (m.capturedLength(1) > 0 && !IsDayName(m.captured(1))))
            return std::nullopt;
        const int year = ExpandYear(m.captured(4).toInt(), m.capturedLength(4));
        return ComposeMoment(year, *month, m.captured(3).toInt(), m.captured(5));
    }
    // A time alone is a time on day zero, as Jet keeps it.
    if (const auto secs = ParseTimeText(text))
        return Moment{SerialEpoch(), *secs};
    return std::nullopt;
}

// QDate, QDateTime or QTime (a time on day zero).
std::optional<Moment> MomentOfDateType(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        if (const QDate d = v.toDate(); InRange(d))
            return Moment{d, 0};
        break;
    case QMetaType::QDateTime:
        // date() and time() are read as the value shows them, with no change of time zone. The
        // division cuts off milliseconds, so 23:59:59.900 stays at second 86399 and can't spill
        // into the next day.
        if (const QDateTime dt = v.toDateTime(); dt.isValid() && InRange(dt.date()))
            return Moment{dt.date(), dt.time().msecsSinceStartOfDay() / 1000};
        break;
    case QMetaType::QTime:
        if (const QTime t = v.toTime(); t.isValid())
            return Moment{SerialEpoch(), t.msecsSinceStartOfDay() / 1000};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Numbers.


// &H / &O literals are 16-bit when they fit, then 32-bit, as VBA types
// them: &HFFFF is -1.
qint64 SignedRadixValue(quint64 value) {
    // Values in the upper half of a width become negative by taking off the full range: &H8000 is
    // 32768 - 65536 = -32768. &H10000 no longer fits 16 bits and stays 65536.
    if (value <= 0xFFFF)
        return value > 0x7FFF ? qint64(value) - 0x10000 : qint64(value);
    if (value <= 0xFFFFFFFFULL)
        return value > 0x7FFFFFFF ? qint64(value) - 0x100000000LL : qint64(value);
    return qint64(value);
}

// The text-to-number coercion: surrounding blanks, a sign, a dollar sign,
// thousands separators, a decimal point, an exponent, or &H / &O radix forms.
// The whole text must be the number.
std::optional<Number> ParseNumericText(const QString& raw) {
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A lone "&H" is too short for this branch and falls through to the decimal reading, which
    // refuses it for having no digits.
    if (text.startsWith(QLatin1Char('&')) && text.size() > 2) {
        const QChar radixChar = text.at(1).toUpper();
        const int radix = radixChar == QLatin1Char('H') ? 16 : radixChar == QLatin1Char('O') ? 8 : 0;
        if (radix == 0)
            return std::nullopt;
        bool ok = false;
        const quint64 value = text.mid(2).toULongLong(&ok, radix);
        if (!ok)
            return std::nullopt;
        return Number::FromInteger(SignedRadixValue(value));
    }

    QString clean;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    // Called on both sides of the sign, so "$-5" and "-$5" both read as -5.
    auto skipDollar = [&] {
        if (i < n && text.at(i) == QLatin1Char('$'))
            ++i;
    };
    skipDollar();
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    skipDollar();
    // digits records that at least one digit was seen before or after the point, so ".5" passes
    // and "." does not. integral stays true only while neither a point nor an exponent appears,
    // and decides the type of the result.
    bool digits = false;
    bool integral = true;
    while (i < n && (text.at(i).isDigit() || text.at(i) == QLatin1Char(','))) {
        // Commas are skipped without checking their spacing: "1,234" collects as 1234.
        if (text.at(i) != QLatin1Char(',')) {
            clean += text.at(i);
            digits = true;
        }
        ++i;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        integral = false;
        clean += QLatin1Char('.');
        ++i;
        for (; i < n && text.at(i).isDigit(); ++i) {
            clean += text.at(i);
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < n && QStringLiteral("eEdD").contains(text.at(i))) {
        integral = false;
        clean += QLatin1Char('e');
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            clean += text.at(i++);
        bool expDigits = false;
        for (; i < n && text.at(i).isDigit(); ++i) {
            clean += text.at(i);
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    // Anything left over, as in "12 pcs", refuses the text; the leading number is not returned.
    if (i != n)
        return std::nullopt;
    if (negative)
        clean.prepend(QLatin1Char('-'));
    bool ok = false;
    if (integral) {
        // Whole numbers are kept as 64-bit integers, which holds digits a double would lose. One
        // too large for that fails here and is read as a real below.
        const qint64 value = clean.toLongLong(&ok);
        if (ok)
            return Number::FromInteger(value);
    }
    const double value = clean.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Number::FromReal(value);
}

QString TextOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// A value as a number. Dates count as their serial; date text only when
// acceptDateText, which is how date columns (stored as text) reach numeric
// conversions.
std::optional<Number> ToNumber(const QVariant& v, bool acceptDateText) {
    if (IsNull(v))
        return std::nullopt;
    // True is -1 in VBA, so yes/no values must be caught before the other number types.
    if (v.typeId() == QMetaType::Bool)
        return Number::FromInteger(v.toBool() ? -1 : 0);
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
        const quint64 u = v.toULongLong();
        // An unsigned value above the signed 64-bit maximum would turn negative if cast, so it is
        // carried as a real, at the cost of its last digits.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return Number::FromReal(double(u));
        return Number::FromInteger(qint64(u));
    }
    if (IsIntegerType(v))
        return Number::FromInteger(v.toLongLong());
    if (IsFloatType(v)) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return Number::FromReal(d);
    }
    if (IsDateType(v)) {
        const auto m = MomentOfDateType(v);
        return m ? std::optional<Number>(Number::FromReal(SerialOf(*m))) : std::nullopt;
    }
    if (IsTextType(v)) {
        const QString text = TextOf(v);
        // The numeric reading comes first, and date text is tried only when it fails and the
        // caller allows it. "2021-01-05" is not a number because of its inner hyphens, so with
        // acceptDateText it gives its serial, 44201.
        if (auto n = ParseNumericText(text))
            return n;
        if (acceptDateText)
            if (const auto m = ParseDateText(text))
                return Number::FromReal(SerialOf(*m));
    }
    return std::nullopt;
}

// The type of the value decides how it is read: a number is taken as a serial, while text goes to
// the date reader alone. True counts as serial -1, which is 1899-12-29.
std::optional<Moment> ToMoment(const QVariant& v) {
    if (IsNull(v))
        return std::nullopt;
    if (IsDateType(v))
        return MomentOfDateType(v);
    if (IsTextType(v))
        return ParseDateText(TextOf(v));
    if (const auto n = ToNumber(v, false))
        return MomentFromSerial(n->Value());
    return std::nullopt;
}

// A whole-number argument (a length, a count, a year): converted as the
// VBA converts to Long, rounding half to even.
std::optional<qint64> ToWhole(const QVariant& v, qint64 min, qint64 max) {
    const auto n = ToNumber(v, true);
    if (!n)
        return std::nullopt;
    // Integers are compared with the limits directly, since a detour through double would blur
    // values beyond 2^53.
    if (n->isInteger) {
        if (n->integer < min || n->integer > max)
            return std::nullopt;
        return n->integer;
    }
    // Rounding comes before the range check, so the limit applies to the final value. With the
    // limits of ToLong, 2147483647.4 is accepted as 2147483647, while 2147483647.5 rounds to
    // 2147483648 and is refused.
    const double r = RoundHalfEven(n->real);
    if (r < double(min) || r > double(max))
        return std::nullopt;
    return qint64(r);
}

std::optional<qint64> ToLong(const QVariant& v) {
    return ToWhole(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// ---------------------------------------------------------------------------
// Text forms of numbers and dates.

QString RealText(double d) {
    // This also catches negative zero, which would otherwise be written with a minus sign.
    if (d == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, as VBA shows a Double, so that
    // 0.1 + 0.2 reads 0.3; large and tiny values in its 1E+20 form.
    QString text = QString::number(d, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

// Integers are written with all their digits; the limit of fifteen applies to reals only.
QString NumberText(const Number& n) { return n.isInteger ? QString::number(n.integer) : RealText(n.real); }

// Qt numbers Monday 1 to Sunday 7. The remainder makes Sunday 0 and leaves the rest, so adding one
// gives Sunday 1, Monday 2 and Saturday 7.
int WeekdayOf(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // Sunday = 1

QString TwoDigits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// h:mm:ss AM
QString LongTimeText(int secs) {
    const int hour = secs / 3600;
    // Hours 0 and 12 both show as 12: second 0 is "12:00:00 AM" and second 48615 is "1:30:15 PM".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(TwoDigits(secs / 60 % 60), TwoDigits(secs % 60),
             hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString ShortDateText(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(TwoDigits(d.month()), TwoDigits(d.day()),
             QString::number(d.year()).rightJustified(4, QLatin1Char('0')));
}

// The date of day zero shows as a time alone, a midnight as a date alone.
QString DateTimeText(const Moment& m, QString (*dateText)(const QDate&)) {
    // This test has to come before the one for midnight, so that day zero at midnight reads
    // "12:00:00 AM" and not as a date in 1899. The caller's dateText function sets the form of the
    // date in the other cases.
    if (m.date == SerialEpoch())
        return LongTimeText(m.secs);
    if (m.secs == 0)
        return dateText(m.date);
    return dateText(m.date) + QLatin1Char(' ') + LongTimeText(m.secs);
}

// Without leading zeros, as in 1/5/2021, where ShortDateText gives 01/05/2021.
QString PlainDateText(const QDate& d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}
// IsZero and IsNegative read only the member that isInteger points to.
bool IsZero(const Number& n) { return n.isInteger ? n.integer == 0 : n.real == 0; }
bool IsNegative(const Number& n) { return n.isInteger ? n.integer < 0 : n.real < 0; }

} // namespace platform::vb::detail

namespace platform::vb {

using namespace detail;

bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsNumberType(const QVariant& v)
{
    // These are the types of IsIntegerType and IsFloatType plus Bool. A type added to either of
    // those belongs here too.
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<DateParts> ReadStoredDate(std::string_view utf8) { return ReadStoredParts(utf8); }
std::optional<DateParts> ReadStoredDate(QStringView text) { return ReadStoredParts(text); }

QVariant ToDateValue(const QVariant& value) {
    const auto m = ToMoment(value);
    return m ? MakeDate(*m) : QVariant();
}

// The year is padded to four digits so that the text is the form ReadStoredParts reads without a
// regular expression: the year 100 is written "0100". A time alone comes out with its day-zero
// date, as in "1899-12-30 06:00:00".
QString ToIsoText(const QVariant& value) {
    const auto m = ToMoment(value);
    if (!m)
        return {};
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(QString::number(m->date.year()).rightJustified(4, QLatin1Char('0')),
                                  TwoDigits(m->date.month()), TwoDigits(m->date.day()));
    if (m->secs == 0)
        return date;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(date, TwoDigits(m->secs / 3600), TwoDigits(m->secs / 60 % 60), TwoDigits(m->secs % 60));
}

// An invalid time counts as midnight and milliseconds are dropped. The date is used as given, so
// the caller must pass a valid one.
double ToDateSerial(const QDate& date, const QTime& time) {
    return SerialOf(Moment{date, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0});
}

// Accepts the range of MomentFromSerial and gives a null QVariant outside it. 44201.25 becomes
// 2021-01-05 06:00 as a QDateTime, and 44201 the QDate alone.
QVariant FromDateSerial(double serial) {
    const auto m = MomentFromSerial(serial);
    return m ? MakeDate(*m) : QVariant();
}

} // namespace platform::vb
