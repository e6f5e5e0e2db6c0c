/*
 * Builds the SQL text of the matrix reports, which sum case notes into one row per client over a
 * period. Each public function joins shared fragments in clause order: client columns, sums, the
 * notes joined to intake, a WHERE condition, the period filter, grouping and sorting. The
 * fragments carry their own commas and trailing spaces, so a fragment moved or reworded must keep
 * them or the joined statement no longer parses. Nothing is run here; the finished text goes back
 * to the caller.
 */
#include "reports/MatrixReportQueries.h"

#include "reports/OutcomePrintoutQueries.h"
#include "rules/PeriodSql.h"

namespace {

// Starts with AND and so can only follow a WHERE clause that already holds a condition, and ends
// with a space so that GROUP BY can follow directly.
QString PeriodFilter(const QDate& start, const QDate& end)
{
    return QStringLiteral("AND ") + PeriodCondition(QStringLiteral("CaseNotes.[Date]"), start, end) + u' ';
}

// The number of notes with the flag set: a stored yes is 1 whatever its sign.
QString FlagCount(const QString& column, const QString& alias)
{
    // An empty flag counts as 0 through Nz, and Abs is taken per note before the sum: notes
    // holding -1, 0 and null give 1, not -1.
    return QStringLiteral("Sum(Abs(Nz([CaseNotes].[%1],0))) AS %2").arg(column, alias);
}

// Adds up the stored numbers with their sign, unlike FlagCount; a null adds 0, so a client with
// nothing entered shows 0 and not an empty total.
QString NumberSum(const QString& column, const QString& alias)
{
    return QStringLiteral("Sum(Nz(CaseNotes.%1,0)) AS %2").arg(column, alias);
}

// Ends in a comma, so at least one more column must follow it in the SELECT list.
const QString kClientColumns = QStringLiteral(
    "INTAKE.LastName AS ClientLastName, INTAKE.FirstName AS ClientFirstName, CaseNotes.SocSecNo, ");

// The columns of reports 1, 4 and 5 after the client's names.
QString ServiceCounts()
{
    // The first two columns split the notes by authorization: an AuthorizationID above 0 counts in
    // TotCSC, and null, 0 or a negative one in TotFFS. Each note lands in just one of them, so
    // together they give the client's number of notes. The last column ends in a space, not a
    // comma, because FROM comes next.
    return QStringLiteral("Sum(IIf(Nz([AuthorizationID],0)>0,1,0)) AS TotCSC, ")
        + QStringLiteral("Sum(IIf(Nz([AuthorizationID],0)>0,0,1)) AS TotFFS, ")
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

// Every note counts, also one whose client has no intake row (empty names).
const QString kNotesWithClients = QStringLiteral("CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo");

// Holds each client column that is selected without a sum; a column added to kClientColumns must
// be added here too, or the grouped statement is rejected.
const QString kClientGroup = QStringLiteral("CaseNotes.SocSecNo, INTAKE.LastName, INTAKE.FirstName ");
// The number comes last so that two clients of the same name keep a fixed order.
const QString kClientOrder = QStringLiteral("INTAKE.LastName, INTAKE.FirstName, CaseNotes.SocSecNo");

} // namespace

// Limits the matrix to the notes of one provider and adds that provider's name to each client row.
QString MyClientsMatrixSQL(long userID, const QDate& start, const QDate& end)
{
    // The & operator takes a null name as empty text and Trim removes the space left over, so a
    // missing first name gives "Smith" and not " Smith". The expression is kept in a variable
    // because GROUP BY has to repeat it and cannot use the alias FullName.
    const QString fullName = QStringLiteral("Trim([UserNames].[FirstName] & ' ' & [UserNames].[LastName])");
    // The Access dialect needs the first join in parentheses when a second one follows.
    return QStringLiteral("SELECT ")
        + QStringLiteral("UserNames.LastName, UserNames.FirstName, CaseNotes.ProviderID, ")
        + fullName + QStringLiteral(" AS FullName, ")
        + kClientColumns + ServiceCounts()
        + QStringLiteral("FROM (") + kNotesWithClients + QStringLiteral(") ")
        + QStringLiteral("LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID ")
        + QStringLiteral("WHERE CaseNotes.ProviderID =") + ReportNumberText(userID) + u' '
        + PeriodFilter(start, end)
        + QStringLiteral("GROUP BY UserNames.LastName, UserNames.FirstName, ") + fullName + QStringLiteral(", ")
        + QStringLiteral("CaseNotes.ProviderID, ") + kClientGroup
        + QStringLiteral("ORDER BY UserNames.LastName, UserNames.FirstName, ") + kClientOrder;
}

// Takes the notes of all providers numbered 0 or higher. That condition also drops notes without a
// provider, since a comparison with null is not true, and it is the condition the AND of
// PeriodFilter attaches to.
QString ServiceMatrixSQL(const QDate& start, const QDate& end)
{
    return QStringLiteral("SELECT ") + kClientColumns + ServiceCounts()
        + QStringLiteral("FROM ") + kNotesWithClients + u' '
        + QStringLiteral("WHERE CaseNotes.ProviderID >= 0 ")
        + PeriodFilter(start, end)
        + QStringLiteral("GROUP BY ") + kClientGroup
        + QStringLiteral("ORDER BY ") + kClientOrder;
}

QString PlacementMatrixSQL(const QDate& start, const QDate& end)
{
    // Here the split comes from the client's intake row and not from each note's authorization as
    // in ServiceCounts. A note without an intake row reads as 0 and counts in TotFFS.
    const QString csc = QStringLiteral("Nz(INTAKE.ProgCSC,0)<>0");
    const QString retention = QStringLiteral("Sum(Abs(Nz([CaseNotes].[JobRetention],0)))");
    const QString placed = QStringLiteral("Sum(Abs(Nz([CaseNotes].[PlacedRetained],0)))");
    // The period limits the notes before they are grouped, and HAVING then drops clients without a
    // retention or placement note. A client with ProgCSC set and three notes, one of them marked
    // PlacedRetained, gives TotCSC 3, TotFFS 0, TotJobRetention 0 and TotPlacedRetained 1, and
    // stays because 1 is above 0. HAVING repeats the sums because it cannot use their aliases.
    return QStringLiteral("SELECT ") + kClientColumns
        + QStringLiteral("Sum(IIf(%1,1,0)) AS TotCSC, ").arg(csc)
        + QStringLiteral("Sum(IIf(%1,0,1)) AS TotFFS, ").arg(csc)
        + retention + QStringLiteral(" AS TotJobRetention, ")
        + placed + QStringLiteral(" AS TotPlacedRetained ")
        + QStringLiteral("FROM ") + kNotesWithClients + u' '
        + QStringLiteral("WHERE CaseNotes.ProviderID >= 0 ")
        + PeriodFilter(start, end)
        + QStringLiteral("GROUP BY ") + kClientGroup
        + QStringLiteral("HAVING ") + retention + QStringLiteral(">0 OR ") + placed + QStringLiteral(">0 ")
        + QStringLiteral("ORDER BY ") + kClientOrder;
}
