/*
 * Implements VB-style value functions over QVariant: conditions, date arithmetic, conversions,
 * text and rounding. An argument that is Null or can't be read generally produces an empty
 * QVariant rather than an error, so a bad value travels through nested calls as Null. Arguments
 * are first turned into an optional text, number, Long or Moment by the helpers here and in
 * detail, then computed on, then wrapped again. Text functions read their text through CStr, so
 * numbers, dates and Booleans work there too. Nothing is kept between calls except a constant
 * table of interval names; Now and Date also depend on the system clock.
 */
#include "platform/data/functions/VbValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform::vb {

using namespace detail;

namespace {

// Shared frame for one-argument text functions: Null stays Null, and anything else reaches
// transform as its CStr text. The parameter is a plain function pointer, so only lambdas without
// captures can be passed.
QVariant TextResult(const QVariant& v, QString (*transform)(const QString&)) {
    if (IsNull(v))
        return {};
    return transform(CStr(v).toString());
}

// Same reading of text as TextResult, for functions with several arguments. An empty optional
// means Null and must stay distinct from an empty text: Len answers Null for the first and 0 for
// the second. A Boolean is read as its word, so Len(True) is 4.
std::optional<QString> TextArg(const QVariant& v) {
    if (IsNull(v))
        return std::nullopt;
    return CStr(v).toString();
}

// The units shared by DatePart, DateAdd and DateDiff. DayOfYear, Day and Weekday differ in
// DatePart but all add plain days in DateAdd.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

std::optional<Interval> ToInterval(const QVariant& v) {
    if (IsNull(v))
        return std::nullopt;
    // Case and surrounding blanks don't matter, but the rest must match a name exactly: " YYYY "
    // is a year, while "yy" or "month" is no interval and makes the caller answer Null.
    const QString key = v.toString().trimmed().toLower();
    // "m" is the month and "n" the minute; "y" is the day of the year, not the year. The list is
    // built once, on first use.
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

// Reads the date once and hands the Moment to piece, so the one-part functions below share the
// same answer of Null for an unreadable date. As in TextResult, piece can't capture.
QVariant DatePiece(const QVariant& v, int (*piece)(const Moment&)) {
    const auto m = ToMoment(v);
    if (!m)
        return {};
    return piece(*m);
}

// Turns the compare argument into a Qt case mode: 0 is case-sensitive, 1 is not. Null, 2 or any
// other value clears ok, and the returned mode is then only a filler, so callers must test ok
// before using it.
Qt::CaseSensitivity CompareMode(const QVariant& compare, bool* ok) {
    *ok = true;
    const auto mode = ToLong(compare);
    if (!mode || (*mode != 0 && *mode != 1)) {
        *ok = false;
        return Qt::CaseInsensitive;
    }
    return *mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Rounds a date through its serial number, in which the time is the fraction of a day, then builds
// a date from the whole serial. If the rounded serial gives no valid moment, the result is Null.
QVariant RoundDate(const QVariant& v, double (*toWhole)(double)) {
    const auto m = ToMoment(v);
    if (!m)
        return {};
    const auto rounded = MomentFromSerial(toWhole(SerialOf(*m)));
    return rounded ? MakeDate(*rounded) : QVariant();
}

// Common body of Int and Fix, which differ only in toWhole. The order of tests matters: real dates
// first, then numbers, and only text that isn't a number is tried as a date.
QVariant RoundToWhole(const QVariant& v, double (*toWhole)(double)) {
    if (IsNull(v))
        return {};
    // A date keeps being a date, without its time: Int(Now()) is today.
    if (IsDateType(v))
        return RoundDate(v, toWhole);
    const auto n = ToNumber(v, false);
    if (!n) {
        // ToNumber gave nothing for this text, yet it may spell a date; it is then rounded as one,
        // and the result is a date rather than a number.
        if (IsTextType(v) && ParseDateText(TextOf(v)))
            return RoundDate(v, toWhole);
        return {};
    }
    // An integer is already whole. Returning it directly also avoids a trip through double, which
    // can't hold every 64-bit value exactly.
    if (n->isInteger)
        return n->integer;
    return toWhole(n->real);
}

} // namespace

// ===========================================================================

// -- Decisions and Null -------------------------------------------------------

QVariant IIf(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse) {
    // Whatever can't be read as a truth value stays false, Null included, so whenFalse is the
    // answer for an unknown condition. Both result values are already computed when this is
    // called; neither is skipped.
    bool truth = false;
    if (!IsNull(condition)) {
        if (condition.typeId() == QMetaType::Bool) {
            truth = condition.toBool();
        } else if (IsTextType(condition)) {
            const QString text = TextOf(condition).trimmed();
            // Text counts as true when it is the word "true" in any case or a number other than
            // zero: "TRUE" and "-1" choose whenTrue, "0" and "yes" choose whenFalse.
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

// Only Null is replaced: zero or False is a value and comes back unchanged, with its own type.
QVariant Nz(const QVariant& value, const QVariant& valueIfNull) {
    return IsNull(value) ? valueIfNull : value;
}

// Answers a Boolean even for Null, unlike the functions that pass Null on.
QVariant IsNullJet(const QVariant& value) { return IsNull(value); }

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
    // secs counts whole seconds since midnight. At 13:05:09 it is 47109, so Hour gives 13, Minute
    // 785 % 60 = 5 and Second 9.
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

// Both arguments are read before either is tested; an unknown interval or an unreadable date gives
// Null.
QVariant DatePart(const QVariant& intervalValue, const QVariant& date) {
    const auto interval = ToInterval(intervalValue);
    const auto m = ToMoment(date);
    if (!interval || !m)
        return {};
    const QDate& d = m->date;
    switch (*interval) {
    case Interval::Year: return d.year();
    // Whole division groups the months by three: August gives 7 / 3 + 1 = 3.
    case Interval::Quarter: return (d.month() - 1) / 3 + 1;
    case Interval::Month: return d.month();
    case Interval::DayOfYear: return d.dayOfYear();
    case Interval::Day: return d.day();
    case Interval::Weekday: return WeekdayOf(d);
    case Interval::Week: {
        // Week 1 is the week (Sunday to Saturday) holding January 1.
        const int jan1 = WeekdayOf(QDate(d.year(), 1, 1));
        // jan1 - 1 is the number of days of week 1 that fall before January 1. If January 1 is a
        // Saturday (7), January 2 gives (2 - 1 + 7 - 1) / 7 + 1 = 2, a new week after a single
        // day.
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
    // Each interval fills just one of these. Months need calendar arithmetic because their length
    // varies; days and seconds can be added as a fixed span.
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
        // Floor division keeps the month within 0 to 11 even for a negative total. One month back
        // from January 2023 is 24276 - 1 = 24275, which splits into year 2022 and month 11 + 1 =
        // 12.
        const qint64 year = FloorDiv(total, 12);
        const int month = int(FloorMod(total, 12)) + 1;
        // Tested before the year is narrowed to int and used in a QDate, so a huge count ends as
        // Null instead of a wrapped year.
        if (year < 100 || year > 9999)
            return {};
        const QDate first(int(year), month, 1);
        return MakeDate(Moment{QDate(int(year), month, std::min(m->date.day(), first.daysInMonth())),
                               m->secs});
    }
    // Going through absolute seconds lets hours, minutes and seconds carry across midnight. A
    // count of zero months also arrives here and adds nothing.
    const auto result = FromAbsoluteSecs(AbsoluteSecs(*m) + days * kSecsPerDay + secs);
    return result ? MakeDate(*result) : QVariant();
}

// Counts from date1 to date2, so the result is negative when date2 is the earlier one. Year,
// quarter and month look only at the calendar fields: December 31 to January 1 is one of each,
// though a single day has passed.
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
        // Quarters are numbered continuously: December 2023 is 2023 * 4 + 3 = 8095 and January
        // 2024 is 8096, a difference of 1.
        return qlonglong((b->date.year() * 4 + (b->date.month() - 1) / 3)
                         - (a->date.year() * 4 + (a->date.month() - 1) / 3));
    case Interval::Month:
        return qlonglong((b->date.year() * 12 + b->date.month()) - (a->date.year() * 12 + a->date.month()));
    case Interval::DayOfYear:
    case Interval::Day:
        return qlonglong(dayB - dayA);
    case Interval::Weekday:
        // C++ division drops the fraction toward zero, so spans of 6 days give 0 in either
        // direction.
        return qlonglong((dayB - dayA) / 7);
    case Interval::Week:
        // Julian day 0 was a Monday, so weeks starting on Sunday begin where
        // day + 1 is a multiple of seven.
        return qlonglong(FloorDiv(dayB + 1, 7) - FloorDiv(dayA + 1, 7));
    case Interval::Hour:
        // Each side is floored before subtracting, which counts hour marks passed rather than full
        // hours: 10:59:59 to 11:00:00 is 1. Subtracting first would give 0.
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
    // Only 0 to 99 are expanded as two-digit years; a negative year or one from 100 up is taken
    // literally.
    const qint64 fullYear = (*year >= 0 && *year <= 99) ? ExpandYear(int(*year), 2) : *year;
    const qint64 total = fullYear * 12 + (*month - 1);
    const qint64 baseYear = FloorDiv(total, 12);
    if (baseYear < 1 || baseYear > 9999)
        return {};
    // Starts at the first of the month and adds the days, so day 0 is the last day of the month
    // before. DateSerial(2024, 14, 0) has total 24301, which is February 2025, and one day back
    // gives January 31, 2025.
    const QDate result = QDate(int(baseYear), int(FloorMod(total, 12)) + 1, 1).addDays(*day - 1);
    // The days can move the date far from baseYear, so the range has to be tested again on the
    // final date.
    if (!InRange(result))
        return {};
    return result;
}

// Returns a plain QDate, so the time part of the value is dropped.
QVariant DateValue(const QVariant& value) {
    const auto m = ToMoment(value);
    return m ? QVariant(m->date) : QVariant();
}

QVariant CDate(const QVariant& value) { return ToDateValue(value); }

// Statements read the system's clock, not the program's settable one: a server
// database answers Now() and Date() from its own clock, and a statement gives
// the same answer on either engine.
QVariant Now() {
    // The clock is read once for both parts. Separate reads of date and time around midnight could
    // pair the old day with the new time. Milliseconds are cut off, not rounded.
    const QDateTime now = QDateTime::currentDateTime();
    return MakeDate(Moment{now.date(), now.time().msecsSinceStartOfDay() / 1000});
}

QVariant Date() { return QDate::currentDate(); }

// -- Conversions ----------------------------------------------------------------

QVariant CStr(const QVariant& value) {
    if (IsNull(value))
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsDateType(value)) {
        const auto m = ToMoment(value);
        return m ? DateTimeText(*m, PlainDateText) : QString();
    }
    // Numbers go through NumberText, as in Str, which keeps the digits of both functions alike;
    // TextOf serves the remaining types.
    if (IsIntegerType(value) || IsFloatType(value)) {
        if (const auto n = ToNumber(value, false))
            return NumberText(*n);
    }
    return TextOf(value);
}

// The bounds are those of a 16-bit Integer; when ToWhole yields no value for them, the answer is
// Null.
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

// Reads the longest number at the start of the text and ignores what follows: "12.5e3 km" gives
// 12500. Text without a leading number gives 0, while Null, or a number too large for a double,
// gives Null.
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
    // A leading & marks hexadecimal (&H) or octal (&O, or & alone): "&HFF" has the digit value 255
    // and "&17" has 15. A sign before the & is not accepted here; such text falls to the decimal
    // part, finds no digit and gives 0.
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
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
        const quint64 value = s.mid(start, i - start).toULongLong(nullptr, radix);
        return double(SignedRadixValue(value));
    }
    QString clean;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        clean += s.at(i++);
    // Set by digits on either side of the point, so "5." and ".5" are both numbers, but a lone
    // sign or point is not.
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
    // Turns negative zero, as from "-0", into plain zero.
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
    // Keeps a place for the sign, so a number that isn't negative starts with a blank. Dates
    // returned above get no such blank.
    return IsNegative(*n) ? text : QLatin1Char(' ') + text;
}

// -- Text -----------------------------------------------------------------------

QVariant Left(const QVariant& text, const QVariant& length) {
    const auto s = TextArg(text);
    const auto n = ToLong(length);
    if (!s || !n || *n < 0)
        return {};
    // A length beyond the text returns all of it; only a negative length is refused with Null.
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
    // Positions count from 1. The cap at the size matters because QString::mid gives a null string
    // for a position past the end, and an empty one at the end itself: Mid("abc", 10) uses
    // position 3.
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
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return s ? QVariant(qlonglong(s->size())) : QVariant();
}

// Removes only the blank character. QString::trimmed would also take tabs and line breaks, which
// stay here, as in LTrim and RTrim.
QVariant Trim(const QVariant& text) {
    return TextResult(text, [](const QString& s) {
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

// Without a start the search begins at 1. The short forms pass compare 1, so they ignore case.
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
    // Tested before the empty search text, so a start past the end gives 0 even when there is
    // nothing to look for.
    if (s->isEmpty() || *from > s->size())
        return 0;
    if (find->isEmpty())
        return int(*from);
    // Converts between positions from 1 and Qt's from 0: InStr(3, "abcabc", "b") searches from
    // index 2, finds index 4 and returns 5. A miss is -1, which becomes 0.
    return int(s->indexOf(*find, *from - 1, cs) + 1);
}

QVariant Space(const QVariant& count) {
    const auto n = ToLong(count);
    // The upper limit is tested before the text is built, so a huge count gives Null instead of a
    // huge allocation.
    if (!n || *n < 0 || *n > kMaxBuiltText)
        return {};
    return QString(*n, QLatin1Char(' '));
}

QVariant String(const QVariant& count, const QVariant& character) {
    const auto n = ToLong(count);
    if (!n || *n < 0 || *n > kMaxBuiltText || IsNull(character))
        return {};
    QChar c;
    // Text supplies its first character; any other type is read as a character code. The text "65"
    // therefore repeats "6", while the number 65 repeats "A".
    if (IsTextType(character)) {
        const QString s = TextOf(character);
        if (s.isEmpty())
            return {};
        c = s.at(0);
    } else {
        const auto code = ToLong(character);
        if (!code || *code < 0)
            return {};
        // Codes wrap at 256: 321 becomes 65, which is "A".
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
    // A limit of -1 means no limit and 0 means no replacement; anything lower is refused.
    if (!s || !from || *from < 1 || !limit || *limit < -1 || !compareOk)
        return {};
    // Null in find or replacement counts as empty text, unlike Null in text, which makes the
    // result Null. An empty find leaves the text as it is; an empty replacement deletes the
    // matches.
    const QString what = TextArg(find).value_or(QString());
    const QString with = TextArg(replacement).value_or(QString());
    // The result starts at `start`, as VBA returns it.
    QString rest = s->mid(std::min<qint64>(*from - 1, s->size()));
    if (what.isEmpty() || *limit == 0)
        return rest;
    QString out;
    qsizetype at = 0;
    qint64 made = 0;
    // Searches rest, never out, so inserted text is not matched again, and matches don't overlap:
    // replacing "aa" by "b" in "aaa" gives "ba".
    while (*limit < 0 || made < *limit) {
        const qsizetype hit = rest.indexOf(what, at, cs);
        if (hit < 0)
            break;
        out += QStringView(rest).mid(at, hit - at);
        out += with;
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
    // The smallest 64-bit integer has no positive counterpart, and negating it would overflow, so
    // that one value is answered as a double.
    if (n->isInteger && n->integer != std::numeric_limits<qint64>::min())
        return qlonglong(n->integer < 0 ? -n->integer : n->integer);
    return std::fabs(n->Value());
}

// Int goes down and Fix goes toward zero, so they differ only below zero: Int(-2.5) is -3,
// Fix(-2.5) is -2.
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
    // A double carries about 15 to 17 significant digits, so the value is returned unrounded. The
    // same happens below when scaling overflows.
    if (*digits > 15)
        return n->real;
    const double scale = std::pow(10.0, double(*digits));
    const double scaled = n->real * scale;
    if (!std::isfinite(scaled))
        return n->real;
    // Halves go to the even neighbour: Round(2.5) is 2, and Round(0.125, 2) scales to 12.5, rounds
    // to 12 and gives 0.12.
    const double rounded = RoundHalfEven(scaled) / scale;
    // A small negative such as -0.4 would round to negative zero; this makes it plain zero.
    return rounded == 0 ? 0.0 : rounded;
}

QVariant Sgn(const QVariant& number) {
    const auto n = ToNumber(number, false);
    if (!n)
        return {};
    // Zero is tested before the sign, so negative zero also gives 0.
    return IsZero(*n) ? 0 : IsNegative(*n) ? -1 : 1;
}

} // namespace platform::vb
