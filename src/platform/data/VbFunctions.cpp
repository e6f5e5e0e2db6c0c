/*
 * Implements the Visual Basic functions that statements use, such as Format, DateAdd, InStr and
 * Val, on QVariant values. Arguments pass through a few shared coercions: ToMoment gives a date
 * with seconds since midnight, ToNumber an integer or a double, ToWhole and ToLong a rounded and
 * range-checked whole number, TextArg the text that CStr makes. The public functions then work on
 * these plain types and wrap the result again. Input that is Null or cannot be converted mostly
 * yields an empty QVariant instead of an error. No state changes between calls; the static tables
 * and expressions are built once.
 */
#include "platform/data/VbFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::vb {

namespace {

// ---------------------------------------------------------------------------
// Names. Output is always US English, whatever the machine's locale.

const std::array<const char*, 12> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};
const std::array<const char*, 7> kDayNames = {  // indexed by Weekday() - 1
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr qint64 kSecsPerDay = 86400;
// Guards against building absurd strings from a stray argument (Space(1E9)).
constexpr qint64 kMaxBuiltText = 64 * 1024 * 1024;

QDate SerialEpoch() { return QDate(1899, 12, 30); }
QDate FirstDate() { return QDate(100, 1, 1); }
QDate LastDate() { return QDate(9999, 12, 31); }

// C++ division cuts toward zero; this one goes down, which values before a starting point need.
// With 86400 seconds a day, second -1 gives -1 / 86400 = 0, corrected to day -1, and FloorMod then
// gives second 86399 of that day.
qint64 FloorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 FloorMod(qint64 a, qint64 b) { return a - FloorDiv(a, b) * b; }

// Round half to even, as VBA's integer conversions and Round() do.
double RoundHalfEven(double x) {
    // floor() makes diff lie between 0 and 1 for negative numbers too. At exactly one half the
    // even neighbour wins: 2.5 has floor 2, which is even, so 2; 3.5 has floor 3, so 4; -1.5 has
    // floor -2, so -2.
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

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

struct Moment {
    QDate date;
    int secs = 0;  // seconds since midnight, 0..86399
};

bool InRange(const QDate& d) { return d.isValid() && d >= FirstDate() && d <= LastDate(); }

// Puts a moment on one scale of seconds from Julian day 0, so DateAdd can cross midnight by plain
// addition and DateDiff can subtract. FromAbsoluteSecs splits the sum again and refuses a day
// outside the supported range.
qint64 AbsoluteSecs(const Moment& m) { return m.date.toJulianDay() * kSecsPerDay + m.secs; }

std::optional<Moment> FromAbsoluteSecs(qint64 secs) {
    Moment m{QDate::fromJulianDay(FloorDiv(secs, kSecsPerDay)), int(FloorMod(secs, kSecsPerDay))};
    if (!InRange(m.date))
        return std::nullopt;
    return m;
}

// Midnight comes back as a QDate and other times as a QDateTime, so callers must be ready for both
// types. UTC has no daylight-saving gaps, so each wall-clock time exists in it.
QVariant MakeDate(const Moment& m) {
    if (m.secs == 0)
        return m.date;
    return QDateTime(m.date, QTime::fromMSecsSinceStartOfDay(m.secs * 1000), Qt::UTC);
}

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
    // trunc() fits the rule in SerialOf, where the fraction counts forward on both sides of day
    // zero: -1.25 splits into day -1 and 0.25, which is 21600 seconds or 06:00. A floor() here
    // would give day -2 and 18:00.
    const double whole = std::trunc(serial);
    qint64 secs = std::llround(std::fabs(serial - whole) * kSecsPerDay);
    QDate date = SerialEpoch().addDays(qint64(whole));
    // Rounding to the nearest second can reach a full day: 1.999999 has 86399.9 seconds, rounded
    // to 86400, which becomes midnight of the next day. The range is checked afterwards because
    // this step may go past 9999-12-31.
    if (secs >= kSecsPerDay) {
        secs -= kSecsPerDay;
        date = date.addDays(1);
    }
    if (!InRange(date))
        return std::nullopt;
    return Moment{date, int(secs)};
}

// The number of digits decides, not the value alone: the text 21 becomes 2021, while 0021 stays
// year 21 and is then out of range. A caller that has only a number passes 2 itself, as DateSerial
// does.
int ExpandYear(int year, qsizetype digits) {
    // Two-digit years: 00-29 are this century, 30-99 the last one.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Accepts a beginning of the English name from three letters on, in either case: Jan, Sept and
// December all match. Three letters are enough to tell the twelve names apart; with two, Ma or Ju
// would fit more than one.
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
    // Group 1 is the hour, 2 the minute, 3 the second and 4 the letter a or p, with or without m
    // and dots. Fractions of a second are matched but not captured, so they are dropped.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})(?::(\d{1,2})(?::(\d{1,2})(?:\.\d*)?)?)?\s*(?:([ap])\.?(?:m\.?)?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool hasMinutes = match.capturedLength(2) > 0;
    const bool hasMeridiem = match.capturedLength(4) > 0;
    // A bare number is no time; without this test the text 12 would be read as noon.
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
        // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 0 + 12 = 12, and
        // 1 PM gives 13.
        hour = (hour % 12) + (pm ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600 + minute * 60 + second;
}

// Joins the parts found by one of the patterns in ParseDateText. An impossible date such as
// February 30 makes an invalid QDate, which InRange refuses, and a time that cannot be read spoils
// the whole value rather than becoming midnight.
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

// The month must be 1 to 12, as it indexes the table; ReadStoredParts checks that first. A year
// divisible by 100 is a leap year only when 400 divides it too: February has 29 days in 2000 but
// 28 in 1900.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[std::size_t(month - 1)];
}

int CodeAt(QStringView text, qsizetype i) { return text[i].unicode(); }
int CodeAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The form dates are stored in, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", read
// digit by digit: nearly every date text reaching these functions is a
// column value, and the general reader costs a regular expression a call.
// Any other text, and a stored form naming no date from 100-01-01 to
// 9999-12-31 or no time of day, is left to the general reader.
template <typename View>
std::optional<DateParts> ReadStoredParts(View text) {
    const auto size = text.size();
    // These are the lengths of a date alone and of a date with a time. Testing them first means
    // that the fixed positions read below never lie outside the text.
    if (size != 10 && size != 19)
        return std::nullopt;
    const auto is = [&](decltype(size) at, char c) { return CodeAt(text, at) == c; };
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
    // The time must be complete: 14:07:09 gives 14 * 3600 + 7 * 60 + 9 = 50829 seconds. A date
    // alone leaves the three parts at 0, which is midnight.
    if (size == 19
        && (!is(10, ' ') || !digits(11, 2, &hour) || !is(13, ':') || !digits(14, 2, &minute) || !is(16, ':')
            || !digits(17, 2, &second) || hour > 23 || minute > 59 || second > 59))
        return std::nullopt;
    // The range of InRange, without building a QDate: the date functions
    // want its parts, which a QDate works out again from its day number.
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return DateParts{year, month, day, hour * 3600 + minute * 60 + second};
}

std::optional<Moment> ReadStoredMoment(QStringView text) {
    const auto parts = ReadStoredParts(text);
    if (!parts)
        return std::nullopt;
    return Moment{QDate(parts->year, parts->month, parts->day), parts->secs};
}

std::optional<Moment> ParseDateText(QString text) {
    if (const auto stored = ReadStoredMoment(QStringView(text)))
        return stored;
    text = text.trimmed();
    // A date literal as written in statements.
    if (text.size() > 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return std::nullopt;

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
    // Month comes first, so 3/4/2021 is March 4, and the back reference in the pattern makes both
    // separators the same. Once a pattern has matched, its result is final: 13/4/2021 gives no
    // date instead of being tried with the day first.
    if (const auto m = us.match(text); m.hasMatch()) {
        const int year = ExpandYear(m.captured(4).toInt(), m.capturedLength(4));
        return ComposeMoment(year, m.captured(1).toInt(), m.captured(3).toInt(), m.captured(5));
    }
    if (const auto m = dayMonthName.match(text); m.hasMatch()) {
        const auto month = MonthFromName(m.captured(2));
        if (!month)
            return std::nullopt;
        const int year = ExpandYear(m.captured(3).toInt(), m.capturedLength(3));
        return ComposeMoment(year, *month, m.captured(1).toInt(), m.captured(4));
    }
    if (const auto m = monthNameDay.match(text); m.hasMatch()) {
        const auto month = MonthFromName(m.captured(2));
        // The leading word is optional, but when present it must be a weekday name; otherwise some
        // other word in front of a date would be skipped silently.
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
    // Milliseconds are cut off by the integer division, not rounded, so 23:59:59.999 stays on its
    // day. An invalid or out-of-range value leaves the switch and gives no moment. A QDateTime
    // counts with the date and time it shows; no zone is converted.
    switch (v.typeId()) {
    case QMetaType::QDate:
        if (const QDate d = v.toDate(); InRange(d))
            return Moment{d, 0};
        break;
    case QMetaType::QDateTime:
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

struct Number {
    // Tells which of the two fields below counts. Whole numbers stay in qint64 so that large ones
    // keep their last digits; a double holds all whole numbers exactly only up to 2^53.
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;

    double Value() const { return isInteger ? double(integer) : real; }
    static Number FromInteger(qint64 i) { return Number{true, i, 0}; }
    static Number FromReal(double d) { return Number{false, 0, d}; }
};

// &H / &O literals are 16-bit when they fit, then 32-bit, as VBA types
// them: &HFFFF is -1.
qint64 SignedRadixValue(quint64 value) {
    // The sign bit is looked for at 16 and then at 32 bits: &H7FFF is 32767, &H8000 is 32768 -
    // 65536 = -32768, &H10000 is 65536 and &HFFFFFFFF is -1. Larger values are taken as 64-bit
    // two's complement.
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
    // At least one digit must follow the radix letter, hence more than two characters. toULongLong
    // fails on a wrong digit, so &O9 is no number at all; Val, in contrast, reads as far as it
    // can.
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
    bool digits = false;
    bool integral = true;
    // Commas are dropped wherever they stand among the whole digits; groups of three are not
    // required, so 1,2 reads as 12.
    while (i < n && (text.at(i).isDigit() || text.at(i) == QLatin1Char(','))) {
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
    // The exponent letter may be e or d, and both become e. Without a digit after it the whole
    // text is refused, so 1e is no number.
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
    if (i != n)
        return std::nullopt;
    if (negative)
        clean.prepend(QLatin1Char('-'));
    bool ok = false;
    // Text with neither point nor exponent stays an integer. When it does not fit qint64,
    // toLongLong reports failure and the same digits are read as a double: 9223372036854775808
    // becomes about 9.22E+18.
    if (integral) {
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
    // True counts as -1, as in Visual Basic, not as the 1 that a C++ conversion gives.
    if (v.typeId() == QMetaType::Bool)
        return Number::FromInteger(v.toBool() ? -1 : 0);
    // Unsigned 64-bit values are tested before the other integers, because toLongLong would turn
    // those above 9223372036854775807 into negative numbers; they go on as doubles instead.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
        const quint64 u = v.toULongLong();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return Number::FromReal(double(u));
        return Number::FromInteger(qint64(u));
    }
    if (IsIntegerType(v))
        return Number::FromInteger(v.toLongLong());
    if (IsFloatType(v)) {
        const double d = v.toDouble();
        // Infinity and NaN count as no number, so the rounding and digit code further on can rely
        // on finite values.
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
        // Plain numbers are tried before dates. The text 2021-01-01 is no number, since a minus
        // stands after the digits, and with acceptDateText it then gives its serial 44197.
        if (auto n = ParseNumericText(text))
            return n;
        if (acceptDateText)
            if (const auto m = ParseDateText(text))
                return Number::FromReal(SerialOf(*m));
    }
    return std::nullopt;
}

// Numbers are taken as serials, but text only when it reads as a date: the number 44197 is
// 2021-01-01, while the text 44197 gives nothing here. DateForFormat also accepts numeric text.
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
    if (n->isInteger) {
        if (n->integer < min || n->integer > max)
            return std::nullopt;
        return n->integer;
    }
    const double r = RoundHalfEven(n->real);
    // The range is tested after rounding and before the cast. For an Integer, 32767.4 rounds to
    // 32767 and passes, while 32767.5 goes to the even 32768 and fails. Casting a double beyond
    // the range of qint64 would be undefined.
    if (r < double(min) || r > double(max))
        return std::nullopt;
    return qint64(r);
}

// Limits the value to 32 bits, so that DateAdd can multiply it by 7 days and 86400 seconds in
// qint64 without overflow.
std::optional<qint64> ToLong(const QVariant& v) {
    return ToWhole(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

// ---------------------------------------------------------------------------
// Text forms of numbers and dates.

QString RealText(double d) {
    if (d == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, as VBA shows a Double, so that
    // 0.1 + 0.2 reads 0.3; large and tiny values in its 1E+20 form.
    QString text = QString::number(d, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

QString NumberText(const Number& n) { return n.isInteger ? QString::number(n.integer) : RealText(n.real); }

int WeekdayOf(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // Sunday = 1

QString TwoDigits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// h:mm:ss AM
QString LongTimeText(int secs) {
    // Hours 0 and 12 both show as 12: 0 seconds is 12:00:00 AM, 43200 is 12:00:00 PM, and 47109 is
    // 1:05:09 PM.
    const int hour = secs / 3600;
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
    // The caller picks the date form: the c field of Format passes ShortDateText (01/05/2021),
    // CStr passes PlainDateText (1/5/2021). Midnight on day zero shows as 12:00:00 AM, because the
    // date is tested before the time.
    if (m.date == SerialEpoch())
        return LongTimeText(m.secs);
    if (m.secs == 0)
        return dateText(m.date);
    return dateText(m.date) + QLatin1Char(' ') + LongTimeText(m.secs);
}

QString PlainDateText(const QDate& d) {
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

// ---------------------------------------------------------------------------
// Format: date patterns.

struct DateToken {
    enum Kind { Literal, Day, WeekNum, Month, Quarter, Year, Hour, Minute, Second, LongTime,
                General, AmPm };
    Kind kind;
    int count = 0;   // run length; for AmPm the style below
    QString text;    // Literal
};

enum AmPmStyle { UpperAmPm, LowerAmPm, UpperAP, LowerAP };

// Cuts a date pattern into fields and literal text, which FormatDate prints in order. Equal
// letters are counted as a run, in either case, and a run is capped at the longest form: seven d
// give a field of six and another of one. Characters that name no field become literals, merged
// when adjacent.
std::vector<DateToken> TokenizeDatePattern(const QString& p) {
    std::vector<DateToken> tokens;
    auto literal = [&](const QString& s) {
        if (!tokens.empty() && tokens.back().kind == DateToken::Literal)
            tokens.back().text += s;
        else
            tokens.push_back({DateToken::Literal, 0, s});
    };
    const qsizetype n = p.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = n;
            literal(p.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                literal(p.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // The AM/PM marks must be looked for before single letters, or the m in am/pm would be
        // taken for a month. In this form and in a/p, the case of the first letter chooses the
        // case of the output.
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, c.isUpper() ? UpperAmPm : LowerAmPm, {}});
            i += 5;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, UpperAmPm, {}});
            i += 4;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            tokens.push_back({DateToken::AmPm, c.isUpper() ? UpperAP : LowerAP, {}});
            i += 3;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < n && p.at(i + run).toLower() == lower)
            ++run;
        auto take = [&](DateToken::Kind kind, qsizetype count) {
            tokens.push_back({kind, int(count), {}});
            i += count;
        };
        switch (lower.unicode()) {
        case 'd': take(DateToken::Day, std::min<qsizetype>(run, 6)); break;
        case 'w': take(DateToken::WeekNum, std::min<qsizetype>(run, 2)); break;
        case 'm': take(DateToken::Month, std::min<qsizetype>(run, 4)); break;
        case 'q': take(DateToken::Quarter, 1); break;
        // Three y are read as two plus one: yyy prints the short year and then the day of the
        // year.
        case 'y': take(DateToken::Year, run >= 4 ? 4 : run >= 2 ? 2 : 1); break;
        case 'h': take(DateToken::Hour, std::min<qsizetype>(run, 2)); break;
        case 'n': take(DateToken::Minute, std::min<qsizetype>(run, 2)); break;
        case 's': take(DateToken::Second, std::min<qsizetype>(run, 2)); break;
        case 'c': take(DateToken::General, 1); break;
        case 't':
            if (run >= 5) {
                take(DateToken::LongTime, 5);
                break;
            }
            [[fallthrough]];
        default:
            literal(QString(c));
            ++i;
            break;
        }
    }
    return tokens;
}

QString LongDateText(const QDate& d);

QString FormatDate(const Moment& m, const QString& pattern) {
    const auto tokens = TokenizeDatePattern(pattern);
    // The whole pattern is searched first because the mark normally stands after the hour it
    // changes: in h:nn AM/PM the hour 15 must already print as 3.
    bool twelveHour = false;
    for (const auto& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    const QDate& d = m.date;
    const int hour = m.secs / 3600;
    const int minute = m.secs / 60 % 60;
    const int second = m.secs % 60;
    auto number = [](int value, int count) {
        return count >= 2 ? TwoDigits(value) : QString::number(value);
    };

    QString out;
    // Holds the last field that was not literal text, so the colon in hh:mm does not hide the hour
    // from the Month case.
    DateToken::Kind previous = DateToken::Literal;
    for (const auto& t : tokens) {
        switch (t.kind) {
        case DateToken::Literal:
            out += t.text;
            break;
        case DateToken::Day:
            switch (t.count) {
            case 1: case 2: out += number(d.day(), t.count); break;
            case 3: out += QString::fromLatin1(kDayNames[std::size_t(WeekdayOf(d) - 1)]).left(3); break;
            case 4: out += QString::fromLatin1(kDayNames[std::size_t(WeekdayOf(d) - 1)]); break;
            case 5: out += ShortDateText(d); break;
            default: out += LongDateText(d); break;
            }
            break;
        case DateToken::WeekNum:
            if (t.count == 1) {
                out += QString::number(WeekdayOf(d));
            } else {
                // Week 1 holds January 1, and weeks start on Sunday. In 2021 January 1 was a
                // Friday, so jan1 is 6: January 2 gives (1 + 5) / 7 + 1 = 1 and January 3 gives (2
                // + 5) / 7 + 1 = 2.
                const int jan1 = WeekdayOf(QDate(d.year(), 1, 1));
                out += QString::number((d.dayOfYear() - 1 + jan1 - 1) / 7 + 1);
            }
            break;
        case DateToken::Month:
            // m / mm right after an hour are minutes.
            if (t.count <= 2 && previous == DateToken::Hour)
                out += number(minute, t.count);
            else if (t.count <= 2)
                out += number(d.month(), t.count);
            else if (t.count == 3)
                out += QString::fromLatin1(kMonthNames[std::size_t(d.month() - 1)]).left(3);
            else
                out += QString::fromLatin1(kMonthNames[std::size_t(d.month() - 1)]);
            break;
        case DateToken::Quarter:
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case DateToken::Year:
            if (t.count == 1)
                out += QString::number(d.dayOfYear());
            else if (t.count == 2)
                out += TwoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case DateToken::Hour:
            out += number(twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.count);
            break;
        case DateToken::Minute:
            out += number(minute, t.count);
            break;
        case DateToken::Second:
            out += number(second, t.count);
            break;
        case DateToken::LongTime:
            out += LongTimeText(m.secs);
            break;
        case DateToken::General:
            out += DateTimeText(m, ShortDateText);
            break;
        case DateToken::AmPm: {
            const bool am = hour < 12;
            switch (t.count) {
            case UpperAmPm: out += am ? QStringLiteral("AM") : QStringLiteral("PM"); break;
            case LowerAmPm: out += am ? QStringLiteral("am") : QStringLiteral("pm"); break;
            case UpperAP: out += am ? QStringLiteral("A") : QStringLiteral("P"); break;
            default: out += am ? QStringLiteral("a") : QStringLiteral("p"); break;
            }
            break;
        }
        }
        if (t.kind != DateToken::Literal)
            previous = t.kind;
    }
    return out;
}

// Six d in a pattern lead here from FormatDate, and this calls FormatDate again, hence the
// separate declaration before it. The recursion ends at once, since this fixed pattern holds no
// run of six d.
QString LongDateText(const QDate& d) {
    return FormatDate(Moment{d, 0}, QStringLiteral("dddd, mmmm dd, yyyy"));
}

// ---------------------------------------------------------------------------
// Format: number patterns.

// A non-negative decimal value as digits with the decimal point after
// pointPos of them (pointPos may lie outside the digits).
struct Digits {
    QString digits;   // no leading zeros; empty for zero
    // The real 1234.5 is 12345 with 4 here, 0.05 is 5 with -1, and 500 is 5 with 3. Scaling by
    // powers of ten only moves this number, so it brings in no rounding error.
    int pointPos = 0;
};

Digits DigitsOf(const Number& n) {
    if (n.isInteger) {
        if (n.integer == 0)
            return {};
        const quint64 magnitude = n.integer < 0 ? quint64(0) - quint64(n.integer) : quint64(n.integer);
        const QString text = QString::number(magnitude);
        return {text, int(text.size())};
    }
    const double a = std::fabs(n.real);
    if (a == 0)
        return {};
    // VBA formats from fifteen significant digits, so 1.005 with
    // two decimals rounds up although its binary value lies just below.
    const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    // Takes the digit before the point and those after it: 1234.5 prints as 1.23450000000000e+03,
    // which becomes 12345 once the zeros are cut, and the exponent 3 + 1 puts the point after four
    // digits.
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return {digits, e.mid(ePos + 1).toInt() + 1};
}

// Splits into whole and fraction digits, rounding half away from zero to
// `decimals` places. The whole part has no leading zeros ("" for zero).
std::pair<QString, QString> FixDigits(const Digits& v, int decimals) {
    QString whole;
    QString fraction;
    const int n = int(v.digits.size());
    // The point can lie before the digits, where zeros fill the gap (5 with -1 gives .05), behind
    // them, where zeros extend the whole part (5 with 3 gives 500), or between them.
    if (v.pointPos <= 0) {
        fraction = QString(-v.pointPos, QLatin1Char('0')) + v.digits;
    } else if (v.pointPos >= n) {
        whole = v.digits + QString(v.pointPos - n, QLatin1Char('0'));
    } else {
        whole = v.digits.left(v.pointPos);
        fraction = v.digits.mid(v.pointPos);
    }
    // The first dropped digit alone decides. A carry then runs left over whole and fraction
    // together: 9.995 with two decimals leaves 999, which turns to 000 and gets a 1 in front, and
    // 1000 is split again into 10 and 00.
    const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5');
    fraction = fraction.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    if (roundUp) {
        QString all = whole + fraction;
        qsizetype i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        // Also covers an empty string: 0.7 with no decimals has neither whole digits nor kept
        // fraction digits, so i starts at -1 and the result is 1.
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        whole = all.left(all.size() - decimals);
        fraction = all.right(decimals);
    }
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == QLatin1Char('0'))
        ++lead;
    return {whole.mid(lead), fraction};
}

struct NumToken {
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal };
    Kind kind;
    QString text;  // Literal text; for Exponent "E+", "e-", ...
    bool IsDigit() const { return kind == Zero || kind == Hash; }
};

std::vector<NumToken> TokenizeNumberSection(const QString& p) {
    // Placeholders get one token each, so FormatNumberSection can count them and compare
    // positions. An E is an exponent only when + or - follows; alone it is ordinary text. A quote
    // that is not closed makes the rest of the section literal.
    std::vector<NumToken> tokens;
    auto literal = [&](const QString& s) { tokens.push_back({NumToken::Literal, s}); };
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        switch (c.unicode()) {
        case '"': {
            qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = n;
            literal(p.mid(i + 1, end - i - 1));
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < n)
                literal(p.mid(++i, 1));
            break;
        case '0': tokens.push_back({NumToken::Zero, {}}); break;
        case '#': tokens.push_back({NumToken::Hash, {}}); break;
        case '.': tokens.push_back({NumToken::Point, {}}); break;
        case ',': tokens.push_back({NumToken::Comma, {}}); break;
        case '%': tokens.push_back({NumToken::Percent, {}}); break;
        case 'E':
        case 'e':
            if (i + 1 < n && (p.at(i + 1) == QLatin1Char('+') || p.at(i + 1) == QLatin1Char('-'))) {
                tokens.push_back({NumToken::Exponent, p.mid(i, 2)});
                ++i;
                break;
            }
            literal(QString(c));
            break;
        default:
            literal(QString(c));
            break;
        }
    }
    return tokens;
}

// Formats the magnitude of a number with one section of a number pattern.
QString FormatNumberSection(const QString& section, const Number& value) {
    // The steps build on each other: find the exponent and the point, count the placeholders, move
    // the decimal point for percent signs and commas, round in FixDigits, then write the whole
    // part from right to left and the rest from left to right. Scaling must come before rounding,
    // so that rounding happens at the last digit shown.
    const auto tokens = TokenizeNumberSection(section);
    const int count = int(tokens.size());
    int exponentAt = -1;
    for (int i = 0; i < count && exponentAt < 0; ++i)
        if (tokens[std::size_t(i)].kind == NumToken::Exponent)
            exponentAt = i;
    const int mantissaEnd = exponentAt < 0 ? count : exponentAt;
    int pointAt = -1;
    for (int i = 0; i < mantissaEnd && pointAt < 0; ++i)
        if (tokens[std::size_t(i)].kind == NumToken::Point)
            pointAt = i;
    const int wholeEnd = pointAt < 0 ? mantissaEnd : pointAt;

    int firstWholeDigit = -1, lastWholeDigit = -1, firstZero = -1, percents = 0;
    for (int i = 0; i < count; ++i) {
        const auto& t = tokens[std::size_t(i)];
        if (t.kind == NumToken::Percent)
            ++percents;
        if (i < wholeEnd && t.IsDigit()) {
            if (firstWholeDigit < 0)
                firstWholeDigit = i;
            lastWholeDigit = i;
            if (t.kind == NumToken::Zero && firstZero < 0)
                firstZero = i;
        }
    }
    // Commas between digit placeholders group thousands; commas after the
    // last one scale the number down by a thousand each.
    bool grouping = false;
    int scaleCommas = 0;
    for (int i = 0; i < wholeEnd; ++i) {
        if (tokens[std::size_t(i)].kind != NumToken::Comma)
            continue;
        // In #,##0 the comma lies between the first and last placeholder and turns on grouping. In
        // 0,, both commas lie behind the last one, so 1234567 loses six places and shows as 1.
        if (i > lastWholeDigit)
            ++scaleCommas;
        else if (i > firstWholeDigit)
            grouping = true;
    }
    std::vector<NumToken::Kind> fractionKinds;
    for (int i = wholeEnd; i < mantissaEnd; ++i)
        if (tokens[std::size_t(i)].IsDigit())
            fractionKinds.push_back(tokens[std::size_t(i)].kind);
    const int decimals = int(fractionKinds.size());
    // Each placeholder from the first zero on forces a digit, also a # behind it: 0# gives 2, #0
    // gives 1 and ## gives 0, so the value zero prints nothing for ##.
    int minWhole = 0;
    if (firstZero >= 0)
        for (int i = firstZero; i <= lastWholeDigit; ++i)
            minWhole += tokens[std::size_t(i)].IsDigit() ? 1 : 0;

    Digits digits = DigitsOf(value);
    // Only the point moves, two places right for a percent sign and three left for a scaling
    // comma: 0.125 in 0.00% is 125 with the point at 0 + 2, so 12.50%. Zero has no digits and
    // needs no move.
    if (!digits.digits.isEmpty())
        digits.pointPos += 2 * percents - 3 * scaleCommas;

    QString whole, fraction;
    int exponent = 0;
    if (exponentAt >= 0) {
        std::tie(whole, fraction) = FixDigits(Digits{}, decimals);
        // Scientific: as many whole digits as the pattern asks for with '0'.
        const int mantissaDigits = std::max(1, minWhole);
        if (!digits.digits.isEmpty()) {
            // 12345 in 0.00E+00 has its point at 5 and wants one whole digit, so the exponent is 4
            // and the mantissa 1.2345 is rounded to 1.23.
            exponent = digits.pointPos - mantissaDigits;
            Digits mantissa{digits.digits, mantissaDigits};
            std::tie(whole, fraction) = FixDigits(mantissa, decimals);
            if (whole.size() > mantissaDigits) {  // 9.99 rounded up to 10.0
                ++exponent;
                // Starts again from the unrounded digits: 9.996 first gave 10.00, so it is now
                // fixed as 0.9996, which rounds to 1.00, with the exponent raised by one.
                mantissa.pointPos = mantissaDigits - 1;
                std::tie(whole, fraction) = FixDigits(mantissa, decimals);
            }
        }
    } else {
        std::tie(whole, fraction) = FixDigits(digits, decimals);
    }
    whole = whole.rightJustified(minWhole, QLatin1Char('0'));

    // Whole part, right to left; the leftmost placeholder takes every digit
    // left over.
    QString out;
    const qsizetype wholeLength = whole.size();
    qsizetype placed = 0;
    auto placeDigit = [&] {
        // placed counts from the units up, and the comma goes in only when another digit follows a
        // full group: 123 stays bare and 1234 becomes 1,234.
        if (grouping && placed > 0 && placed % 3 == 0)
            out.prepend(QLatin1Char(','));
        out.prepend(whole.at(wholeLength - 1 - placed));
        ++placed;
    };
    for (int i = wholeEnd - 1; i >= 0; --i) {
        const auto& t = tokens[std::size_t(i)];
        if (t.IsDigit()) {
            // Literals keep their place while digits fill in from the right: 12345 in 00-00 places
            // 5, 4, the dash and 3, and the first placeholder then takes the remaining 2 and 1,
            // giving 123-45.
            if (i == firstWholeDigit)
                while (placed < wholeLength)
                    placeDigit();
            else if (placed < wholeLength)
                placeDigit();
        } else if (t.kind == NumToken::Percent) {
            out.prepend(QLatin1Char('%'));
        } else if (t.kind == NumToken::Literal) {
            out.prepend(t.text);
        }
    }
    // A pattern with decimals but no whole placeholder still shows the whole part.
    if (firstWholeDigit < 0 && (pointAt >= 0 || decimals > 0))
        out += whole;

    // Fraction: trailing '#' places drop their zeros.
    int shown = decimals;
    // In 0.0## the value 2.5 has the fraction 500; both # places hold zeros and are dropped,
    // leaving 2.5. The loop stops at a 0 placeholder, so 2 still shows as 2.0.
    while (shown > 0 && fractionKinds[std::size_t(shown - 1)] == NumToken::Hash
           && fraction.at(shown - 1) == QLatin1Char('0'))
        --shown;
    int fractionIndex = 0;
    for (int i = wholeEnd; i < mantissaEnd; ++i) {
        const auto& t = tokens[std::size_t(i)];
        switch (t.kind) {
        case NumToken::Point: out += QLatin1Char('.'); break;
        case NumToken::Zero:
        case NumToken::Hash:
            if (fractionIndex < shown)
                out += fraction.at(fractionIndex);
            ++fractionIndex;
            break;
        case NumToken::Percent: out += QLatin1Char('%'); break;
        case NumToken::Literal: out += t.text; break;
        default: break;
        }
    }

    if (exponentAt >= 0) {
        const QString& e = tokens[std::size_t(exponentAt)].text;
        out += e.at(0);
        if (exponent < 0)
            out += QLatin1Char('-');
        else if (e.at(1) == QLatin1Char('+'))
            out += QLatin1Char('+');
        // The zeros behind the E set the least number of exponent digits. The first placeholder
        // there takes the whole exponent and the others print nothing: 4 in E+00 gives E+04.
        int exponentZeros = 0;
        for (int i = exponentAt + 1; i < count; ++i)
            exponentZeros += tokens[std::size_t(i)].kind == NumToken::Zero ? 1 : 0;
        const QString exponentText =
            QString::number(std::abs(exponent)).rightJustified(exponentZeros, QLatin1Char('0'));
        bool exponentPlaced = false;
        for (int i = exponentAt + 1; i < count; ++i) {
            const auto& t = tokens[std::size_t(i)];
            if (t.IsDigit() && !exponentPlaced) {
                out += exponentText;
                exponentPlaced = true;
            } else if (t.kind == NumToken::Literal) {
                out += t.text;
            } else if (t.kind == NumToken::Percent) {
                out += QLatin1Char('%');
            }
        }
    }
    return out;
}

// Splits a pattern at the ';' that are neither quoted nor escaped.
QStringList SplitSections(const QString& pattern) {
    // Quotes and backslashes stay in the pieces, because each piece is tokenized later and needs
    // them. At least one section comes back, possibly empty, and a ; at the end adds an empty one.
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char('\\') && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern.at(++i);
            continue;
        } else if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

bool IsZero(const Number& n) { return n.isInteger ? n.integer == 0 : n.real == 0; }
bool IsNegative(const Number& n) { return n.isInteger ? n.integer < 0 : n.real < 0; }

// positive;negative;zero;null. The negative section shows no minus sign of
// its own; without one, the positive section is used behind a '-'. The sign
// is that of the value before rounding, as in VBA (-0.001 shows as -0.00).
QString FormatNumber(const Number& n, const QStringList& sections) {
    auto section = [&](int index) -> const QString* {
        if (index < sections.size() && !sections.at(index).isEmpty())
            return &sections.at(index);
        return nullptr;
    };
    if (IsZero(n))
        if (const QString* zero = section(2))
            return FormatNumberSection(*zero, n);
    // The section receives the value with its sign, which does not show because DigitsOf takes the
    // magnitude: -5 in 0.00;(0.00) gives (5.00). An empty section counts as absent, so the first
    // one is then used behind a minus.
    if (IsNegative(n)) {
        if (const QString* negative = section(1))
            return FormatNumberSection(*negative, n);
        return QLatin1Char('-') + FormatNumberSection(sections.value(0), n);
    }
    return FormatNumberSection(sections.value(0), n);
}

// ---------------------------------------------------------------------------
// Format: text patterns (@ & < > !).

QString FormatText(QString text, const QString& pattern) {
    // Either a placeholder or, when that is null, text to copy. The pieces are gathered first
    // because the number of placeholders decides how the text is spread. A < or > changes the case
    // of the whole text, wherever it stands in the pattern.
    struct Piece { QChar placeholder; QString literal; };
    std::vector<Piece> pieces;
    bool leftToRight = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            pieces.push_back({c, {}});
        } else if (c == QLatin1Char('<')) {
            text = text.toLower();
        } else if (c == QLatin1Char('>')) {
            text = text.toUpper();
        } else if (c == QLatin1Char('!')) {
            leftToRight = true;
        } else if (c == QLatin1Char('"')) {
            qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                end = pattern.size();
            pieces.push_back({QChar(), pattern.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                pieces.push_back({QChar(), pattern.mid(++i, 1)});
        } else {
            pieces.push_back({QChar(), QString(c)});
        }
    }
    qsizetype places = 0;
    for (const auto& p : pieces)
        places += p.placeholder.isNull() ? 0 : 1;
    if (places == 0) {
        QString out;
        for (const auto& p : pieces)
            out += p.literal;
        return out + text;
    }
    // Characters fill the placeholders from the right (from the left after
    // '!'); the end placeholder takes any surplus. Unfilled '@' show a blank.
    const qsizetype length = text.size();
    const qsizetype missing = std::max<qsizetype>(0, places - length);
    QString out;
    qsizetype slot = 0, next = 0;
    for (const auto& p : pieces) {
        if (p.placeholder.isNull()) {
            out += p.literal;
            continue;
        }
        // With ab in @@@ one place is missing, so slot 0 prints a blank before the text. After !
        // the text fills slots 0 and 1, and the blank comes last.
        const bool blank = leftToRight ? next >= length : slot < missing;
        if (blank) {
            if (p.placeholder == QLatin1Char('@'))
                out += QLatin1Char(' ');
        } else if (leftToRight) {
            // Here the last placeholder takes the surplus, below it is the first: 12345 in @@-@@
            // gives 123-45, and with ! in the pattern 12-345.
            const qsizetype take = slot == places - 1 ? length - next : 1;
            out += text.mid(next, take);
            next += take;
        } else {
            const qsizetype take = (slot == 0 && length > places) ? length - places + 1 : 1;
            out += text.mid(next, take);
            next += take;
        }
        ++slot;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Format: deciding what kind of pattern it is.

enum class PatternKind { None, Number, Date, Text };

// The first meaningful character decides, as in VBA; later
// letters of another kind are literal text.
PatternKind KindOfPattern(const QString& p) {
    // Quoted and escaped text is passed over, so the letters of a quoted word in front of a 0 do
    // not make it a date pattern.
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (QStringLiteral("0#.%").contains(c))
            return PatternKind::Number;
        if (QStringLiteral("@&<>!").contains(c))
            return PatternKind::Text;
        if (QStringLiteral("dwmqyhnscDWMQYHNSC").contains(c))
            return PatternKind::Date;
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0
            || p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0
            || p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0
            || p.mid(i, 5).compare(QLatin1String("ttttt"), Qt::CaseInsensitive) == 0)
            return PatternKind::Date;
    }
    return PatternKind::None;
}

// Differs from ToMoment in also reading numeric text as a serial, so Format can show the text
// 44197 as a date. Date text is tried first.
std::optional<Moment> DateForFormat(const QVariant& v) {
    if (IsTextType(v)) {
        const QString text = TextOf(v);
        if (const auto m = ParseDateText(text))
            return m;
        if (const auto n = ParseNumericText(text))
            return MomentFromSerial(n->Value());
        return std::nullopt;
    }
    return ToMoment(v);
}

// Looks the name up in three tables, ignoring case and outer blanks. For a known name with a value
// that does not fit, the plain text of CStr is the answer. A result of nullopt means only that the
// text is no known name, and Format then reads it as a pattern.
std::optional<QString> NamedFormat(const QVariant& value, const QString& name) {
    static const QList<std::pair<QString, QString>> datePatterns = {
        {QStringLiteral("short date"), QStringLiteral("mm/dd/yyyy")},
        {QStringLiteral("long date"), QStringLiteral("dddd, mmmm dd, yyyy")},
        {QStringLiteral("medium date"), QStringLiteral("dd-mmm-yy")},
        {QStringLiteral("long time"), QStringLiteral("h:nn:ss AM/PM")},
        {QStringLiteral("medium time"), QStringLiteral("hh:nn AM/PM")},
        {QStringLiteral("short time"), QStringLiteral("hh:nn")},
        {QStringLiteral("general date"), QStringLiteral("c")},
    };
    static const QList<std::pair<QString, QString>> numberPatterns = {
        {QStringLiteral("currency"), QStringLiteral("$#,##0.00;($#,##0.00)")},
        {QStringLiteral("fixed"), QStringLiteral("0.00")},
        {QStringLiteral("standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("percent"), QStringLiteral("0.00%")},
        {QStringLiteral("scientific"), QStringLiteral("0.00E+00")},
    };
    static const QList<std::pair<QString, std::pair<QString, QString>>> truthPatterns = {
        {QStringLiteral("yes/no"), {QStringLiteral("Yes"), QStringLiteral("No")}},
        {QStringLiteral("true/false"), {QStringLiteral("True"), QStringLiteral("False")}},
        {QStringLiteral("on/off"), {QStringLiteral("On"), QStringLiteral("Off")}},
    };
    const QString key = name.trimmed().toLower();
    for (const auto& [named, pattern] : datePatterns) {
        if (key != named)
            continue;
        const auto m = DateForFormat(value);
        return m ? FormatDate(*m, pattern) : CStr(value).toString();
    }
    const bool generalNumber = key == QLatin1String("general number");
    const auto number = ToNumber(value, true);
    for (const auto& [named, pattern] : numberPatterns)
        if (key == named)
            return number ? FormatNumber(*number, SplitSections(pattern)) : CStr(value).toString();
    for (const auto& [named, words] : truthPatterns)
        if (key == named)
            return number ? (IsZero(*number) ? words.second : words.first) : CStr(value).toString();
    if (generalNumber)
        return number ? NumberText(*number) : CStr(value).toString();
    return std::nullopt;
}

// Shared frame of Trim, UCase and their kin: Null stays Null, and other values are first turned
// into text by CStr, so the Bool True becomes TRUE in UCase.
QVariant TextResult(const QVariant& v, QString (*transform)(const QString&)) {
    if (IsNull(v))
        return {};
    return transform(CStr(v).toString());
}

std::optional<QString> TextArg(const QVariant& v) {
    if (IsNull(v))
        return std::nullopt;
    return CStr(v).toString();
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// Case and outer blanks are ignored. Note that m is months and n is minutes, and that y is the day
// of the year while yyyy is the year.
std::optional<Interval> ToInterval(const QVariant& v) {
    if (IsNull(v))
        return std::nullopt;
    const QString key = v.toString().trimmed().toLower();
    static const QList<std::pair<QString, Interval>> names = {
        {QStringLiteral("yyyy"), Interval::Year}, {QStringLiteral("q"), Interval::Quarter},
        {QStringLiteral("m"), Interval::Month},   {QStringLiteral("y"), Interval::DayOfYear},
        {QStringLiteral("d"), Interval::Day},     {QStringLiteral("w"), Interval::Weekday},
        {QStringLiteral("ww"), Interval::Week},   {QStringLiteral("h"), Interval::Hour},
        {QStringLiteral("n"), Interval::Minute},  {QStringLiteral("s"), Interval::Second},
    };
    for (const auto& [name, interval] : names)
        if (key == name)
            return interval;
    return std::nullopt;
}

QVariant DatePiece(const QVariant& v, int (*piece)(const Moment&)) {
    const auto m = ToMoment(v);
    if (!m)
        return {};
    return piece(*m);
}

// Accepts 0 for an exact comparison and 1 for one that ignores case. For Null or another number ok
// is false and the returned mode has no meaning; InStr and Replace then answer Null.
Qt::CaseSensitivity CompareMode(const QVariant& compare, bool* ok) {
    *ok = true;
    const auto mode = ToLong(compare);
    if (!mode || (*mode != 0 && *mode != 1)) {
        *ok = false;
        return Qt::CaseInsensitive;
    }
    return *mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

QVariant RoundDate(const QVariant& v, double (*toWhole)(double)) {
    const auto m = ToMoment(v);
    if (!m)
        return {};
    const auto rounded = MomentFromSerial(toWhole(SerialOf(*m)));
    return rounded ? MakeDate(*rounded) : QVariant();
}

QVariant RoundToWhole(const QVariant& v, double (*toWhole)(double)) {
    if (IsNull(v))
        return {};
    // A date keeps being a date, without its time: Int(Now()) is today.
    if (IsDateType(v))
        return RoundDate(v, toWhole);
    // Date text is kept out of this conversion so that it does not become a bare serial; the next
    // step recognizes it and returns a date, as for real date types.
    const auto n = ToNumber(v, false);
    if (!n) {
        if (IsTextType(v) && ParseDateText(TextOf(v)))
            return RoundDate(v, toWhole);
        return {};
    }
    if (n->isInteger)
        return n->integer;
    return toWhole(n->real);
}

} // namespace

// ===========================================================================

bool IsNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

bool IsNumberType(const QVariant& v)
{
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

// Writes the form that ReadStoredParts reads back, 10 characters at midnight and 19 otherwise. The
// padding keeps years below 1000 at four digits, which also makes the texts sort in date order.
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

double ToDateSerial(const QDate& date, const QTime& time) {
    return SerialOf(Moment{date, time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0});
}

QVariant FromDateSerial(double serial) {
    const auto m = MomentFromSerial(serial);
    return m ? MakeDate(*m) : QVariant();
}

// -- Decisions and Null -------------------------------------------------------

QVariant IIf(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse) {
    // Stays false for Null and for what cannot be read as a number. Text is true when it says
    // true, in either case, or holds a nonzero number: the text 0 is false, -1 is true and yes is
    // false. Both results are already computed when this is called, so it cannot keep one from
    // being evaluated.
    bool truth = false;
    if (!IsNull(condition)) {
        if (condition.typeId() == QMetaType::Bool) {
            truth = condition.toBool();
        } else if (IsTextType(condition)) {
            const QString text = TextOf(condition).trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                truth = true;
            else if (const auto n = ParseNumericText(text))
                truth = !IsZero(*n);
        } else if (const auto n = ToNumber(condition, false)) {
            truth = !IsZero(*n);
        }
    }
    return truth ? whenTrue : whenFalse;
}

QVariant Nz(const QVariant& value) { return IsNull(value) ? QVariant(QStringLiteral("")) : value; }

QVariant Nz(const QVariant& value, const QVariant& valueIfNull) {
    return IsNull(value) ? valueIfNull : value;
}

QVariant IsNullJet(const QVariant& value) { return IsNull(value); }

// -- Formatting ---------------------------------------------------------------

QVariant Format(const QVariant& value) { return CStr(value); }

QVariant Format(const QVariant& value, const QVariant& patternValue) {
    if (IsNull(patternValue))
        return Format(value);
    const QString pattern = CStr(patternValue).toString();
    if (pattern.isEmpty())
        return Format(value);

    const PatternKind kind = KindOfPattern(pattern);
    if (IsNull(value)) {
        // Only a number pattern's fourth section has something to show for Null.
        const QStringList sections = SplitSections(pattern);
        // The section is run with the value 0, so a fourth section holding a quoted word shows
        // that word for Null.
        if (kind != PatternKind::Date && kind != PatternKind::Text && sections.size() >= 4)
            return FormatNumberSection(sections.at(3), Number::FromInteger(0));
        return {};
    }
    // Names must be looked up before patterns: Currency begins with c and Standard with s, which
    // KindOfPattern takes for date fields.
    if (const auto named = NamedFormat(value, pattern))
        return *named;

    switch (kind) {
    case PatternKind::Date:
        if (const auto m = DateForFormat(value))
            return FormatDate(*m, pattern);
        break;
    case PatternKind::Text:
        return FormatText(CStr(value).toString(), SplitSections(pattern).value(0));
    case PatternKind::Number:
    case PatternKind::None:
        // Date text counts as its serial here, so 2021-01-01 in the pattern 0 shows 44197. A
        // pattern without a kind, made of literal text, tries the value as a number first and as a
        // date second.
        if (const auto n = ToNumber(value, true))
            return FormatNumber(*n, SplitSections(pattern));
        if (kind == PatternKind::None)
            if (const auto m = DateForFormat(value))
                return FormatDate(*m, pattern);
        break;
    }
    return CStr(value);
}

// -- Date parts and arithmetic -------------------------------------------------

QVariant Year(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.date.year(); });
}
QVariant Month(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.date.month(); });
}
QVariant Day(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.date.day(); });
}
QVariant Hour(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.secs / 3600; });
}
QVariant Minute(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.secs / 60 % 60; });
}
QVariant Second(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return m.secs % 60; });
}
QVariant Weekday(const QVariant& date) {
    return DatePiece(date, [](const Moment& m) { return WeekdayOf(m.date); });
}

QVariant DatePart(const QVariant& intervalValue, const QVariant& date) {
    const auto interval = ToInterval(intervalValue);
    const auto m = ToMoment(date);
    if (!interval || !m)
        return {};
    const QDate& d = m->date;
    switch (*interval) {
    case Interval::Year: return d.year();
    case Interval::Quarter: return (d.month() - 1) / 3 + 1;
    case Interval::Month: return d.month();
    case Interval::DayOfYear: return d.dayOfYear();
    case Interval::Day: return d.day();
    case Interval::Weekday: return WeekdayOf(d);
    case Interval::Week: {
        // Week 1 is the week (Sunday to Saturday) holding January 1.
        const int jan1 = WeekdayOf(QDate(d.year(), 1, 1));
        // This is the same formula as for ww in FormatDate; change both together, or Format and
        // DatePart will disagree about weeks.
        return (d.dayOfYear() - 1 + jan1 - 1) / 7 + 1;
    }
    case Interval::Hour: return m->secs / 3600;
    case Interval::Minute: return m->secs / 60 % 60;
    case Interval::Second: return m->secs % 60;
    }
    return {};
}

QVariant DateAdd(const QVariant& intervalValue, const QVariant& number, const QVariant& date) {
    const auto interval = ToInterval(intervalValue);
    const auto m = ToMoment(date);
    // The count is a Long, rounded half to even.
    const auto n = ToLong(number);
    if (!interval || !m || !n)
        return {};
    // An interval fills just one of the three. Months are handled apart because their length
    // varies; days and seconds are added on the scale of AbsoluteSecs.
    qint64 months = 0, days = 0, secs = 0;
    switch (*interval) {
    case Interval::Year: months = *n * 12; break;
    case Interval::Quarter: months = *n * 3; break;
    case Interval::Month: months = *n; break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: days = *n; break;
    case Interval::Week: days = *n * 7; break;
    case Interval::Hour: secs = *n * 3600; break;
    case Interval::Minute: secs = *n * 60; break;
    case Interval::Second: secs = *n; break;
    }
    if (months != 0) {
        // The day is kept when the target month has it, else it becomes the
        // month's last day: Jan 31 + 1 month = Feb 28.
        const qint64 total = qint64(m->date.year()) * 12 + (m->date.month() - 1) + months;
        // Months are counted from year 0, so one division gives year and month: November 2021 plus
        // 3 is 24262 + 3 = 24265, which is year 2022, remainder 1, so February.
        const qint64 year = FloorDiv(total, 12);
        const int month = int(FloorMod(total, 12)) + 1;
        if (year < 100 || year > 9999)
            return {};
        const QDate first(int(year), month, 1);
        return MakeDate(Moment{QDate(int(year), month, std::min(m->date.day(), first.daysInMonth())),
                               m->secs});
    }
    // A month interval with a count of 0 also ends here and returns the date unchanged. One hour
    // added to 23:30 on December 31 carries into the next year by itself.
    const auto result = FromAbsoluteSecs(AbsoluteSecs(*m) + days * kSecsPerDay + secs);
    return result ? MakeDate(*result) : QVariant();
}

QVariant DateDiff(const QVariant& intervalValue, const QVariant& date1, const QVariant& date2) {
    const auto interval = ToInterval(intervalValue);
    const auto a = ToMoment(date1);
    const auto b = ToMoment(date2);
    if (!interval || !a || !b)
        return {};
    // Boundaries crossed, except "w" which counts whole weeks.
    const qint64 dayA = a->date.toJulianDay(), dayB = b->date.toJulianDay();
    const qint64 secsA = AbsoluteSecs(*a), secsB = AbsoluteSecs(*b);
    switch (*interval) {
    case Interval::Year:
        return qlonglong(b->date.year() - a->date.year());
    case Interval::Quarter:
        // December 2020 is 2020 * 4 + 3 = 8083 and January 2021 is 8084, so one quarter boundary
        // lies between them.
        return qlonglong((b->date.year() * 4 + (b->date.month() - 1) / 3)
                         - (a->date.year() * 4 + (a->date.month() - 1) / 3));
    case Interval::Month:
        return qlonglong((b->date.year() * 12 + b->date.month()) - (a->date.year() * 12 + a->date.month()));
    case Interval::DayOfYear:
    case Interval::Day:
        return qlonglong(dayB - dayA);
    case Interval::Weekday:
        // Cut toward zero, whatever weekdays the dates fall on: 13 days give 1 and -13 days give
        // -1.
        return qlonglong((dayB - dayA) / 7);
    case Interval::Week:
        // Julian day 0 was a Monday, so weeks starting on Sunday begin where
        // day + 1 is a multiple of seven.
        return qlonglong(FloorDiv(dayB + 1, 7) - FloorDiv(dayA + 1, 7));
    case Interval::Hour:
        // Counts the hour marks passed on the clock: 10:59 to 11:01 gives 1, though only two
        // minutes lie between.
        return qlonglong(FloorDiv(secsB, 3600) - FloorDiv(secsA, 3600));
    case Interval::Minute:
        return qlonglong(FloorDiv(secsB, 60) - FloorDiv(secsA, 60));
    case Interval::Second:
        return qlonglong(secsB - secsA);
    }
    return {};
}

QVariant DateSerial(const QVariant& yearValue, const QVariant& monthValue, const QVariant& dayValue) {
    // The arguments are Integers; out-of-range months and days carry over
    // into the neighbouring months and years.
    const auto year = ToWhole(yearValue, -32768, 32767);
    const auto month = ToWhole(monthValue, -32768, 32767);
    const auto day = ToWhole(dayValue, -32768, 32767);
    if (!year || !month || !day)
        return {};
    // Years 0 to 99 get their century as in date text: 21 is 2021 and 95 is 1995.
    const qint64 fullYear = (*year >= 0 && *year <= 99) ? ExpandYear(int(*year), 2) : *year;
    const qint64 total = fullYear * 12 + (*month - 1);
    const qint64 baseYear = FloorDiv(total, 12);
    // A year below 100 may still pass here, since a large day count can bring the result into
    // range; InRange decides at the end.
    if (baseYear < 1 || baseYear > 9999)
        return {};
    // Starts at the first of the month and adds days, so day 0 is the last day of the month
    // before: 2021, 14, 0 gives February 1, 2022 minus one day, which is January 31, 2022.
    const QDate result = QDate(int(baseYear), int(FloorMod(total, 12)) + 1, 1).addDays(*day - 1);
    if (!InRange(result))
        return {};
    return result;
}

QVariant DateValue(const QVariant& value) {
    const auto m = ToMoment(value);
    return m ? QVariant(m->date) : QVariant();
}

QVariant CDate(const QVariant& value) { return ToDateValue(value); }

// Statements read the system's clock, not the program's settable one: a server
// database answers Now() and Date() from its own clock, and a statement gives
// the same answer on either engine.
QVariant Now() {
    // The clock is read once, so date and time belong to the same instant even around midnight.
    // Milliseconds are dropped.
    const QDateTime now = QDateTime::currentDateTime();
    return MakeDate(Moment{now.date(), now.time().msecsSinceStartOfDay() / 1000});
}

QVariant Date() { return QDate::currentDate(); }

// -- Conversions ----------------------------------------------------------------

QVariant CStr(const QVariant& value) {
    if (IsNull(value))
        return {};
    // Without this step a Bool would reach TextOf and give true or false in lower case.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsDateType(value)) {
        const auto m = ToMoment(value);
        return m ? DateTimeText(*m, PlainDateText) : QString();
    }
    if (IsIntegerType(value) || IsFloatType(value)) {
        if (const auto n = ToNumber(value, false))
            return NumberText(*n);
    }
    return TextOf(value);
}

// Rounds half to even and must fit 16 bits: 2.5 gives 2, 3.5 gives 4, and 40000 gives Null rather
// than an overflow error.
QVariant CInt(const QVariant& value) {
    const auto n = ToWhole(value, -32768, 32767);
    return n ? QVariant(int(*n)) : QVariant();
}

QVariant CLng(const QVariant& value) {
    const auto n = ToLong(value);
    return n ? QVariant(int(*n)) : QVariant();
}

QVariant CDbl(const QVariant& value) {
    const auto n = ToNumber(value, true);
    return n ? QVariant(n->Value()) : QVariant();
}

// Reads as much of the beginning as forms a number and ignores the rest, where CDbl wants the
// whole text: 12 Main St gives 12, and text that begins with no number gives 0.
QVariant Val(const QVariant& textValue) {
    const auto text = TextArg(textValue);
    if (!text)
        return {};
    // Blanks, tabs and line feeds are ignored wherever they are.
    QString s;
    for (const QChar c : *text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s += c;
    const qsizetype n = s.size();
    qsizetype i = 0;
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
        // A bare & means octal, &O the same and &H hexadecimal: &17 gives 15 and &HFF gives 255.
        int radix = 8;
        i = 1;
        if (s.at(1).toUpper() == QLatin1Char('H')) {
            radix = 16;
            i = 2;
        } else if (s.at(1).toUpper() == QLatin1Char('O')) {
            i = 2;
        }
        const qsizetype start = i;
        auto isRadixDigit = [radix](QChar c) {
            const char16_t u = c.toLower().unicode();
            if (u >= u'0' && u <= u'9')
                return u - u'0' < radix;
            return radix == 16 && u >= u'a' && u <= u'f';
        };
        // At most 16 digits, so the value cannot overflow.
        while (i < n && i - start < 16 && isRadixDigit(s.at(i)))
            ++i;
        // With no valid digit the part is empty and the value 0. SignedRadixValue applies the same
        // sign rule as for ParseNumericText, so &HFFFF gives -1 here too.
        const quint64 value = s.mid(start, i - start).toULongLong(nullptr, radix);
        return double(SignedRadixValue(value));
    }
    QString clean;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        clean += s.at(i++);
    bool digits = false;
    auto takeDigits = [&] {
        for (; i < n && s.at(i).isDigit(); ++i) {
            clean += s.at(i);
            digits = true;
        }
    };
    takeDigits();
    if (i < n && s.at(i) == QLatin1Char('.')) {
        clean += s.at(i++);
        takeDigits();
    }
    if (!digits)
        return 0.0;
    // The exponent is kept apart until a digit of it is seen, so 12e and 12eggs still give 12
    // instead of spoiling the conversion.
    if (i + 1 < n && QStringLiteral("eEdD").contains(s.at(i))) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        if (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))
            exponent += s.at(j++);
        const qsizetype firstDigit = j;
        while (j < n && s.at(j).isDigit())
            exponent += s.at(j++);
        if (j > firstDigit)
            clean += exponent;
    }
    const double value = clean.toDouble();
    if (!std::isfinite(value))
        return {};
    return value == 0 ? 0.0 : value;
}

QVariant Str(const QVariant& number) {
    if (IsNull(number))
        return {};
    if (IsDateType(number))
        return CStr(number);
    const auto n = ToNumber(number, false);
    if (!n)
        return {};
    const QString text = NumberText(*n);
    // A number that is not negative gets a blank where the minus would stand, so 5 takes two
    // characters, as -5 does. Joined texts therefore hold blanks, which the month/day/year pattern
    // of ParseDateText allows for.
    return IsNegative(*n) ? text : QLatin1Char(' ') + text;
}

// -- Text -----------------------------------------------------------------------

QVariant Left(const QVariant& text, const QVariant& length) {
    const auto s = TextArg(text);
    const auto n = ToLong(length);
    if (!s || !n || *n < 0)
        return {};
    return s->left(*n);
}

QVariant Right(const QVariant& text, const QVariant& length) {
    const auto s = TextArg(text);
    const auto n = ToLong(length);
    if (!s || !n || *n < 0)
        return {};
    return s->right(*n);
}

QVariant Mid(const QVariant& text, const QVariant& start) {
    const auto s = TextArg(text);
    const auto from = ToLong(start);
    if (!s || !from || *from < 1)
        return {};
    // Positions start at 1. The min() keeps the index within the text, because mid() returns a
    // null string for a position past the end; a start beyond the text thus gives an empty text.
    return s->mid(std::min<qint64>(*from - 1, s->size()));
}

QVariant Mid(const QVariant& text, const QVariant& start, const QVariant& length) {
    const auto s = TextArg(text);
    const auto from = ToLong(start);
    const auto n = ToLong(length);
    if (!s || !from || *from < 1 || !n || *n < 0)
        return {};
    return s->mid(std::min<qint64>(*from - 1, s->size()), *n);
}

QVariant Len(const QVariant& text) {
    const auto s = TextArg(text);
    // Counts UTF-16 units, so a character outside the basic plane counts as two. Numbers are
    // measured in their text form: 12.5 has length 4.
    return s ? QVariant(qlonglong(s->size())) : QVariant();
}

QVariant Trim(const QVariant& text) {
    return TextResult(text, [](const QString& s) {
        // Removes only the space character; tabs and line breaks stay, which QString::trimmed()
        // would take as well. The second loop stops at first, so a text of blanks becomes empty.
        qsizetype first = 0, last = s.size();
        while (first < last && s.at(first) == QLatin1Char(' '))
            ++first;
        while (last > first && s.at(last - 1) == QLatin1Char(' '))
            --last;
        return s.mid(first, last - first);
    });
}

QVariant LTrim(const QVariant& text) {
    return TextResult(text, [](const QString& s) {
        qsizetype first = 0;
        while (first < s.size() && s.at(first) == QLatin1Char(' '))
            ++first;
        return s.mid(first);
    });
}

QVariant RTrim(const QVariant& text) {
    return TextResult(text, [](const QString& s) {
        qsizetype last = s.size();
        while (last > 0 && s.at(last - 1) == QLatin1Char(' '))
            --last;
        return s.left(last);
    });
}

QVariant UCase(const QVariant& text) {
    return TextResult(text, [](const QString& s) { return s.toUpper(); });
}

QVariant LCase(const QVariant& text) {
    return TextResult(text, [](const QString& s) { return s.toLower(); });
}

// Without a compare argument the search ignores case; the last 1 passed here and in the next
// overload says so.
QVariant InStr(const QVariant& text, const QVariant& search) {
    return InStr(QVariant(1), text, search, QVariant(1));
}

QVariant InStr(const QVariant& start, const QVariant& text, const QVariant& search) {
    return InStr(start, text, search, QVariant(1));
}

QVariant InStr(const QVariant& start, const QVariant& text, const QVariant& search,
               const QVariant& compare) {
    const auto from = ToLong(start);
    bool compareOk = false;
    const Qt::CaseSensitivity cs = CompareMode(compare, &compareOk);
    if (!from || *from < 1 || !compareOk)
        return {};
    const auto s = TextArg(text);
    const auto find = TextArg(search);
    if (!s || !find)
        return {};
    // Empty text, or a start past its end, is answered with 0 before the search text is looked at.
    // An empty search text in an empty text therefore gives 0, not the start.
    if (s->isEmpty() || *from > s->size())
        return 0;
    if (find->isEmpty())
        return int(*from);
    // indexOf counts from 0 and gives -1 when nothing is found, so the + 1 yields both the 1-based
    // position and the 0 for no match. The position counts from the beginning of the text, not
    // from the start argument.
    return int(s->indexOf(*find, *from - 1, cs) + 1);
}

QVariant Space(const QVariant& count) {
    const auto n = ToLong(count);
    if (!n || *n < 0 || *n > kMaxBuiltText)
        return {};
    return QString(*n, QLatin1Char(' '));
}

QVariant String(const QVariant& count, const QVariant& character) {
    const auto n = ToLong(count);
    if (!n || *n < 0 || *n > kMaxBuiltText || IsNull(character))
        return {};
    QChar c;
    // Text gives its first character, while a number is taken as a character code: the text 65
    // repeats 6, the number 65 repeats A.
    if (IsTextType(character)) {
        const QString s = TextOf(character);
        if (s.isEmpty())
            return {};
        c = s.at(0);
    } else {
        const auto code = ToLong(character);
        if (!code || *code < 0)
            return {};
        c = QChar(char16_t(*code % 256));
    }
    return QString(*n, c);
}

QVariant Replace(const QVariant& text, const QVariant& find, const QVariant& replacement) {
    return Replace(text, find, replacement, QVariant(1));
}

QVariant Replace(const QVariant& text, const QVariant& find, const QVariant& replacement,
                 const QVariant& start, const QVariant& count, const QVariant& compare) {
    const auto s = TextArg(text);
    const auto from = ToLong(start);
    const auto limit = ToLong(count);
    bool compareOk = false;
    const Qt::CaseSensitivity cs = CompareMode(compare, &compareOk);
    if (!s || !from || *from < 1 || !limit || *limit < -1 || !compareOk)
        return {};
    // Null as the search text counts as empty, so nothing is replaced; Null as the replacement
    // deletes the matches. Null as the text itself has already given Null above.
    const QString what = TextArg(find).value_or(QString());
    const QString with = TextArg(replacement).value_or(QString());
    // The result starts at `start`, as VBA returns it.
    QString rest = s->mid(std::min<qint64>(*from - 1, s->size()));
    if (what.isEmpty() || *limit == 0)
        return rest;
    QString out;
    qsizetype at = 0;
    qint64 made = 0;
    while (*limit < 0 || made < *limit) {
        const qsizetype hit = rest.indexOf(what, at, cs);
        if (hit < 0)
            break;
        out += QStringView(rest).mid(at, hit - at);
        out += with;
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: replacing a with aa turns baa into baaaa and stops.
        at = hit + what.size();
        ++made;
    }
    out += QStringView(rest).mid(at);
    return out;
}

// -- Numbers --------------------------------------------------------------------

QVariant Abs(const QVariant& number) {
    const auto n = ToNumber(number, false);
    if (!n)
        return {};
    // The lowest qint64 has no positive counterpart in that type, so it goes to the double below
    // instead of overflowing.
    if (n->isInteger && n->integer != std::numeric_limits<qint64>::min())
        return qlonglong(n->integer < 0 ? -n->integer : n->integer);
    return std::fabs(n->Value());
}

// Int goes down and Fix goes toward zero: -1.5 gives -2 here and -1 in Fix.
QVariant Int(const QVariant& number) {
    return RoundToWhole(number, [](double d) { return std::floor(d); });
}

QVariant Fix(const QVariant& number) {
    return RoundToWhole(number, [](double d) { return std::trunc(d); });
}

QVariant Round(const QVariant& number) { return Round(number, QVariant(0)); }

QVariant Round(const QVariant& number, const QVariant& digitsValue) {
    const auto n = ToNumber(number, false);
    const auto digits = ToLong(digitsValue);
    if (!n || !digits || *digits < 0)
        return {};
    if (n->isInteger)
        return qlonglong(n->integer);
    if (*digits > 15)
        return n->real;
    // The number is scaled up, rounded half to even and scaled back: 0.125 with 2 digits is 12.5,
    // then 12, then 0.12. Format rounds half away from zero instead and shows 0.13.
    const double scale = std::pow(10.0, double(*digits));
    const double scaled = n->real * scale;
    // A number so large that scaling overflows has no decimals to round and is returned as it is.
    if (!std::isfinite(scaled))
        return n->real;
    const double rounded = RoundHalfEven(scaled) / scale;
    return rounded == 0 ? 0.0 : rounded;
}

QVariant Sgn(const QVariant& number) {
    const auto n = ToNumber(number, false);
    if (!n)
        return {};
    return IsZero(*n) ? 0 : IsNegative(*n) ? -1 : 1;
}

} // namespace platform::vb
