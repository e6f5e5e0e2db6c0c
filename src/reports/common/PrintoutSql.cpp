/*
 * Returns SQL fragments to splice into longer statements; the client filter ends in a blank so
 * another clause can follow.
 */
#include "reports/common/PrintoutSql.h"

#include "rules/SqlText.h"

QString PersonName(const QString& table, const QString& alias)
{
    return QStringLiteral("Trim([%1].[FirstName] & ' ' & [%1].[LastName]) AS %2").arg(table, alias);
}

QString ClientFilter(const QString& socSecNo)
{
    return QStringLiteral("WHERE INTAKE.SocSecNo = ") + QuoteSQL(socSecNo) + u' ';
}
