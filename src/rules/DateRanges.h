#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace platform { class Connection; }

// The report periods the report menu presets from a catalogue row's date-range
// code. The code's tens digit is its family (0 day, 1 week, 2 month, 3 year,
// 4 fiscal year), its units digit the offset (0 current, 1 previous, 2 next);
// 90 is everything up to today. Every function takes "today" so that a menu
// left open keeps its preset and tests are deterministic.
namespace reports {

// Date use of a report: which calendars it reads.
enum DateUse { UseNone = 0, UseStart = 1, UseEnd = 2, UseBoth = 3 };

struct ReportPeriod {
    QDate start;
    QDate end;
    bool operator==(const ReportPeriod&) const = default;
};

// The first day of the fiscal year that holds a date.
using FiscalYearStart = std::function<QDate(const QDate&)>;
// From FYStartMonth of the data database DATA (GetFYStartDate); January without it.
QDate FiscalYearStartFromSettings(platform::Connection& data, const QDate& date);

// The first date a report without dates receives: 1 January 1900.
QDate EarliestReportDate();

// Month and year steps keep the day when the target month has it and take the
// month's last day otherwise (31 March - 1 month = end of February).
QDate AddMonthsClamped(const QDate& date, int months);
QDate AddYearsClamped(const QDate& date, int years);
QDate LastDayOfMonth(const QDate& date);

// "Date", "Week", "Month", "Year", "Fiscal Year" by the code's family; empty
// for any code outside 0 to 49.
QString DateRangeWord(int code);

// The captions above the two calendars for a date use; nothing for use 0,
// which leaves the labels as they are.
struct CalendarLabels {
    QString start;
    QString end;
};
std::optional<CalendarLabels> DateRangeLabels(int code, int dateUse);

// True for the sixteen codes that preset a period.
bool HasDateRangePreset(int code);
// The preset period of a code; nothing for a code without a preset.
std::optional<ReportPeriod> DateRangePreset(int code, const QDate& today, const FiscalYearStart& fiscalYearStart);

// Aligns the calendars' current dates to the family of the code (the period
// a code without its own preset keeps).
ReportPeriod AlignToFamily(int code, int dateUse, const ReportPeriod& current, const QDate& today,
                           const FiscalYearStart& fiscalYearStart);

} // namespace reports
