#include "reports/matrices/MatrixReportQueries.h"

#include "reports/common/NotesPeriod.h"
#include "reports/common/ReportNumberText.h"
#include "rules/PeriodSql.h"

namespace {

QString PeriodFilter(const QDate& start, const QDate& end)
{
    return QStringLiteral("AND ") + PeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' ';
}

// How the period's notes are read and grouped per client: the client's
// number as grouped and the period's condition.
struct ClientNotesReading {
    QString client, period;
};

// The notes in client order (IX_CaseNotes_Client), summed as they come.
ClientNotesReading InClientOrder(const QDate& start, const QDate& end)
{
    return {QStringLiteral("CaseNotes.SocSecNo"), PeriodFilter(start, end)};
}

// Every client's notes of the period read the faster way for its length. A
// short period's notes are read by their date (IX_CaseNotes_Date) and grouped
// apart: the client's number grouped as a text keeps the engines from walking
// every note in client order to spare that step. A longer period's are read
// in client order, "+" keeping SQLite from the date index (the server ignores
// it). The rows are the same either way.
ClientNotesReading ForPeriodLength(const QDate& start, const QDate& end)
{
    return {IsShortNotesPeriod(start, end) ? QStringLiteral("CaseNotes.SocSecNo & ''") : QStringLiteral("CaseNotes.SocSecNo"),
            QStringLiteral("AND ") + NotesPeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' '};
}

// The number of notes with the flag set: a stored yes is 1 whatever its sign.
// Sum passes over empty values, so only a client whose notes all leave the
// column empty needs the 0, once per client rather than once per note.
QString FlagCount(const QString& column, const QString& alias)
{
    return QStringLiteral("Nz(Sum(Abs([CaseNotes].[%1])),0) AS %2").arg(column, alias);
}

QString NumberSum(const QString& column, const QString& alias)
{
    return QStringLiteral("Nz(Sum(CaseNotes.%1),0) AS %2").arg(column, alias);
}

// The columns of reports 1, 4 and 5 after the client's names.
QString ServiceCounts()
{
    // A note without an authorization number counts under FFS: an empty
    // number is not above 0.
    return QStringLiteral("Sum(IIf([AuthorizationID]>0,1,0)) AS TotCSC, ")
        + QStringLiteral("Sum(IIf([AuthorizationID]>0,0,1)) AS TotFFS, ")
        + FlagCount(QStringLiteral("Evaluation"), QStringLiteral("TotEvaluation")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("Student"), QStringLiteral("TotStudent")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("JobRetention"), QStringLiteral("TotJobRetention")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("PlacedRetained"), QStringLiteral("TotPlacedRetained")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("EquipmentLoan"), QStringLiteral("TotEquipmentLoan")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("OnSite"), QStringLiteral("TotOnSite")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("OnsiteTraining"), QStringLiteral("TotOnsiteTraining")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("OST"), QStringLiteral("TotOST")) + QStringLiteral(", ")
        + NumberSum(QStringLiteral("OSTContacts"), QStringLiteral("TotOSTContacts")) + QStringLiteral(", ")
        + NumberSum(QStringLiteral("OSTUnits"), QStringLiteral("TotOSTUnits")) + QStringLiteral(", ")
        + FlagCount(QStringLiteral("EPJDP"), QStringLiteral("TotEPJDP")) + QStringLiteral(", ")
        + NumberSum(QStringLiteral("EPJDPContacts"), QStringLiteral("TotEPJDPContacts")) + QStringLiteral(", ")
        + NumberSum(QStringLiteral("EPJDPUnits"), QStringLiteral("TotEPJDPUnits")) + u' ';
}

// The period's notes that CONDITION keeps, summed per client by COUNTS in one
// pass over the notes (HAVING, if any, drops clients), and only then joined
// to the clients' intake rows: a client without one keeps empty names.
QString PerClientNotes(const QString& counts, const QString& condition, const ClientNotesReading& reading,
                       const QString& having = {})
{
    return QStringLiteral("FROM (SELECT ") + reading.client + QStringLiteral(" AS SocSecNo, ") + counts
        + QStringLiteral("FROM CaseNotes WHERE ") + condition + u' ' + reading.period
        + QStringLiteral("GROUP BY ") + reading.client + u' ' + having
        + QStringLiteral(") AS ClientNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = ClientNotes.SocSecNo ");
}

const QString kClientNames = QStringLiteral("INTAKE.LastName AS ClientLastName, INTAKE.FirstName AS ClientFirstName, ");
const QString kClientOrder = QStringLiteral("INTAKE.LastName, INTAKE.FirstName, ClientNotes.SocSecNo");

// Every provider's notes. "+ 0" keeps SQLite from reading the notes through
// IX_CaseNotes_Provider (a row read per note).
const QString kAnyProvider = QStringLiteral("CaseNotes.ProviderID + 0 >= 0");

} // namespace

QString MyClientsMatrixSQL(long userID, const QDate& start, const QDate& end)
{
    const QString provider = ReportNumberText(userID);
    return QStringLiteral("SELECT UserNames.LastName, UserNames.FirstName, ") + provider + QStringLiteral(" AS ProviderID, ")
        + QStringLiteral("Trim([UserNames].[FirstName] & ' ' & [UserNames].[LastName]) AS FullName, ")
        + kClientNames + QStringLiteral("ClientNotes.* ")
        + PerClientNotes(ServiceCounts(), QStringLiteral("CaseNotes.ProviderID =") + provider, InClientOrder(start, end))
        + QStringLiteral("LEFT JOIN UserNames ON UserNames.ID = ") + provider + u' '
        + QStringLiteral("ORDER BY ") + kClientOrder;
}

QString ServiceMatrixSQL(const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT ") + kClientNames + QStringLiteral("ClientNotes.* ")
        + PerClientNotes(ServiceCounts(), kAnyProvider, ForPeriodLength(start, end)) + QStringLiteral("ORDER BY ")
        + kClientOrder;
}

QString PlacementMatrixSQL(const QDate& start, const QDate& end)
{
    // A client's notes count under CSC when the client's intake is marked CSC.
    const QString csc = QStringLiteral("Nz(INTAKE.ProgCSC,0)<>0");
    const QString retention = QStringLiteral("Nz(Sum(Abs([CaseNotes].[JobRetention])),0)");
    const QString placed = QStringLiteral("Nz(Sum(Abs([CaseNotes].[PlacedRetained])),0)");
    return QStringLiteral("SELECT ") + kClientNames
        + QStringLiteral("ClientNotes.SocSecNo, IIf(%1,ClientNotes.Notes,0) AS TotCSC, IIf(%1,0,ClientNotes.Notes) AS TotFFS, ")
              .arg(csc)
        + QStringLiteral("ClientNotes.TotJobRetention, ClientNotes.TotPlacedRetained ")
        + PerClientNotes(QStringLiteral("Sum(1) AS Notes, ") + retention + QStringLiteral(" AS TotJobRetention, ") + placed
                             + QStringLiteral(" AS TotPlacedRetained "),
                         kAnyProvider, ForPeriodLength(start, end),
                         QStringLiteral("HAVING ") + retention + QStringLiteral(">0 OR ") + placed + QStringLiteral(">0 "))
        + QStringLiteral("ORDER BY ") + kClientOrder;
}
