#include "rules/LegacyConverters.h"

#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/Clock.h"
#include "rules/Age.h"
#include "rules/BoxLimits.h"
#include "rules/Formatting.h"
#include "rules/PhoneText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vb = platform::vb;
using platform::Money;

namespace {

constexpr long kOverflow = 6;
// The log's codes of an income amount: read from a text that is no plain
// number, and beyond the range of money (left empty).
constexpr qint16 kAmountReadFromText = 29;
constexpr qint16 kAmountNotKept = 7;

bool IsEmptyValue(const QVariant& value)
{
    return vb::IsNull(value) || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QString TextOf(const QVariant& value) { return vb::IsNull(value) ? QString() : vb::CStr(value).toString(); }

bool IsNumber(const QVariant& value) { return vb::IsNumberType(value) && value.typeId() != QMetaType::Bool; }

// The amount a number or a text of one holds, to its ten-thousandth (half
// to even beyond); beyond the range of money DataError 6.
Money CheckedMoney(const QVariant& amount)
{
    if (const std::optional<Money> money = platform::MoneyFromValue(amount))
        return *money;
    throw platform::DataError(kOverflow, QStringLiteral("Overflow"), QStringLiteral("CurrencyFromText"));
}

// A value read as a date, month before day: a date value as it is, anything
// else by its text.
std::optional<QDate> ReadDate(const QVariant& value)
{
    const QVariant date = vb::ToDateValue(value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime
                                              ? value
                                              : QVariant(TextOf(value)));
    if (vb::IsNull(date))
        return std::nullopt;
    return date.toDate().isValid() ? date.toDate() : date.toDateTime().date();
}

// The month, day and year of a date written with a year of one or two
// digits ("6/15/29", "3-5-25", "5/01/05", "03/05/25 00:00:00"); nothing for
// any other text.
struct ShortYearDate {
    int month = 0;
    int day = 0;
    int year = 0;  // 0 to 99
};
std::optional<ShortYearDate> ReadShortYear(const QString& text)
{
    // A time of day may follow, as a conversion of an Access file writes
    // dates ("03/05/25 00:00:00"); the day alone is kept.
    static const QRegularExpression written(QStringLiteral(
        "^\\s*(\\d{1,2})\\s*([/-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})"
        "(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\s*[AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch match = written.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return ShortYearDate{match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt()};
}

// The date of a short year in the latest century that does not put it after
// NOT-AFTER; nothing when the month and day make no date.
std::optional<QDate> LatestCentury(const ShortYearDate& written, const QDate& notAfter)
{
    for (int century = notAfter.year() / 100 * 100; century >= 1800; century -= 100) {
        const QDate date(century + written.year, written.month, written.day);
        if (!QDate::isValid(century + written.year, written.month, written.day))
            continue;  // 29 February of a common year: an earlier century may have it
        if (date <= notAfter)
            return date;
    }
    return std::nullopt;
}

// TODAY when given, else the clock's day.
QDate DayOf(const QDate& today) { return today.isValid() ? today : platform::Today(); }

// The error row of a wage text that says unknown or minimum, or that fails.
std::pair<qint16, QString> WageError(int recordStage)
{
    if (recordStage == StageCurrentJob)
        return {2, QStringLiteral("Wages")};
    return {3, QStringLiteral("PrevWage")};
}

// The older column of a job's amount, under which a "-" in it is logged.
QString AmountColumn(int recordStage)
{
    return recordStage == StageCurrentJob ? QStringLiteral("EmpAmount") : QStringLiteral("PrevEmpAmount");
}

// The period the letters of a wage text name: the first of H, W, M, Y found.
std::optional<int> PeriodFromLetters(const QString& upperText)
{
    static const std::array<std::pair<QChar, int>, 4> letters{
        {{u'H', RateHour}, {u'W', RateWeek}, {u'M', RateMonth}, {u'Y', RateYear}}};
    for (const auto& [letter, code] : letters)
        if (upperText.contains(letter))
            return code;
    return std::nullopt;
}

// The text to read as a date for a length: "5/1995" becomes "5/01/1995".
QString LengthAsDateText(const QString& length)
{
    if (length.count(u'/') != 1)
        return length;
    QString text = length;
    text.insert(text.indexOf(u'/') + 1, QStringLiteral("01/"));
    return text;
}

// A length counted in calendar months and in days.
struct Span {
    qint64 months = 0;
    qint64 days = 0;
};

// The length as its numbers, each counted in the unit of the word that
// follows it by the word's first letter (Y years, M months, W weeks, D
// days): "1 YEAR 6 MONTHS", "2 yrs, 3 wks", "90 DAYS". A number is rounded
// as a whole count is ("1.5 YRS" counts 2). Nothing when no number is
// followed by a unit; a count beyond a 32-bit number throws.
std::optional<Span> LengthSpan(const QString& length)
{
    static const QRegularExpression counted(QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*([A-Za-z]+)"));
    std::optional<Span> span;
    for (auto it = counted.globalMatch(length); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QChar unit = match.captured(2).at(0).toUpper();
        if (unit != u'Y' && unit != u'M' && unit != u'W' && unit != u'D')
            continue;
        const qint64 count = LongValue(match.captured(1));
        if (!span)
            span = Span{};
        if (unit == u'Y')
            span->months += 12 * count;
        else if (unit == u'M')
            span->months += count;
        else if (unit == u'W')
            span->days += 7 * count;
        else
            span->days += count;
    }
    return span;
}

// The term date counted back by the length; nothing when the length names
// no count of years, months, weeks or days. A count the calendar cannot hold
// throws.
std::optional<QDate> CountedBack(const QString& length, const QDate& termDate)
{
    const std::optional<Span> span = LengthSpan(length);
    if (!span)
        return std::nullopt;
    constexpr qint64 kCalendarMonths = 12 * 10000;
    if (span->months > kCalendarMonths)
        throw platform::DataError(kOverflow, QStringLiteral("Overflow"), QStringLiteral("CalcStartDate"));
    const QDate back = termDate.addMonths(-int(span->months)).addDays(-span->days);
    if (!back.isValid() || back.year() < 100 || back.year() > 9999)
        throw platform::DataError(kOverflow, QStringLiteral("Overflow"), QStringLiteral("CalcStartDate"));
    return back;
}

// Whether a capital K right after the number a wage text is read by (blanks
// between allowed) stands for thousands: "12.5K", "12 K/YR"; the K of a word
// ("WK", "UNKNOWN") does not. The number is read up to the first "-".
bool ThousandsMark(const QString& wage)
{
    const qsizetype dash = wage.indexOf(u'-');
    const QString read = dash < 0 ? wage : wage.left(dash);
    for (qsizetype at = read.indexOf(u'K'); at >= 0; at = read.indexOf(u'K', at + 1)) {
        qsizetype before = at - 1;
        while (before >= 0 && read.at(before) == u' ')
            --before;
        if (before >= 0 && (read.at(before).isDigit() || read.at(before) == u'.'))
            return true;
    }
    return false;
}

// The digits and points of TEXT up to its first "-", read as a number (0
// when there are none; a second point ends it, so "1.2.3" reads 1.2); MINUS
// tells whether a "-" ended the reading.
Money DigitsUpToMinus(const QString& text, bool* minus)
{
    *minus = false;
    QString kept;
    for (const QChar c : text) {
        if (c == u'-') {
            *minus = true;
            break;
        }
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    const qsizetype firstPoint = kept.indexOf(u'.');
    if (firstPoint >= 0) {
        const qsizetype secondPoint = kept.indexOf(u'.', firstPoint + 1);
        if (secondPoint > 0)
            kept.truncate(secondPoint);
    }
    if (kept.isEmpty() || kept == QLatin1String("."))
        return {};
    return CheckedMoney(kept);
}

} // namespace

bool IsYesFlag(const QVariant& value)
{
    if (vb::IsNull(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = TextOf(value);
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0).toUpper();
    return first == u'Y' || first == u'X';
}

int ConvertBrailleCode(const QVariant& value, const ImportErrorLog& log)
{
    if (vb::IsNull(value))
        return 0;
    // The shipped Braille rows: 1 None, 2 Learning, 3 Grade 1 (Uncontracted),
    // 4 Grade 2 (Contracted), 5 Nemeth Code. The older levels "Y-1" to "Y-4"
    // rise one row each from Learning.
    static const std::array<std::pair<const char*, int>, 12> levels{{{"N", 1},
                                                                      {"NO", 1},
                                                                      {"Y", 2},
                                                                      {"Y1", 2},
                                                                      {"Y-1", 2},
                                                                      {"Y/2", 3},
                                                                      {"Y1-2", 3},
                                                                      {"Y-2", 3},
                                                                      {"Y-2-3", 3},
                                                                      {"Y-3", 4},
                                                                      {"Y-4", 5},
                                                                      {"Y40", 5}}};
    const QString upper = TextOf(value).toUpper();
    for (const auto& [text, code] : levels)
        if (upper == QLatin1String(text))
            return code;
    log(13, QStringLiteral("Braille"), value);
    return 0;
}

int WagePeriodCode(const QVariant& amount)
{
    const QVariant number = IsNumber(amount) ? amount : vb::CDbl(TextOf(amount));
    if (vb::IsNull(number))
        return RateNone;
    const double value = number.toDouble();
    if (value >= 10000)
        return RateYear;
    if (value >= 1032)
        return RateMonth;
    if (value >= 240)
        return RateWeek;
    if (value >= 1 && value < 100)
        return RateHour;
    return RateNone;
}

Money CurrencyFromText(const QVariant& value, const ImportErrorLog& log, const QString& field)
{
    if (vb::IsNull(value))
        return {};
    if (IsNumber(value) && value.toDouble() >= 0)
        return CheckedMoney(value);
    bool minus = false;
    const Money read = DigitsUpToMinus(TextOf(value), &minus);
    if (minus)
        log(3, field, value);
    return read;
}

OlderAmount ReadOlderAmount(const QVariant& value)
{
    OlderAmount amount;
    if (vb::IsNull(value))
        return amount;
    if (IsNumber(value) && value.toDouble() >= 0) {
        amount.value = CheckedMoney(value);
        return amount;
    }
    const QString text = TextOf(value);
    static const QRegularExpression plain(QStringLiteral("^\\s*\\$?\\s*(\\d[\\d,]*)?(\\.\\d*)?\\s*$"));
    amount.plain = plain.match(text).hasMatch();
    const Money read = DigitsUpToMinus(text, &amount.minus);
    amount.thousands = ThousandsMark(text);
    amount.value = read;
    if (amount.thousands) {
        const std::optional<Money> thousands = platform::MoneyScaled(read, 1000, 1);
        if (!thousands)
            throw platform::DataError(kOverflow, QStringLiteral("Overflow"), QStringLiteral("CurrencyFromText"));
        amount.value = *thousands;
    }
    return amount;
}

QVariant IncomeAmount(const QVariant& value, const QString& field, const ImportErrorLog& log)
{
    if (IsEmptyValue(value))
        return {};
    try {
        const OlderAmount amount = ReadOlderAmount(value);
        if (!amount.plain)
            log(kAmountReadFromText, field, value);
        return platform::MoneyStorageText(amount.value);
    } catch (const platform::DataError&) {
        log(kAmountNotKept, field, value);
        return {};
    }
}

SalaryResult SetSalary(const QVariant& amount, const QVariant& wageText, int recordStage, int salaryRate,
                       const ImportErrorLog& log)
{
    SalaryResult result{Money(), salaryRate};
    const QString wage = TextOf(wageText);
    try {
        const QVariant givenAmount = IsEmptyValue(amount) ? QVariant(0) : amount;
        const OlderAmount readAmount = ReadOlderAmount(givenAmount);
        if (readAmount.minus)
            log(3, AmountColumn(recordStage), givenAmount);
        const Money amountValue = readAmount.value;
        // An amount in thousands ("12K") is in the band of what it reads as.
        result.salaryRate =
            WagePeriodCode(readAmount.thousands ? QVariant(platform::MoneyStorageText(amountValue)) : givenAmount);
        if (!wage.isEmpty()) {
            const QString upper = wage.toUpper();
            if (const auto period = PeriodFromLetters(upper))
                result.salaryRate = *period;
            if (upper.contains(QLatin1String("UNKNO")) || upper.contains(QLatin1String("MIN"))) {
                const auto [code, field] = WageError(recordStage);
                log(code, field, wage);
                result.salaryRate = RateNone;
            }
        }
        const OlderAmount readWage = ReadOlderAmount(wage);
        if (readWage.minus)
            log(3, WageError(recordStage).second, wage);
        const Money wageValue = readWage.value;
        if (wageValue == Money() || (amountValue != Money() && wageValue <= amountValue)) {
            result.salary = amountValue;
        } else {
            result.salary = wageValue;
            result.salaryRate = WagePeriodCode(platform::MoneyStorageText(wageValue));
        }
    } catch (const platform::DataError&) {
        const auto [code, field] = WageError(recordStage);
        log(code, field, wage);
        result.salary = Money();
    }
    return result;
}

std::optional<QDate> ReadPastDate(const QVariant& value, bool* shortYear, const QDate& givenToday)
{
    const QDate today = DayOf(givenToday);
    const bool isDate = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    const std::optional<ShortYearDate> written = isDate ? std::nullopt : ReadShortYear(TextOf(value));
    if (shortYear)
        *shortYear = written.has_value();
    const std::optional<QDate> date = written ? LatestCentury(*written, today) : ReadDate(value);
    if (!date || *date > today)
        return std::nullopt;
    return date;
}

QVariant PastDateValue(const QVariant& value, const QString& field, const ImportErrorLog& log, const QDate& today)
{
    bool shortYear = false;
    const std::optional<QDate> date = ReadPastDate(value, &shortYear, today);
    if (!shortYear || !date)
        return value;
    log(22, field, value);
    return *date;
}

QVariant BirthDate(const QVariant& value, const ImportErrorLog& log, const QDate& givenToday)
{
    if (IsEmptyValue(value))
        return value;
    const QDate today = DayOf(givenToday);
    const bool isDate = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    if (const std::optional<ShortYearDate> written = isDate ? std::nullopt : ReadShortYear(TextOf(value))) {
        // Clients are of an age to work: the latest century giving at least 14.
        const std::optional<QDate> date = LatestCentury(*written, today.addYears(-14));
        if (!date)
            return value;
        const int age = AgeOn(*date, today);
        if (age < 18 || age > 89)
            log(22, QStringLiteral("Birthdate"), value);
        return *date;
    }
    const std::optional<QDate> date = ReadDate(value);
    if (!date)
        return value;
    if (*date > today) {
        log(23, QStringLiteral("Birthdate"), value);
        return QVariant(QMetaType(QMetaType::QDate));
    }
    return *date;
}

QVariant PhoneFromOlder(const QVariant& value, const QString& field, const ImportErrorLog& log)
{
    if (vb::IsNull(value) || IsNumber(value))
        return value;
    const QString text = TextOf(value);
    const PhoneText kind = CheckPhoneText(text);
    if (kind == PhoneText::Empty)
        return value;
    // The digits up to an extension's letters.
    QString digits;
    qsizetype at = 0;
    for (; kind != PhoneText::NoNumber && at < text.size() && !text.at(at).isLetter(); ++at)
        if (text.at(at).isDigit())
            digits += text.at(at);
    if (digits.size() == 11 && digits.startsWith(u'1')) {
        log(27, field, value);
        digits.remove(0, 1);
    }
    if (digits.size() != 10 && digits.size() != 7) {
        // Kept for someone to correct: stored as digits it would be another number.
        log(28, field, value);
        return value;
    }
    if (kind == PhoneText::Extension)
        log(24, field, value);
    return digits;
}

namespace {

bool CutsWords(QChar c) { return c.isSpace() || c == u'-' || c == u',' || c == u'/'; }

// Whether the blanks, dashes or points from FROM to TO (left out) join two
// groups of one number ("916 555 1234", "555-0199"): no place to cut.
bool InsideNumber(const QString& text, qsizetype from, qsizetype to)
{
    if (from == 0 || to >= text.size() || !text.at(from - 1).isDigit() || !text.at(to).isDigit())
        return false;
    for (qsizetype at = from; at < to; ++at)
        if (text.at(at) != u' ' && text.at(at) != u'-' && text.at(at) != u'.')
            return false;
    return true;
}

} // namespace

QString TextCutToWidth(const QString& text, int width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    // The last cut within the width that falls between words: the blanks,
    // dashes, commas and slashes there are left out with what follows.
    for (qsizetype at = width; at > 0; --at) {
        if (!CutsWords(text.at(at)) && !CutsWords(text.at(at - 1)))
            continue;
        qsizetype from = at;
        while (from > 0 && CutsWords(text.at(from - 1)))
            --from;
        qsizetype to = at;
        while (to < text.size() && CutsWords(text.at(to)))
            ++to;
        if (from > 0 && !InsideNumber(text, from, to))
            return text.left(from);
        at = from;  // the loop steps on before the blanks
    }
    return text.left(width);
}

std::optional<int> YearFromOlder(const QVariant& value, const QString& field, const ImportErrorLog& log,
                                 const QDate& givenToday)
{
    if (IsEmptyValue(value))
        return std::nullopt;
    const QString text = TextOf(value).trimmed();
    static const QRegularExpression shortYear(QStringLiteral("^'?(\\d{1,2})$"));
    const QRegularExpressionMatch match = shortYear.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int thisYear = DayOf(givenToday).year();
    int year = thisYear / 100 * 100 + match.captured(1).toInt();
    if (year > thisYear)
        year -= 100;
    log(22, field, value);
    return year;
}

QDate UnknownLastDay() { return EarliestBoxDate(); }

QDate SetTermDate(const QVariant& value, const ImportErrorLog& log, const QDate& givenToday)
{
    auto unknown = [&] {
        log(4, QStringLiteral("PrevLastDate"), value);
        return QDate();
    };
    if (IsEmptyValue(value))
        return unknown();
    const QDate today = DayOf(givenToday);
    if (const auto date = ReadPastDate(value, nullptr, today); date && date->year() > 1960)
        return *date;
    const QString text = TextOf(value);
    if (text.toUpper().contains(QLatin1String("UNKNO")))
        return unknown();
    // A bare year is the first of January of that year.
    if (text.contains(u'/') || text.contains(u'-'))
        return unknown();
    bool shortYear = false;
    const auto date = ReadPastDate(QStringLiteral("01/01/") + text, &shortYear, today);
    if (date && (!shortYear || date->year() > 1960))
        return *date;
    return unknown();
}

QDate CalcStartDate(const QVariant& length, const QDate& termDate, const ImportErrorLog& log, const QDate& today)
{
    const QString text = TextOf(length);
    const QString upper = text.toUpper();
    if (IsEmptyValue(length) || upper.contains(QLatin1String("UNKNO")) || upper.contains(QLatin1String("N/A")))
        return {};

    const auto typedDate = ReadPastDate(LengthAsDateText(text), nullptr, DayOf(today));
    if (typedDate && typedDate->year() > 1960)
        return *typedDate;

    std::optional<QDate> candidate;
    try {
        // A length is counted back from a last day that is known; from none
        // it gives no day, quietly when it reads as a length.
        if (!termDate.isValid() && LengthSpan(text))
            return {};
        candidate = termDate.isValid() ? CountedBack(text, termDate) : std::nullopt;
    } catch (const platform::DataError&) {
        log(5, QStringLiteral("PrevEmpLong"), length);
        return {};
    }
    if (!candidate) {
        log(5, QStringLiteral("PrevEmpLong"), length);
        candidate = typedDate;
    }
    if (candidate && candidate->year() > 1950)
        return *candidate;
    return {};
}
