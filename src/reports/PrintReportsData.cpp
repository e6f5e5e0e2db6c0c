#include "reports/PrintReportsData.h"

#include "reports/PlanPrintoutQueries.h"

QString ReportSQL(int reportNumber)
{
    switch (reportNumber) {
    case 3:
        return QStringLiteral("SELECT UserNames.ID, [FirstName]+' '+[LastName] AS FullName, Ext, ")
            + QStringLiteral("EMail, JobTitles.JobTitle AS Title ")
            + QStringLiteral("FROM JobTitles ")
            + QStringLiteral("RIGHT JOIN UserNames ON JobTitles.ID = UserNames.JobTitleID ")
            + QStringLiteral("WHERE UserType > 0 ")
            + QStringLiteral("ORDER BY LastName, FirstName");
    case 16: case 17: case 19: case 20:
        return PlanPrintoutSQL(reportNumber);
    default:
        return {};
    }
}
