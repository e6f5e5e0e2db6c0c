#include "reports/PrintReportsData.h"

#include "reports/ClientPrintoutQueries.h"
#include "reports/OutcomePrintoutQueries.h"
#include "reports/PlanPrintoutQueries.h"
#include "reports/ReferenceListQueries.h"
#include "state/RecordContext.h"
#include "state/ReportContext.h"

QString ReportSQL(int reportNumber)
{
    switch (reportNumber) {
    case 2: return ReleaseInfoSQL();
    case 3: return StaffListSQL();
    case 8: return ReleasePhotoSQL();
    case 9: return CaseClosureSQL(gCurrentSocSecNo, gServiceID);
    case 10: return ImportErrorsSQL();
    case 11: return IntakeRecordSQL();
    case 12: return PlacementSQL(gCurrentSocSecNo, gServiceID);
    case 13: return DistrictsSQL();
    case 14: return FollowUpSQL(gCurrentSocSecNo, gServiceID, gAuthorizationID);
    case 15: return CounselorsSQL();
    case 16:
    case 17:
    case 19:
    case 20: return PlanPrintoutSQL(reportNumber);
    case 18: return StatusReportSQL(gCurrentSocSecNo, gServiceID);
    case 32:
    case 33: return ExpiredIntakesSQL(reportNumber, gReportDates[0], gReportDates[1]);
    default:
        return {};
    }
}
