/*
 * Maps a report number to the query function that builds its SQL and passes on just the request
 * fields that query needs. It keeps no state and opens no database, so the same request goes to
 * the same function each time.
 */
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

QString ReportSQL(const ReportRequest& request)
{
    const ReportRequest& r = request;
    const int reportNumber = r.number;
    switch (reportNumber) {
    case 1: return MyClientsMatrixSQL(r.userID, r.start, r.end);
    case 2: return ReleaseInfoSQL(r.socSecNo);
    case 3: return StaffListSQL();
    case 4:
    case 5: return ServiceMatrixSQL(r.start, r.end);
    // Report 6 takes its client and sequence from the request's current note, not from r.socSecNo,
    // and passes empty dates.
    case 6: return CaseNotesSQL(6, r.note.socSecNo, r.note.sequence, r.userID, {}, {});
    case 7:
    case 26:
    // These three pass sequence 0 and the period, and hand on the number so that the query can
    // tell them apart.
    case 28: return CaseNotesSQL(reportNumber, r.socSecNo, 0, r.userID, r.start, r.end);
    case 8: return ReleasePhotoSQL(r.socSecNo);
    case 9: return CaseClosureSQL(r.socSecNo, r.serviceID);
    case 10: return ImportErrorsSQL();
    case 11: return IntakeRecordSQL(r.socSecNo);
    case 12: return PlacementSQL(r.socSecNo, r.serviceID);
    case 13: return DistrictsSQL();
    case 14: return FollowUpSQL(r.socSecNo, r.serviceID, r.authorizationID);
    case 15: return CounselorsSQL();
    case 16:
    case 17:
    case 19:
    case 20: return PlanPrintoutSQL(reportNumber, r.socSecNo, r.serviceID);
    case 18: return StatusReportSQL(r.socSecNo, r.serviceID, r.note.sequence);
    case 22: return DisabilitiesSQL(r.start, r.end);
    case 23: return EmploymentSQL(r.start, r.end);
    case 24:
    // The request's serviceID tells the two contract reports apart; the report number is not
    // passed on.
    case 25: return ContractReportSQL(r.serviceID, r.start, r.end);
    case 27: return CaseNotesAllSQL(r.start, r.end);
    case 30: return StatusReportAllSQL(r.start, r.end);
    case 31: return PlacementMatrixSQL(r.start, r.end);
    case 32:
    case 33: return ExpiredIntakesSQL(reportNumber, r.start, r.end);
    case 34:
    case 35: return PlaceRetainSQL(reportNumber, r.start, r.end);
    default:
        // Reports 21 and 29 have no case and end here, as does a number outside 1 to 35.
        return {};
    }
}
