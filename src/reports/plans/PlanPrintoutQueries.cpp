#include "reports/plans/PlanPrintoutQueries.h"

#include "rules/SqlText.h"

QString PlanPrintoutTable(int reportNumber)
{
    switch (reportNumber) {
    case 16:
        return QStringLiteral("VSPCAST");
    case 17:
        return QStringLiteral("VSPJAR");
    case 19:
        return QStringLiteral("VSPOST");
    case 20:
        return QStringLiteral("VSPEPJDP");
    default:
        return {};
    }
}

QString PlanPrintoutSQL(int reportNumber, const QString& socSecNo, int serviceID)
{
    const QString table = PlanPrintoutTable(reportNumber);
    if (table.isEmpty())
        return {};
    // The client number is handed on as text, so it goes through the quoting
    // routine: a stray apostrophe cannot change the statement.
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM ") + table + QStringLiteral(" ")
        + QStringLiteral("WHERE SocSecNo = ") + QuoteSQL(socSecNo) + QStringLiteral(" ")
        + QStringLiteral("AND ServiceID = ") + QString::number(serviceID);
}
