/*
 * Builds date conditions as text, with both bounds passing through one literal format.
 */
#include "rules/PeriodSql.h"

#include "rules/Formatting.h"

QString DateLiteral(const QDate& date)
{
    return u'#' + UsDateText(date) + u'#';
}

QString OnOrAfterDay(const QString& column, const QDate& day)
{
    return column + QStringLiteral(">=") + DateLiteral(day);
}

QString OnOrBeforeDay(const QString& column, const QDate& day)
{
    // For 01/31/2024 this gives <#02/01/2024#, so 23:59 on the 31st still matches.
    return column + u'<' + DateLiteral(day.addDays(1));
}

QString PeriodCondition(const QString& column, const QDate& start, const QDate& end)
{
    return OnOrAfterDay(column, start) + QStringLiteral(" AND ") + OnOrBeforeDay(column, end);
}
