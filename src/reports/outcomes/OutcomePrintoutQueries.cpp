/*
 * Builds the SELECT texts of the client outcome printouts; nothing is run here. The single-client
 * statements share one pattern: a join that starts from Intake, ClientFilter for the client
 * number, then conditions on plan, authorization or sequence, and an order by date. ClientFilter
 * has to supply the WHERE and end in a blank, because the text after it goes straight on with AND
 * or ORDER BY. The period statement starts from the status reports instead and filters by entry
 * date. Numbers enter the text through ReportNumberText, and names are put together by PersonName.
 */
#include "reports/outcomes/OutcomePrintoutQueries.h"

#include "reports/common/PrintoutSql.h"
#include "reports/common/ReportNumberText.h"
#include "rules/PeriodSql.h"
#include "rules/PlanCounselorSql.h"

namespace {

// The counselor of an authorization with the counselor's office.
const QString kCounselorWithOffice = QStringLiteral(
    "(DRCounselors LEFT JOIN Districts "
    "ON (DRCounselors.BranchNo = Districts.BranchNo) "
    "AND (DRCounselors.DistNo = Districts.DistNo)) ");

} // namespace

// Starts from INTAKE, so the client's name is there even without a closure, while the columns of
// CaseClosures, its SocSecNo included, are then Null. A client number that is not in INTAKE gives
// no row at all.
QString CaseClosureSQL(const QString& socSecNo, int serviceID)
{
    // The plan is a condition of the join, so a client without a closure of
    // that plan still gives the one row that prints as a blank form.
    QString on = QStringLiteral("ON (INTAKE.SocSecNo = CaseClosures.SocSecNo) ");
    // Plan 3 adds "AND (CaseClosures.ServiceID =3)" to the join; with 0 or less the join takes the
    // client's closures of every plan.
    if (serviceID > 0)
        on += QStringLiteral("AND (CaseClosures.ServiceID =") + ReportNumberText(serviceID) + QStringLiteral(") ");
    // The counselor is the chosen plan's: the closure's own plan, or on the
    // blank form the plan chosen (none when no plan is).
    const QString plan = serviceID > 0 ? ReportNumberText(serviceID) : QStringLiteral("CaseClosures.ServiceID");
    // TOP 1 works together with the descending CloseDate at the end; without that order the row
    // kept would be an arbitrary closure, not the newest.
    return QStringLiteral("SELECT TOP 1 CaseClosures.SocSecNo, CloseDate, ClosureReason, ")
        + QStringLiteral("ClientNotificationDate, CounselorNotificationDate, ")
        + QStringLiteral("CaseClosures.EntryDate, CaseClosures.EnteredBy, ")
        + QStringLiteral("ServiceID, ") + PersonName(QStringLiteral("Intake"), QStringLiteral("FullName")) + QStringLiteral(", ")
        + PlanCounselorNameSQL(QStringLiteral("INTAKE.SocSecNo"), plan) + QStringLiteral(" AS CounselorName ")
        + QStringLiteral("FROM INTAKE LEFT JOIN CaseClosures ") + on
        + ClientFilter(socSecNo)
        + QStringLiteral("ORDER BY CloseDate DESC");
}

// The inner join to Placements means that a client without a placement of the plan gives no row,
// unlike the closure statement with its blank form. The plan condition is not optional either: a
// serviceID of 0 selects only placements stored with plan 0.
QString PlacementSQL(const QString& socSecNo, int serviceID)
{
    // The authorization must match on ID and on client, so an ID that belongs to another client
    // brings in no document number or counselor. Income is joined by client alone, so there is one
    // row per placement only while the client has at most one Income row. The joins are nested by
    // parentheses: another join needs one more opening parenthesis after FROM.
    return QStringLiteral("SELECT Intake.SocSecNo, Placements.ServiceID, ")
        + PersonName(QStringLiteral("Intake"), QStringLiteral("ClientName")) + QStringLiteral(", ")
        + QStringLiteral("Intake.FirstDate, Placements.DRReferral, ")
        + QStringLiteral("DRCounselors.CounselorName, Districts.DistName, StateAuthorization.DocNo, ")
        + QStringLiteral("Employers.EmployerName, Placements.HowJobFound, ")
        + QStringLiteral("Employers.EmployerAddress, Employers.EmployerCity, Employers.EmployerState, Employers.EmployerZIP, ")
        + QStringLiteral("Employers.EmployerPhone, Employers.JobTitle, Employers.HireDate, ")
        + QStringLiteral("Employers.SupervisorName, Employers.DaysPerWeek, ")
        + QStringLiteral("Employers.HoursPerDay, Employers.Salary, Employers.SalaryRate, ")
        + QStringLiteral("Employers.Benefits, Income.SSDI, Income.SSI, ")
        + QStringLiteral("Income.Other AS OtherAmt, Intake.DisabilityDescription ")
        + QStringLiteral("FROM ((((Intake INNER JOIN Placements ON Intake.SocSecNo = Placements.SocSecNo) ")
        + QStringLiteral("LEFT JOIN Employers ON Placements.EmployerID = Employers.EmployerID) ")
        + QStringLiteral("LEFT JOIN StateAuthorization ON (Placements.AuthorizationID = StateAuthorization.ID) ")
        + QStringLiteral("AND (Placements.SocSecNo = StateAuthorization.SocSecNo)) ")
        + QStringLiteral("LEFT JOIN ") + kCounselorWithOffice
        + QStringLiteral("ON StateAuthorization.DRcounselorID = DRCounselors.DRCounselorID) ")
        + QStringLiteral("LEFT JOIN Income ON Intake.SocSecNo = Income.SocSecNo ")
        + ClientFilter(socSecNo)
        + QStringLiteral("AND Placements.ServiceID=") + ReportNumberText(serviceID) + u' '
        + QStringLiteral("ORDER BY Placements.EntryDate");
}

// Gives no row when the client has no follow-up that fits both plan and authorization. The
// authorization is joined from the left, so follow-ups without one still come out, with counselor,
// district and DocNo empty.
QString FollowUpSQL(const QString& socSecNo, int serviceID, long authorizationID)
{
    // An ID of 57 gives "AND Followup.AuthorizationID=57", while 0 or -1 asks for follow-ups
    // without an authorization. Null needs its own test, since a comparison with Null is never
    // true. The parentheses keep the OR inside the client and plan conditions; without them,
    // follow-ups of other clients would come in.
    const QString authorization = authorizationID > 0
        ? QStringLiteral("AND Followup.AuthorizationID=") + ReportNumberText(authorizationID) + u' '
        : QStringLiteral("AND (Followup.AuthorizationID Is Null OR Followup.AuthorizationID <= 0) ");
    return QStringLiteral("SELECT Intake.SocSecNo, ")
        + PersonName(QStringLiteral("Intake"), QStringLiteral("ClientName")) + QStringLiteral(", ")
        + QStringLiteral("DRCounselors.CounselorName, Districts.DistName, ")
        + QStringLiteral("Followup.EntryDate, Followup.EnteredBy, Followup.Date30Day, ")
        + QStringLiteral("Followup.Date60Day, Followup.Date90Day, Followup.ServiceID, ")
        + QStringLiteral("Followup.IsCaseClosure, Followup.CaseClosureExplain, ")
        + QStringLiteral("Followup.DRCounselorNotified, Followup.DRCounselorNotifyDate, ")
        + QStringLiteral("Followup.FollowUpServices, StateAuthorization.DocNo ")
        + QStringLiteral("FROM ((Intake INNER JOIN Followup ON Intake.SocSecNo = Followup.SocSecNo) ")
        + QStringLiteral("LEFT JOIN StateAuthorization ON (Followup.AuthorizationID = StateAuthorization.ID) ")
        + QStringLiteral("AND (Followup.SocSecNo = StateAuthorization.SocSecNo)) ")
        + QStringLiteral("LEFT JOIN ") + kCounselorWithOffice
        + QStringLiteral("ON StateAuthorization.DRcounselorID = DRCounselors.DRCounselorID ")
        + ClientFilter(socSecNo)
        + QStringLiteral("AND Followup.ServiceID=") + ReportNumberText(serviceID) + u' '
        + authorization
        + QStringLiteral("ORDER BY Followup.EntryDate");
}

// Sequence 12 narrows the result to that one report; 0 or less leaves the condition out and
// returns the plan's reports in order of entry.
QString StatusReportSQL(const QString& socSecNo, int serviceID, long sequence)
{
    auto orNone = [](const QString& column, const QString& alias) {
        return QStringLiteral("IIf(StateAuthorization.ID Is Null, '<none>', %1) AS %2").arg(column, alias);
    };
    // Columns written without a table name, such as IncompleteReason or DateCurrSrv, work only
    // while a single joined table has a column of that name; adding a table may mean qualifying
    // them.
    return QStringLiteral("SELECT StatusReport.ServiceID, ")
        + orNone(QStringLiteral("Districts.DistName"), QStringLiteral("DistName")) + QStringLiteral(", ")
        + orNone(QStringLiteral("DRCounselors.CounselorName"), QStringLiteral("CounselorName")) + QStringLiteral(", ")
        + PersonName(QStringLiteral("Intake"), QStringLiteral("ClientName")) + QStringLiteral(", ")
        + orNone(QStringLiteral("StateAuthorization.DocNo"), QStringLiteral("DocNo")) + QStringLiteral(", ")
        + QStringLiteral("ServicePlans.ServiceDescription, ")
        + QStringLiteral("StateAuthorization.CSCSvcStartDate, StateAuthorization.CSCSvcEndDate, ")
        + QStringLiteral("IncompleteReason, ServicesInProgress, ")
        + QStringLiteral("WrittenEvaluationDate, StatusReport.EntryDate, ")
        + QStringLiteral("DateCurrSrv, StatusReport.EnteredBy ")
        + QStringLiteral("FROM (((Intake INNER JOIN StatusReport ON Intake.SocSecNo = StatusReport.SocSecNo) ")
        + QStringLiteral("LEFT JOIN StateAuthorization ON (StatusReport.AuthorizationID = StateAuthorization.ID) ")
        + QStringLiteral("AND (StatusReport.SocSecNo = StateAuthorization.SocSecNo)) ")
        + QStringLiteral("LEFT JOIN ") + kCounselorWithOffice
        + QStringLiteral("ON StateAuthorization.DRcounselorID = DRCounselors.DRCounselorID) ")
        + QStringLiteral("LEFT JOIN ServicePlans ON StatusReport.ServiceID = ServicePlans.ServiceID ")
        + ClientFilter(socSecNo)
        + QStringLiteral("AND StatusReport.ServiceID =") + ReportNumberText(serviceID) + u' '
        + (sequence > 0 ? QStringLiteral("AND StatusReport.Sequence =") + ReportNumberText(sequence) + u' ' : QString())
        + QStringLiteral("ORDER BY StatusReport.EntryDate");
}

QString StatusReportAllSQL(const QDate& start, const QDate& end)
{
    // The order ends with Sequence, so reports that agree in service code, client, plan, document
    // and entry date still come in a fixed order.
    return QStringLiteral("SELECT StatusReport.Sequence AS GroupKey, StateAuthorization.ServiceCode, ")
        + QStringLiteral("ServicePlans.ServiceDescription, StatusReport.ServiceID, Districts.DistName, ")
        + QStringLiteral("DRCounselors.CounselorName, ") + PersonName(QStringLiteral("Intake"), QStringLiteral("ClientName"))
        + QStringLiteral(", StateAuthorization.DocNo, StateAuthorization.CSCSvcStartDate, StateAuthorization.CSCSvcEndDate, ")
        + QStringLiteral("StatusReport.IncompleteReason, StatusReport.ServicesInProgress, ")
        + QStringLiteral("StatusReport.WrittenEvaluationDate, StatusReport.EntryDate, ")
        + QStringLiteral("Intake.DateCurrSrv, StatusReport.EnteredBy ")
        + QStringLiteral("FROM ((((StatusReport LEFT JOIN Intake ON Intake.SocSecNo = StatusReport.SocSecNo) ")
        + QStringLiteral("LEFT JOIN ServicePlans ON StatusReport.ServiceID = ServicePlans.ServiceID) ")
        + QStringLiteral("LEFT JOIN StateAuthorization ON StatusReport.AuthorizationID = StateAuthorization.ID) ")
        + QStringLiteral("LEFT JOIN DRCounselors ON StateAuthorization.DRcounselorID = DRCounselors.DRCounselorID) ")
        + QStringLiteral("LEFT JOIN Districts ON (DRCounselors.DistNo = Districts.DistNo) ")
        + QStringLiteral("AND (DRCounselors.BranchNo = Districts.BranchNo) ")
        + QStringLiteral("WHERE ") + PeriodCondition(QStringLiteral("StatusReport.EntryDate"), start, end) + u' '
        + QStringLiteral("ORDER BY StateAuthorization.ServiceCode, Intake.LastName, Intake.FirstName, ")
        + QStringLiteral("ServicePlans.ServiceDescription, StateAuthorization.DocNo, StatusReport.EntryDate, StatusReport.Sequence");
}
