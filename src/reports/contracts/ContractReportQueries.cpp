#include "reports/contracts/ContractReportQueries.h"

#include "reports/common/NotesPeriod.h"

namespace {

// A note's contacts and units: its OST and its EPJDP counts together, for
// a note under an authorization of either program may count time of the
// other (the case-note screen lets an EPJDP note go on an OST
// authorization). A note with either count empty has an empty sum and adds
// nothing to its column; a line whose notes all add nothing stays empty.
QString Sums()
{
    return QStringLiteral("SUM([CaseNotes].[OSTContacts]+[CaseNotes].[EPJDPContacts]) AS Contacts, "
                          "SUM([CaseNotes].[OSTUnits]+[CaseNotes].[EPJDPUnits]) AS Units ");
}

// The service code as the authorizations keep it: the digit 1 or 2.
QString CodeText(int serviceID)
{
    return u'\'' + QString::number(serviceID) + u'\'';
}

// The notes of the contract in the period: on an authorization of the
// service, dated FROM through the whole of END (a longer period's notes read
// in client order, NotesPeriod.h).
QString ContractFilter(int serviceID, const QDate& from, const QDate& end)
{
    return QStringLiteral("WHERE StateAuthorization.ServiceCode Is Not Null ")
        + QStringLiteral("AND StateAuthorization.ServiceCode = ") + CodeText(serviceID) + u' '
        + QStringLiteral("AND ") + NotesPeriodCondition(QStringLiteral("CaseNotes.Date"), from, end) + u' ';
}

// The client's notes with their authorizations, joined from the clients'
// side: SQLite keeps a RIGHT JOIN's order and would read every client's
// notes once per authorization.
const QString kNotesWithAuthorization = QStringLiteral(
    "(Intake LEFT JOIN CaseNotes ON Intake.SocSecNo = CaseNotes.SocSecNo) "
    "LEFT JOIN StateAuthorization ON StateAuthorization.ID = CaseNotes.AuthorizationID ");

const QString kServiceDate = QStringLiteral(
    "Format([StateAuthorization].[CSCSvcStartDate],'mm/dd/yyyy')+' - '+"
    "Format([StateAuthorization].[CSCSvcEndDate],'mm/dd/yyyy')");

} // namespace

QString ContractServiceName(const QVariant& serviceCode)
{
    bool ok = false;
    const double code = serviceCode.isNull() ? 0 : serviceCode.toString().trimmed().toDouble(&ok);
    if (!ok)
        return {};
    if (code == 1)
        return QStringLiteral("OST (40)");
    if (code == 2)
        return QStringLiteral("EPJDP (69)");
    return {};
}

QString ContractReportSQL(int serviceID, const QDate& start, const QDate& end)
{
    // The period's notes are summed per authorization and client in one pass
    // over the notes; only those sums meet the authorization, the client and
    // the counselor, so the dates of service are written once per sum, not
    // once per note. The outer sums add a client's sums of one line.
    const QString perAuthorization = QStringLiteral("(SELECT CaseNotes.AuthorizationID, CaseNotes.SocSecNo, ")
        + Sums() + QStringLiteral("FROM CaseNotes WHERE ")
        + NotesPeriodCondition(QStringLiteral("CaseNotes.Date"), start, end) + u' '
        + QStringLiteral("GROUP BY CaseNotes.SocSecNo, CaseNotes.AuthorizationID) AS AuthorizationNotes");
    return QStringLiteral("SELECT StateAuthorization.ServiceCode, Intake.LastName, Intake.FirstName, ")
        + QStringLiteral("SUM(AuthorizationNotes.Contacts) AS Contacts, SUM(AuthorizationNotes.Units) AS Units, ")
        + QStringLiteral("DRCounselors.CounselorName, Districts.DistName, ")
        + kServiceDate + QStringLiteral(" AS ServiceDate, ")
        + QStringLiteral("StateAuthorization.DocNo ")
        + QStringLiteral("FROM (((") + perAuthorization
        + QStringLiteral(" INNER JOIN Intake ON Intake.SocSecNo = AuthorizationNotes.SocSecNo) ")
        + QStringLiteral("INNER JOIN StateAuthorization ON StateAuthorization.ID = AuthorizationNotes.AuthorizationID) ")
        + QStringLiteral("LEFT JOIN DRCounselors ON DRCounselors.DRCounselorID = StateAuthorization.DRCounselorID) ")
        + QStringLiteral("LEFT JOIN Districts ON (DRCounselors.BranchNo = Districts.BranchNo) ")
        + QStringLiteral("AND (DRCounselors.DistNo = Districts.DistNo) ")
        + QStringLiteral("WHERE StateAuthorization.ServiceCode = ") + CodeText(serviceID) + u' '
        + QStringLiteral("GROUP BY StateAuthorization.ServiceCode, Intake.LastName, Intake.FirstName, ")
        + QStringLiteral("DRCounselors.CounselorName, Districts.DistName, ")
        + kServiceDate + QStringLiteral(", StateAuthorization.DocNo ")
        + QStringLiteral("ORDER BY Intake.LastName, Intake.FirstName, StateAuthorization.DocNo");
}

QString ContractGoalsReportSQL(int serviceID)
{
    return QStringLiteral("SELECT ContractNumber, CSCTotalClients, CSCClientsMonth FROM Contracts WHERE ServiceID = ")
        + QString::number(serviceID);
}

QString ContractClientsSQL(int serviceID, const QDate& from, const QDate& end)
{
    return QStringLiteral("SELECT DISTINCT StateAuthorization.SocSecNo FROM ") + kNotesWithAuthorization
        + ContractFilter(serviceID, from, end).trimmed();
}

QString ContractSumsSQL(int serviceID, const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT ") + Sums() + QStringLiteral("FROM ") + kNotesWithAuthorization
        + ContractFilter(serviceID, start, end).trimmed();
}
