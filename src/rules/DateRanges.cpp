/*
 * Turns a report's date-range code into calendar captions and start and end dates. DateRangePreset
 * lets HasDateRangePreset filter the codes, then builds the period from a caller-supplied today,
 * with the month, year and fiscal-year helpers filling in whole periods. AlignToFamily instead
 * reshapes dates already chosen, using only the code's tens digit for most codes. Nothing is kept
 * between calls; the fiscal year's start comes in through a callback, for which
 * FiscalYearStartFromSettings can serve.
 */
#include "rules/DateRanges.h"

#include "rules/Formatting.h"

namespace reports {

QDate FiscalYearStartFromSettings(platform::Connection& data, const QDate& date)
{
    // The setting arrives as MM/dd/yyyy text, so it is parsed back into a date; text that yields
    // no date falls back to 1 January.
    const QDate start = ParseUsDate(GetFYStartDate(data, date));
    return start.isValid() ? start : QDate(date.year(), 1, 1);
}

QDate EarliestReportDate() { return QDate(1900, 1, 1); }

// QDate's own month and year steps already fall back to the month's last day.
QDate AddMonthsClamped(const QDate& date, int months) { return date.addMonths(months); }

QDate AddYearsClamped(const QDate& date, int years) { return date.addYears(years); }

QDate LastDayOfMonth(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

QString DateRangeWord(int code)
{
    if (code < 0 || code > 49)
        return {};
    static const char* const words[] = {"Date", "Week", "Month", "Year", "Fiscal Year"};
    // The range check above keeps the index within 0 to 4: code 49 gives 4, "Fiscal Year".
    return QString::fromLatin1(words[code / 10]);
}

std::optional<CalendarLabels> DateRangeLabels(int code, int dateUse)
{
    const QString word = DateRangeWord(code);
    switch (dateUse) {
    case UseStart: {
        const QString text = QStringLiteral("Report for ") + word + QStringLiteral(" of:");
        return CalendarLabels{text, text};
    }
    case UseEnd: {
        const QString text = QStringLiteral("Report for ") + word + QStringLiteral(" ending:");
        return CalendarLabels{text, text};
    }
    case UseBoth: return CalendarLabels{QStringLiteral("Begin Report on:"), QStringLiteral("Report on Records Through:")};
    default: return std::nullopt;
    }
}

bool HasDateRangePreset(int code)
{
    if (code == 90)
        return true;
    // Codes 43 to 49 have a word but no preset, and 13 fails on its units digit.
    return code >= 0 && code <= 42 && code % 10 <= 2;
}

namespace {

QDate FirstOfMonth(const QDate& date) { return QDate(date.year(), date.month(), 1); }

ReportPeriod WholeMonth(const QDate& date) { return {FirstOfMonth(date), LastDayOfMonth(date)}; }

ReportPeriod WholeYear(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

ReportPeriod FiscalYear(const QDate& date, const FiscalYearStart& fiscalYearStart)
{
    // An empty callback would throw when called, so it is tested first and the calendar year used
    // instead.
    const QDate first = fiscalYearStart ? fiscalYearStart(date) : QDate(date.year(), 1, 1);
    // The end is the day before the next start: 1 July 2023 gives 30 June 2024.
    return {first, AddYearsClamped(first, 1).addDays(-1)};
}

} // namespace

std::optional<ReportPeriod> DateRangePreset(int code, const QDate& today, const FiscalYearStart& fiscalYearStart)
{
    if (!HasDateRangePreset(code) || !today.isValid())
        return std::nullopt;
    switch (code) {
    case 0: return ReportPeriod{today, today};
    case 1: return ReportPeriod{today.addDays(-1), today.addDays(-1)};
    case 2: return ReportPeriod{today.addDays(1), today.addDays(1)};
    // dayOfWeek is 1 for Monday, so a Wednesday (3) steps back two days and a Sunday (7) six.
    case 10: {
        // Weeks run Monday to Sunday.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return ReportPeriod{monday, monday.addDays(6)};
    }
    // Counted from today, not from a Monday; both end dates belong to the period.
    case 11: return ReportPeriod{today.addDays(-7), today};
    case 12: return ReportPeriod{today.addDays(7), today.addDays(14)};
    case 20: return WholeMonth(today);
    case 21: return WholeMonth(AddMonthsClamped(today, -1));
    case 22: return WholeMonth(AddMonthsClamped(today, 1));
    case 30: return WholeYear(today.year());
    case 31: return WholeYear(AddYearsClamped(today, -1).year());
    case 32: return WholeYear(AddYearsClamped(today, 1).year());
    case 40: return FiscalYear(today, fiscalYearStart);
    case 41: return FiscalYear(AddYearsClamped(today, -1), fiscalYearStart);
    case 42: return FiscalYear(AddYearsClamped(today, 1), fiscalYearStart);
    case 90: return ReportPeriod{EarliestReportDate(), today};
    default: return std::nullopt;
    }
}

ReportPeriod AlignToFamily(int code, int dateUse, const ReportPeriod& current, const QDate& today,
                           const FiscalYearStart& fiscalYearStart)
{
    // Codes 0 and 90 return here whatever the date use, so family 0 below sees only 1 to 9.
    if (code == 0 || code == 90)
        return {EarliestReportDate(), today};
    if (dateUse == UseBoth || code < 0 || code > 49)
        return current;
    ReportPeriod aligned = current;
    // The anchor differs by family: day, week and year follow the current end, month the current
    // start, and fiscal year today alone.
    switch (code / 10) {
    case 0: aligned.start = current.end; break;
    case 1: aligned.start = current.end.addDays(-6); break;
    case 2: aligned = WholeMonth(current.start); break;
    case 3: aligned = WholeYear(current.end.year()); break;
    case 4: aligned = FiscalYear(today, fiscalYearStart); break;
    default: break;
    }
    return aligned;
}

} // namespace reports
