#include "reports/common/NotesPeriod.h"

#include "rules/PeriodSql.h"

namespace {

// Up to this many days the period's notes are read by their date.
constexpr qint64 kShortPeriodDays = 62;

} // namespace

bool IsShortNotesPeriod(const QDate& start, const QDate& end)
{
    return start.daysTo(end) < kShortPeriodDays;
}

QString NotesPeriodCondition(const QString& dateColumn, const QDate& start, const QDate& end)
{
    return PeriodCondition(IsShortNotesPeriod(start, end) ? dateColumn : u'+' + dateColumn, start, end);
}
