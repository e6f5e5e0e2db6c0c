#include "reports/plans/PlanPrintoutQueries.h"

#include "rules/SqlText.h"

QString PlanPrintoutSQL(const QString& table, const QString& socSecNo, int serviceID)
{
    // The client number is handed on as text, so it goes through the quoting
    // routine: a stray apostrophe cannot change the statement.
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM ") + table + QStringLiteral(" ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + QStringLiteral(" ")
        + QStringLiteral("AND ServiceID = ") + QString::number(serviceID);
}
