#include "reports/lists/ReferenceListQueries.h"

#include "reports/common/PrintoutSql.h"
#include "rules/PeriodSql.h"

namespace {

// The provider of each of the client's four plans: PSP1 OST, PSP2 EPJDP,
// PSP3 CAST, PSP4 JAR.
// The client's newest plan of a table (latest entry date, a plan without one
// the oldest; among equal dates the highest plan number), so a client with
// several plans of one kind prints once, with that plan's provider.
QString NewestPlanJoin(const QString& table)
{
    return QStringLiteral(
               "LEFT JOIN %1 ON (Intake.SocSecNo = %1.SocSecNo AND NOT EXISTS (SELECT * FROM %1 AS Newer "
               "WHERE Newer.SocSecNo = %1.SocSecNo AND (Newer.EntryDate > %1.EntryDate "
               "OR (%1.EntryDate Is Null AND Newer.EntryDate Is Not Null) "
               "OR ((Newer.EntryDate = %1.EntryDate OR (Newer.EntryDate Is Null AND %1.EntryDate Is Null)) "
               "AND Newer.ServiceID > %1.ServiceID))))) ")
        .arg(table);
}

const QString kPlanProviderJoins = NewestPlanJoin(QStringLiteral("VSPCAST"))
    + NewestPlanJoin(QStringLiteral("VSPEPJDP")) + NewestPlanJoin(QStringLiteral("VSPJAR"))
    + NewestPlanJoin(QStringLiteral("VSPOST")) + QStringLiteral(
    "LEFT JOIN UserNames ON VSPOST.ProviderID = UserNames.ID) "
    "LEFT JOIN UserNames AS UserNames_1 ON VSPCAST.ProviderID = UserNames_1.ID) "
    "LEFT JOIN UserNames AS UserNames_2 ON VSPEPJDP.ProviderID = UserNames_2.ID) "
    "LEFT JOIN UserNames AS UserNames_3 ON VSPJAR.ProviderID = UserNames_3.ID ");

} // namespace

QString StaffListSQL()
{
    return QStringLiteral("SELECT UserNames.ID, ") + PersonName(QStringLiteral("UserNames"), QStringLiteral("FullName"))
        + QStringLiteral(", Ext, ")
        + QStringLiteral("EMail, JobTitles.JobTitle AS Title ")
        + QStringLiteral("FROM JobTitles ")
        + QStringLiteral("RIGHT JOIN UserNames ON JobTitles.ID = UserNames.JobTitleID ")
        + QStringLiteral("WHERE UserType > 0 ")
        + QStringLiteral("ORDER BY LastName, FirstName");
}

QString ImportErrorsSQL()
{
    return QStringLiteral("SELECT Description, ") + PersonName(QStringLiteral("INTAKE"), QStringLiteral("FullName"))
        + QStringLiteral(", ")
        + QStringLiteral("ErrorTable.SocSecNo, ErrorField, ErrorValue, ErrorTable.ErrorID ")
        + QStringLiteral("FROM (ErrorTable ")
        + QStringLiteral("LEFT JOIN ErrorCodes ON ErrorTable.ErrorCode = ErrorCodes.ID) ")
        + QStringLiteral("LEFT JOIN INTAKE ON ErrorTable.SocSecNo = INTAKE.SocSecNo ")
        + QStringLiteral("ORDER BY Description, INTAKE.FirstName, INTAKE.LastName, ErrorTable.ErrorID");
}

QString DistrictsSQL()
{
    // The office's numbers are named: the file database would otherwise
    // name them apart from the counselor's columns of the same name.
    return QStringLiteral("SELECT Districts.DistNo AS DistNo, Districts.BranchNo AS BranchNo, DistName, ")
        + QStringLiteral("CounselorName, Phone, JobTitles.JobTitleShort, ")
        + QStringLiteral("JobTitles.JobTitle, DRCounselors.Email, Address1, ")
        + QStringLiteral("Address2, City, State, ZIP, Phone1, Phone2, FAX ")
        + QStringLiteral("FROM JobTitles ")
        + QStringLiteral("RIGHT JOIN (DRCounselors LEFT JOIN Districts ")
        + QStringLiteral("ON (DRCounselors.DistNo = Districts.DistNo) AND ")
        + QStringLiteral("(DRCounselors.BranchNo = Districts.BranchNo)) ")
        + QStringLiteral("ON JobTitles.ID = DRCounselors.JobTitleID ")
        + QStringLiteral("WHERE DistName Is Not Null ")
        + QStringLiteral("AND IsActive=True ")
        + QStringLiteral("ORDER BY Districts.DistNo, Districts.BranchNo, ")
        + QStringLiteral("CounselorName ");
}

QString CounselorsSQL()
{
    return QStringLiteral("SELECT CounselorName, DRCounselors.Phone, Email, ")
        + QStringLiteral("JobTitles.JobTitleShort, Districts.DistNo AS DistNo, ")
        + QStringLiteral("Districts.BranchNo AS BranchNo, Districts.DistName ")
        + QStringLiteral("FROM JobTitles ")
        + QStringLiteral("RIGHT JOIN (DRCounselors ")
        + QStringLiteral("LEFT JOIN Districts ")
        + QStringLiteral("ON (DRCounselors.BranchNo = Districts.BranchNo) ")
        + QStringLiteral("AND (DRCounselors.DistNo = Districts.DistNo)) ")
        + QStringLiteral("ON JobTitles.ID = DRCounselors.JobTitleID ")
        + QStringLiteral("WHERE (((DRCounselors.IsActive)=True)) ")
        + QStringLiteral("ORDER BY DRCounselors.CounselorName");
}

namespace {

// The listing of reports 32 and 33: the clients of the period reached FROM
// the intake rows, with the further conditions ALSO. Every table is joined
// from the clients' side: SQLite keeps a RIGHT JOIN's order and would join
// every client's rows once per counselor or authorization. The "+" before
// the first sort column keeps SQLite from walking every client in name order
// (IX_Intake_Name) to spare the sort: the period's clients are read through
// the date index and sorted, as the server does (it ignores the "+").
QString ExpiredIntakeListing(const QString& from, const QString& also, const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT DISTINCT Intake.LastName, Intake.FirstName, ")
        + QStringLiteral("Intake.SocSecNo, DRCounselors.CounselorName, ")
        + QStringLiteral("IIf([StateAuthorization].[ServiceCode]='1','OST',IIf([StateAuthorization].[ServiceCode]='2','EPJDP','')) AS Service, ")
        + PersonName(QStringLiteral("UserNames"), QStringLiteral("PSP1")) + QStringLiteral(", ")
        + PersonName(QStringLiteral("UserNames_2"), QStringLiteral("PSP2")) + QStringLiteral(", ")
        + PersonName(QStringLiteral("UserNames_1"), QStringLiteral("PSP3")) + QStringLiteral(", ")
        + PersonName(QStringLiteral("UserNames_3"), QStringLiteral("PSP4")) + QStringLiteral(", ")
        + QStringLiteral("Intake.DateCurrSrv ") + from
        + QStringLiteral("WHERE ") + PeriodCondition(QStringLiteral("DateCurrSrv"), start, end) + u' '
        + QStringLiteral("AND ProgCSC = True ") + also
        + QStringLiteral("ORDER BY +Intake.LastName, Intake.FirstName, Intake.SocSecNo, ")
        + QStringLiteral("DRCounselors.CounselorName, Service, PSP1, PSP2, PSP3, PSP4");
}

} // namespace

QString ExpiredIntakesSQL(const QDate& start, const QDate& end)
{
    // Every authorization of the client, whatever its dates.
    const QString from = QStringLiteral("FROM (((((((((Intake ")
        + QStringLiteral("LEFT JOIN StateAuthorization ")
        + QStringLiteral("ON Intake.SocSecNo = StateAuthorization.SocSecNo) ")
        + QStringLiteral("LEFT JOIN DRCounselors ")
        + QStringLiteral("ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID) ")
        + kPlanProviderJoins;
    return ExpiredIntakeListing(from, {}, start, end);
}

QString ServedAfterPeriodSQL(const QDate& start, const QDate& end)
{
    // The authorization of each note, through the note's AuthorizationID.
    const QString from = QStringLiteral("FROM ((((((((((Intake ")
        + kPlanProviderJoins.trimmed() + QStringLiteral(") ")
        + QStringLiteral("LEFT JOIN CaseNotes ")
        + QStringLiteral("ON Intake.SocSecNo = CaseNotes.SocSecNo) ")
        + QStringLiteral("LEFT JOIN StateAuthorization ")
        + QStringLiteral("ON StateAuthorization.ID = CaseNotes.AuthorizationID) ")
        + QStringLiteral("LEFT JOIN DRCounselors ")
        + QStringLiteral("ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID ");
    // "+" keeps SQLite from starting at every note of the following year
    // (IX_CaseNotes_Date): the period's clients come first, then their notes.
    const QString servedAfter = QStringLiteral("AND CaseNotes.SocSecNo Is Not Null ")
        + QStringLiteral("AND ") + OnOrAfterDay(QStringLiteral("+CaseNotes.Date"), end) + u' '
        + QStringLiteral("AND +CaseNotes.Date<") + DateLiteral(end.addYears(1)) + u' ';
    return ExpiredIntakeListing(from, servedAfter, start, end);
}
