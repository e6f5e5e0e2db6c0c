#include "reports/PrintReportsData.h"

#include "reports/ClientPrintoutQueries.h"
#include "reports/MatrixReportQueries.h"
#include "reports/OutcomePrintoutQueries.h"
#include "reports/PlanPrintoutQueries.h"
#include "state/RecordContext.h"
#include "state/ReportContext.h"
#include "state/SignedInUser.h"

QString ReportSQL(int reportNumber)
{
    switch (reportNumber) {
    case 1: return MyClientsMatrixSQL(gUserID, gReportDates[0], gReportDates[1]);
    case 2: return ReleaseInfoSQL();
    case 3:
        return QStringLiteral("SELECT UserNames.ID, [FirstName]+' '+[LastName] AS FullName, Ext, ")
            + QStringLiteral("EMail, JobTitles.JobTitle AS Title ")
            + QStringLiteral("FROM JobTitles ")
            + QStringLiteral("RIGHT JOIN UserNames ON JobTitles.ID = UserNames.JobTitleID ")
            + QStringLiteral("WHERE UserType > 0 ")
            + QStringLiteral("ORDER BY LastName, FirstName");
    case 4:
    case 5: return ServiceMatrixSQL(gReportDates[0], gReportDates[1]);
    case 8: return ReleasePhotoSQL();
    case 9: return CaseClosureSQL(gCurrentSocSecNo, gServiceID);
    case 11: return IntakeRecordSQL();
    case 12: return PlacementSQL(gCurrentSocSecNo, gServiceID);
    case 14: return FollowUpSQL(gCurrentSocSecNo, gServiceID, gAuthorizationID);
    case 16:
    case 17:
    case 19:
    case 20: return PlanPrintoutSQL(reportNumber);
    case 18: return StatusReportSQL(gCurrentSocSecNo, gServiceID);
    case 31: return PlacementMatrixSQL(gReportDates[0], gReportDates[1]);
    default:
        return {};
    }
}
