#include "reports/PrintReportsData.h"

#include "reports/ClientPrintoutQueries.h"

QString ReportSQL(int reportNumber)
{
    switch (reportNumber) {
    case 2:
        return ReleaseInfoSQL();
    case 8:
        return ReleasePhotoSQL();
    case 11:
        return IntakeRecordSQL();
    case 3:
        return QStringLiteral("SELECT UserNames.ID, [FirstName]+' '+[LastName] AS FullName, Ext, ")
            + QStringLiteral("EMail, JobTitles.JobTitle AS Title ")
            + QStringLiteral("FROM JobTitles ")
            + QStringLiteral("RIGHT JOIN UserNames ON JobTitles.ID = UserNames.JobTitleID ")
            + QStringLiteral("WHERE UserType > 0 ")
            + QStringLiteral("ORDER BY LastName, FirstName");
    default:
        return {};
    }
}
