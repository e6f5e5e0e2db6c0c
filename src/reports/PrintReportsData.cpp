#include "reports/PrintReportsData.h"

#include "reports/CaseNoteReportQueries.h"
#include "reports/ClientPrintoutQueries.h"
#include "reports/ContractReportQueries.h"
#include "reports/MatrixReportQueries.h"
#include "reports/OutcomePrintoutQueries.h"
#include "reports/PlaceRetainQueries.h"
#include "reports/PlanPrintoutQueries.h"
#include "reports/ReferenceListQueries.h"
#include "reports/StatisticsReportQueries.h"
#include "state/RecordContext.h"
#include "state/ReportContext.h"
#include "state/SignedInUser.h"

QString ReportSQL(int reportNumber)
{
    switch (reportNumber) {
    case 1: return MyClientsMatrixSQL(gUserID, gReportDates[0], gReportDates[1]);
    case 2: return ReleaseInfoSQL();
    case 3: return StaffListSQL();
    case 4:
    case 5: return ServiceMatrixSQL(gReportDates[0], gReportDates[1]);
    case 6: return CaseNotesSQL(6, gCaseNoteSocSecNo, gCaseNoteSequence, gUserID, {}, {});
    case 7:
    case 26:
    case 28: return CaseNotesSQL(reportNumber, gCurrentSocSecNo, 0, gUserID, gReportDates[0], gReportDates[1]);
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
    case 22: return DisabilitiesSQL(gReportDates[0], gReportDates[1]);
    case 23: return EmploymentSQL(gReportDates[0], gReportDates[1]);
    case 24:
    case 25: return ContractReportSQL(ContractServiceOf(reportNumber), gReportDates[0], gReportDates[1]);
    case 27: return CaseNotesAllSQL(gReportDates[0], gReportDates[1]);
    case 30: return StatusReportAllSQL(gReportDates[0], gReportDates[1]);
    case 31: return PlacementMatrixSQL(gReportDates[0], gReportDates[1]);
    case 32:
    case 33: return ExpiredIntakesSQL(reportNumber, gReportDates[0], gReportDates[1]);
    case 34:
    case 35: return PlaceRetainSQL(reportNumber, gReportDates[0], gReportDates[1]);
    default:
        return {};
    }
}
