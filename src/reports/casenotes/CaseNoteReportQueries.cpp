#include "reports/casenotes/CaseNoteReportQueries.h"

#include "reports/common/NotesPeriod.h"
#include "reports/common/ReportNumberText.h"
#include "rules/PeriodSql.h"
#include "rules/SqlText.h"

namespace {

// "First Last", or the one part that is there.
QString FirstLast(const QString& table, const QString& alias)
{
    return QStringLiteral("Trim([%1].[FirstName] & ' ' & [%1].[LastName]) AS %2").arg(table, alias);
}

// "Last, First", or the one part that is there; empty without a client row.
QString LastFirst(const QString& table, const QString& alias)
{
    return QStringLiteral("[%1].[LastName] & IIf([%1].[LastName] Is Null Or [%1].[FirstName] Is Null, '', ', ') "
                          "& [%1].[FirstName] AS %2")
        .arg(table, alias);
}

// The columns after the two names and the joins that every note listing
// shares: every note, whether or not its client, provider or authorization
// rows exist.
const QString kNoteColumnsAndJoins = QStringLiteral(
    "INTAKE.HomePhone, CaseNotes.Sequence, CaseNotes.[Date], "
    "StateAuthorization.DocNo, StateAuthorization.CSCSvcStartDate, StateAuthorization.CSCSvcEndDate, "
    "CaseNotes.SocSecNo, "
    "CaseNotes.OST, CaseNotes.OSTContacts, CaseNotes.OSTUnits, "
    "CaseNotes.EPJDP, CaseNotes.EPJDPContacts, CaseNotes.EPJDPUnits, "
    "CaseNotes.CaseNote, CaseNotes.CSCorCOR, CaseNotes.FeeType, CaseNotes.Category "
    "FROM ((CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo) "
    "LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID) "
    "LEFT JOIN StateAuthorization ON CaseNotes.AuthorizationID = StateAuthorization.ID ");

// The note listing of rptCaseNotes: the notes that meet CONDITIONS, ordered
// by ORDER and then by date and sequence.
QString NoteListing(const QString& conditions, const QString& order)
{
    return QStringLiteral("SELECT ") + FirstLast(QStringLiteral("UserNames"), QStringLiteral("ProviderName"))
        + QStringLiteral(", ") + LastFirst(QStringLiteral("INTAKE"), QStringLiteral("ClientFullName"))
        + QStringLiteral(", ") + kNoteColumnsAndJoins + QStringLiteral("WHERE ") + conditions
        + QStringLiteral("ORDER BY ") + order + QStringLiteral("CaseNotes.[Date], CaseNotes.Sequence");
}

QString OfClient(const QString& socSecNo)
{
    return QStringLiteral("CaseNotes.SocSecNo = ") + QuoteSQL(socSecNo) + u' ';
}

QString InPeriod(const QDate& start, const QDate& end)
{
    return QStringLiteral("AND ") + PeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' ';
}

const QString kByDocument = QStringLiteral("StateAuthorization.DocNo, ");

} // namespace

QString CurrentCaseNoteSQL(const QString& socSecNo, long sequence)
{
    return NoteListing(OfClient(socSecNo) + QStringLiteral("AND CaseNotes.Sequence =") + ReportNumberText(sequence) + u' ',
                       kByDocument);
}

QString ClientCaseNotesSQL(const QString& socSecNo, const QDate& start, const QDate& end)
{
    return NoteListing(OfClient(socSecNo) + InPeriod(start, end), kByDocument);
}

QString MyCaseNotesSQL(const QString& socSecNo, long userID, const QDate& start, const QDate& end)
{
    return NoteListing(OfClient(socSecNo) + InPeriod(start, end) + QStringLiteral("AND CaseNotes.ProviderID=")
                           + ReportNumberText(userID) + u' ',
                       kByDocument);
}

// The listings of every note of the period read a longer period's notes in
// client order (NotesPeriod.h).
QString CaseNotesByClientSQL(const QDate& start, const QDate& end)
{
    return NoteListing(NotesPeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' ',
                       QStringLiteral("INTAKE.LastName, INTAKE.FirstName, CaseNotes.SocSecNo, ") + kByDocument);
}

QString CaseNotesAllSQL(const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT ") + LastFirst(QStringLiteral("INTAKE"), QStringLiteral("ClientFullName"))
        + QStringLiteral(", ") + FirstLast(QStringLiteral("UserNames"), QStringLiteral("ProviderName"))
        + QStringLiteral(", CaseNotes.ProviderID, ") + kNoteColumnsAndJoins
        + QStringLiteral("WHERE ") + NotesPeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' '
        + QStringLiteral("ORDER BY UserNames.LastName, UserNames.FirstName, CaseNotes.ProviderID, ")
        + QStringLiteral("INTAKE.LastName, INTAKE.FirstName, CaseNotes.SocSecNo, StateAuthorization.DocNo, ")
        + QStringLiteral("CaseNotes.[Date], CaseNotes.Sequence");
}

QString BillingReviewSQL(const QString& program)
{
    const bool ost = program == QLatin1String("OST");
    // The program's notes recorded without an authorization drive the join:
    // read through IX_CaseNotes_Authorization with the few columns the rows
    // print, then their client's authorizations through
    // IX_StateAuthorization_Client. DISTINCT (the keys are unique anyway)
    // keeps SQLite from folding the notes into the join and starting from
    // every authorization, reading all of its client's notes.
    const QString unbilled = QStringLiteral("(SELECT DISTINCT SocSecNo, Sequence, ProviderID, [Date] FROM CaseNotes ")
        + QStringLiteral("WHERE (AuthorizationID Is Null OR AuthorizationID <= 0) AND ")
        + (ost ? QStringLiteral("OST") : QStringLiteral("EPJDP")) + QStringLiteral(" = True) AS CaseNotes");
    // Months are compared on the stored dates' "YYYY-MM": the note's month
    // lies from the authorization's start month to its end month, whatever
    // the day or time.
    const QString noteMonth = QStringLiteral("Left(CaseNotes.[Date], 7)");
    return QStringLiteral("SELECT ") + FirstLast(QStringLiteral("UserNames"), QStringLiteral("ProviderName"))
        + QStringLiteral(", ") + FirstLast(QStringLiteral("Intake"), QStringLiteral("ClientFullName"))
        + QStringLiteral(", CaseNotes.ProviderID, CaseNotes.[Date], CaseNotes.SocSecNo, CaseNotes.Sequence, ")
        + QStringLiteral("StateAuthorization_1.DocNo, '") + (ost ? QStringLiteral("OST") : QStringLiteral("EPJDP"))
        + QStringLiteral("' AS ServiceType, ")
        + QStringLiteral("Format(StateAuthorization_1.CSCSvcStartDate, 'mm/dd/yyyy') & ' - ' & ")
        + QStringLiteral("Format(StateAuthorization_1.CSCSvcEndDate, 'mm/dd/yyyy') AS DatesOfService ")
        + QStringLiteral("FROM ((") + unbilled + QStringLiteral(" INNER JOIN StateAuthorization AS StateAuthorization_1 ")
        + QStringLiteral("ON CaseNotes.SocSecNo = StateAuthorization_1.SocSecNo) ")
        + QStringLiteral("LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID) ")
        + QStringLiteral("LEFT JOIN Intake ON Intake.SocSecNo = CaseNotes.SocSecNo ")
        + QStringLiteral("WHERE StateAuthorization_1.ServiceCode = '") + (ost ? u'1' : u'2') + QStringLiteral("' ")
        + QStringLiteral("AND Left(StateAuthorization_1.CSCSvcStartDate, 7) <= ") + noteMonth + u' '
        + QStringLiteral("AND Left(StateAuthorization_1.CSCSvcEndDate, 7) >= ") + noteMonth + u' '
        + QStringLiteral("ORDER BY UserNames.FirstName, UserNames.LastName, CaseNotes.ProviderID, ")
        + QStringLiteral("Intake.FirstName, Intake.LastName, CaseNotes.SocSecNo, ")
        + QStringLiteral("CaseNotes.[Date], CaseNotes.Sequence, StateAuthorization_1.DocNo");
}
