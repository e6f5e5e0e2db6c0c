// The period reports' statements, written for the database's indexes, give
// the rows of the plain statements they replace, in the same order, on a
// generated month and fiscal year and on both databases. The plain
// statements are kept here as the reference.
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "reports/casenotes/CaseNoteReportQueries.h"
#include "reports/contracts/ContractReportQueries.h"
#include "reports/lists/ReferenceListQueries.h"
#include "reports/matrices/MatrixReportQueries.h"
#include "state/DataAccessState.h"
#include "support/FormTesting.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// ---- the reference statements ------------------------------------------------

// %1 and %2: the period's first day and the day after its last (#MM/DD/YYYY#).
const QString kPeriod = QStringLiteral("AND CaseNotes.[Date]>=%1 AND CaseNotes.[Date]<%2 ");

// AuthorizationID decides the program: a positive number counts the note under TotCSC, while Null,
// 0 and -1 count it under TotFFS, so the two always add up to the number of notes. Abs is there
// because Access stores True as -1; a client with three student notes must give 3, not -3.
const QString kServiceCounts = QStringLiteral(
    "Sum(IIf(Nz([AuthorizationID],0)>0,1,0)) AS TotCSC, Sum(IIf(Nz([AuthorizationID],0)>0,0,1)) AS TotFFS, "
    "Sum(Abs(Nz([CaseNotes].[Evaluation],0))) AS TotEvaluation, Sum(Abs(Nz([CaseNotes].[Student],0))) AS TotStudent, "
    "Sum(Abs(Nz([CaseNotes].[JobRetention],0))) AS TotJobRetention, "
    "Sum(Abs(Nz([CaseNotes].[PlacedRetained],0))) AS TotPlacedRetained, "
    "Sum(Abs(Nz([CaseNotes].[EquipmentLoan],0))) AS TotEquipmentLoan, Sum(Abs(Nz([CaseNotes].[OnSite],0))) AS TotOnSite, "
    "Sum(Abs(Nz([CaseNotes].[OnsiteTraining],0))) AS TotOnsiteTraining, Sum(Abs(Nz([CaseNotes].[OST],0))) AS TotOST, "
    "Sum(Nz(CaseNotes.OSTContacts,0)) AS TotOSTContacts, Sum(Nz(CaseNotes.OSTUnits,0)) AS TotOSTUnits, "
    "Sum(Abs(Nz([CaseNotes].[EPJDP],0))) AS TotEPJDP, Sum(Nz(CaseNotes.EPJDPContacts,0)) AS TotEPJDPContacts, "
    "Sum(Nz(CaseNotes.EPJDPUnits,0)) AS TotEPJDPUnits ");

// The number comes from CaseNotes and not from INTAKE, so notes of a client without an intake row
// still show it, with Null names. The text ends in a comma, so more columns must follow it.
const QString kClientColumns = QStringLiteral(
    "INTAKE.LastName AS ClientLastName, INTAKE.FirstName AS ClientFirstName, CaseNotes.SocSecNo, ");

// Grouping by SocSecNo keeps clients of the same name apart, and ending the order on it leaves no
// ties. That matters because the rows are later compared position by position.
const QString kClientGroupAndOrder = QStringLiteral(
    "GROUP BY CaseNotes.SocSecNo, INTAKE.LastName, INTAKE.FirstName ORDER BY INTAKE.LastName, INTAKE.FirstName, "
    "CaseNotes.SocSecNo");

// One row per client of the period. ProviderID >= 0 also drops the notes without a provider, since
// a comparison with Null is not true. %1 and %2 stay in the text until the test's data function
// fills in the dates.
QString PlainServiceMatrix()
{
    return QStringLiteral("SELECT ") + kClientColumns + kServiceCounts
        + QStringLiteral("FROM CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo "
                         "WHERE CaseNotes.ProviderID >= 0 ")
        + kPeriod + kClientGroupAndOrder;
}

// %3: the provider.
QString PlainMyClientsMatrix()
{
    // In Access & treats Null as empty text, so a provider without a UserNames row gets an empty
    // FullName after Trim, not Null. The expression is kept in a string because the same text has
    // to stand in both the SELECT list and the GROUP BY.
    const QString fullName = QStringLiteral("Trim([UserNames].[FirstName] & ' ' & [UserNames].[LastName])");
    return QStringLiteral("SELECT UserNames.LastName, UserNames.FirstName, CaseNotes.ProviderID, ") + fullName
        + QStringLiteral(" AS FullName, ") + kClientColumns + kServiceCounts
        + QStringLiteral("FROM (CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo) "
                         "LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID WHERE CaseNotes.ProviderID =%3 ")
        + kPeriod + QStringLiteral("GROUP BY UserNames.LastName, UserNames.FirstName, ") + fullName
        + QStringLiteral(", CaseNotes.ProviderID, CaseNotes.SocSecNo, INTAKE.LastName, INTAKE.FirstName "
                         "ORDER BY UserNames.LastName, UserNames.FirstName, INTAKE.LastName, INTAKE.FirstName, "
                         "CaseNotes.SocSecNo");
}

// Here TotCSC and TotFFS split a client's notes by the intake's ProgCSC flag and not by each
// note's authorization, so one client's notes all fall on one side. Without an intake row Nz turns
// the flag into 0 and they count as TotFFS.
QString PlainPlacementMatrix()
{
    // These sums are needed as output columns and again in HAVING, which keeps only clients with
    // at least one job retention or placement note in the period. Sharing the strings keeps the
    // two uses identical.
    const QString retention = QStringLiteral("Sum(Abs(Nz([CaseNotes].[JobRetention],0)))");
    const QString placed = QStringLiteral("Sum(Abs(Nz([CaseNotes].[PlacedRetained],0)))");
    return QStringLiteral("SELECT ") + kClientColumns
        + QStringLiteral("Sum(IIf(Nz(INTAKE.ProgCSC,0)<>0,1,0)) AS TotCSC, Sum(IIf(Nz(INTAKE.ProgCSC,0)<>0,0,1)) AS TotFFS, ")
        + retention + QStringLiteral(" AS TotJobRetention, ") + placed + QStringLiteral(" AS TotPlacedRetained ")
        + QStringLiteral("FROM CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo "
                         "WHERE CaseNotes.ProviderID >= 0 ")
        + kPeriod
        + QStringLiteral("GROUP BY CaseNotes.SocSecNo, INTAKE.LastName, INTAKE.FirstName HAVING ") + retention
        + QStringLiteral(">0 OR ") + placed
        + QStringLiteral(">0 ORDER BY INTAKE.LastName, INTAKE.FirstName, CaseNotes.SocSecNo");
}

// %1: "OST" or "EPJDP", %2 its service code.
QString PlainBillingReview()
{
    // Turns a date into a running month number, so that months compare as integers across a year's
    // end: December 2023 is 2023 * 12 + 12 = 24288 and January 2024 is 24289. An authorization
    // starting on 20 March therefore covers a note of 5 March.
    const QString noteMonth = QStringLiteral("(Year(CaseNotes.[Date]) * 12 + Month(CaseNotes.[Date]))");
    // Unbilled notes are joined to authorizations by client, not by AuthorizationID, so a note
    // gives one row for each of the client's authorizations of that service whose months include
    // it. An authorization without an end date never matches, because the comparison with Null is
    // not true. There is no period: the whole of CaseNotes is read.
    return QStringLiteral(
               "SELECT Trim([UserNames].[FirstName] & ' ' & [UserNames].[LastName]) AS ProviderName, "
               "Trim([Intake].[FirstName] & ' ' & [Intake].[LastName]) AS ClientFullName, CaseNotes.ProviderID, "
               "CaseNotes.[Date], CaseNotes.SocSecNo, CaseNotes.Sequence, StateAuthorization_1.DocNo, '%1' AS ServiceType, "
               "Format(StateAuthorization_1.CSCSvcStartDate, 'mm/dd/yyyy') & ' - ' & "
               "Format(StateAuthorization_1.CSCSvcEndDate, 'mm/dd/yyyy') AS DatesOfService "
               "FROM ((CaseNotes INNER JOIN StateAuthorization AS StateAuthorization_1 "
               "ON CaseNotes.SocSecNo = StateAuthorization_1.SocSecNo) "
               "LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID) "
               "LEFT JOIN Intake ON Intake.SocSecNo = CaseNotes.SocSecNo "
               "WHERE (CaseNotes.AuthorizationID Is Null OR CaseNotes.AuthorizationID <= 0) "
               "AND (Year(StateAuthorization_1.CSCSvcStartDate) * 12 + Month(StateAuthorization_1.CSCSvcStartDate)) <= ")
        + noteMonth
        + QStringLiteral(" AND (Year(StateAuthorization_1.CSCSvcEndDate) * 12 + Month(StateAuthorization_1.CSCSvcEndDate)) >= ")
        + noteMonth
        + QStringLiteral(" AND CaseNotes.%1 = True AND StateAuthorization_1.ServiceCode = '%2' "
                         "ORDER BY UserNames.FirstName, UserNames.LastName, CaseNotes.ProviderID, "
                         "Intake.FirstName, Intake.LastName, CaseNotes.SocSecNo, "
                         "CaseNotes.[Date], CaseNotes.Sequence, StateAuthorization_1.DocNo");
}

// %1 and %2: the period as above, %3 the service (1 OST, 2 EPJDP). A note
// counts its OST and its EPJDP contacts and units alike, whichever program's
// authorization it is on; with either count empty it adds nothing.
QString PlainContractReport()
{
    // Joined with + and not &, so in Access a missing start or end date makes the whole text Null
    // instead of leaving half a range. The same expression is repeated in the GROUP BY.
    const QString serviceDate = QStringLiteral(
        "Format([StateAuthorization].[CSCSvcStartDate],'mm/dd/yyyy')+' - '+"
        "Format([StateAuthorization].[CSCSvcEndDate],'mm/dd/yyyy')");
    // The outer joins keep authorizations that lack a counselor or a district. The condition on
    // ServiceCode still removes notes without an authorization, so the result holds billed notes
    // only. DocNo ends the order and separates several authorizations of one client.
    return QStringLiteral("SELECT StateAuthorization.ServiceCode, Intake.LastName, Intake.FirstName, "
                          "SUM([CaseNotes].[OSTContacts]+[CaseNotes].[EPJDPContacts]) AS Contacts, "
                          "SUM([CaseNotes].[OSTUnits]+[CaseNotes].[EPJDPUnits]) AS Units, "
                          "DRCounselors.CounselorName, Districts.DistName, ")
        + serviceDate
        + QStringLiteral(" AS ServiceDate, StateAuthorization.DocNo "
                         "FROM (DRCounselors LEFT JOIN Districts ON (DRCounselors.BranchNo = Districts.BranchNo) "
                         "AND (DRCounselors.DistNo = Districts.DistNo)) "
                         "RIGHT JOIN (StateAuthorization RIGHT JOIN (Intake "
                         "LEFT JOIN CaseNotes ON Intake.SocSecNo = CaseNotes.SocSecNo) "
                         "ON StateAuthorization.ID = CaseNotes.AuthorizationID ) "
                         "ON DRCounselors.DRCounselorID = StateAuthorization.DRCounselorID "
                         "WHERE StateAuthorization.ServiceCode Is Not Null AND StateAuthorization.ServiceCode = '%3' "
                         "AND CaseNotes.Date>=%1 AND CaseNotes.Date<%2 "
                         "GROUP BY StateAuthorization.ServiceCode, Intake.LastName, Intake.FirstName, "
                         "DRCounselors.CounselorName, Districts.DistName, ")
        + serviceDate
        + QStringLiteral(", StateAuthorization.DocNo ORDER BY Intake.LastName, Intake.FirstName, StateAuthorization.DocNo");
}

// The case-note listings' notes of the period with their clients and
// authorizations, in the listings' order: every client's (%1 and %2 the
// period) and, with PROVIDERS, every provider's.
QString PlainNoteListing(bool providers)
{
    // With providers set, the provider's names and number are put in front of the sort keys and
    // ProviderID joins the columns; the notes selected are the same either way. The outer joins
    // keep notes that lack an intake row, a user row or an authorization. Date and Sequence at the
    // end settle the order among one client's notes.
    return QStringLiteral("SELECT CaseNotes.SocSecNo, CaseNotes.Sequence, CaseNotes.[Date], ")
        + (providers ? QStringLiteral("CaseNotes.ProviderID, ") : QString())
        + QStringLiteral("StateAuthorization.DocNo, INTAKE.HomePhone "
                         "FROM ((CaseNotes LEFT JOIN INTAKE ON INTAKE.SocSecNo = CaseNotes.SocSecNo) "
                         "LEFT JOIN UserNames ON UserNames.ID = CaseNotes.ProviderID) "
                         "LEFT JOIN StateAuthorization ON CaseNotes.AuthorizationID = StateAuthorization.ID "
                         "WHERE CaseNotes.[Date]>=%1 AND CaseNotes.[Date]<%2 ORDER BY ")
        + (providers ? QStringLiteral("UserNames.LastName, UserNames.FirstName, CaseNotes.ProviderID, ") : QString())
        + QStringLiteral("INTAKE.LastName, INTAKE.FirstName, CaseNotes.SocSecNo, StateAuthorization.DocNo, "
                         "CaseNotes.[Date], CaseNotes.Sequence");
}

// The contract reports' clients and sums and reports 32 and 33 as they were
// written before, with the clients' rows on the right of a RIGHT JOIN; %1 and
// %2 the period, %3 the service, %4 the period's last day and %5 a year after it.
const QString kNotesWithAuthorization = QStringLiteral(
    "FROM StateAuthorization RIGHT JOIN (Intake LEFT JOIN CaseNotes ON Intake.SocSecNo = CaseNotes.SocSecNo) "
    "ON StateAuthorization.ID = CaseNotes.AuthorizationID "
    "WHERE StateAuthorization.ServiceCode Is Not Null AND StateAuthorization.ServiceCode = '%3' "
    "AND CaseNotes.Date>=%1 AND CaseNotes.Date<%2");

QString RightJoinContractClients()
{
    // DISTINCT reduces the notes to one row per client. There is no ORDER BY, so the rows may come
    // in any order and the test sorts both sides before comparing.
    return QStringLiteral("SELECT DISTINCT StateAuthorization.SocSecNo ") + kNotesWithAuthorization;
}

QString RightJoinContractSums()
{
    // An aggregate without GROUP BY gives exactly one row, even when no note matches; both sums
    // are then Null.
    return QStringLiteral("SELECT SUM([CaseNotes].[OSTContacts]+[CaseNotes].[EPJDPContacts]) AS Contacts, "
                          "SUM([CaseNotes].[OSTUnits]+[CaseNotes].[EPJDPUnits]) AS Units ")
        + kNotesWithAuthorization;
}

// Joins to each client the latest plan from each of four tables, then the user named on each plan.
// The text closes seven parentheses it does not open, one after each plan table and three among
// the user joins, so the caller's FROM must have seven still open before it.
QString PlanProviderJoins()
{
    QString joins;
    // NOT EXISTS keeps a plan only if the client has no newer one: a later EntryDate wins, a dated
    // plan beats an undated one, and ServiceID decides between equal or missing dates. Client 6
    // has OST plans of 7 January and 1 September 2023, so the second is taken. The table name is
    // filled in here, before the caller's text brings in the period's own %1.
    for (const char* table : {"VSPCAST", "VSPEPJDP", "VSPJAR", "VSPOST"})
        joins += QStringLiteral(
                     "LEFT JOIN %1 ON (Intake.SocSecNo = %1.SocSecNo AND NOT EXISTS (SELECT * FROM %1 AS Newer "
                     "WHERE Newer.SocSecNo = %1.SocSecNo AND (Newer.EntryDate > %1.EntryDate "
                     "OR (%1.EntryDate Is Null AND Newer.EntryDate Is Not Null) "
                     "OR ((Newer.EntryDate = %1.EntryDate OR (Newer.EntryDate Is Null AND %1.EntryDate Is Null)) "
                     "AND Newer.ServiceID > %1.ServiceID))))) ")
                     .arg(QLatin1String(table));
    return joins
        + QStringLiteral("LEFT JOIN UserNames ON VSPOST.ProviderID = UserNames.ID) "
                         "LEFT JOIN UserNames AS UserNames_1 ON VSPCAST.ProviderID = UserNames_1.ID) "
                         "LEFT JOIN UserNames AS UserNames_2 ON VSPEPJDP.ProviderID = UserNames_2.ID) "
                         "LEFT JOIN UserNames AS UserNames_3 ON VSPJAR.ProviderID = UserNames_3.ID ");
}

// Builds the SELECT, WHERE and ORDER BY that the two client listings share. The caller supplies
// the whole FROM clause and any further conditions; both are pasted in directly, so each must end
// in a space unless it is empty.
QString RightJoinListing(const QString& from, const QString& also)
{
    // A plan without a provider, or with one who has no user row, gives an empty name in Access,
    // because & takes Null as empty text.
    auto name = [](const char* table, const char* alias) {
        return QStringLiteral("Trim([%1].[FirstName] & ' ' & [%1].[LastName]) AS %2, ").arg(QLatin1String(table), QLatin1String(alias));
    };
    // DISTINCT merges a client's authorizations that share counselor and service into one row. The
    // aliases are not in numeric order: PSP2 is the EPJDP plan's user under UserNames_2 and PSP3
    // the CAST plan's under UserNames_1, matching the joins in PlanProviderJoins.
    return QStringLiteral("SELECT DISTINCT Intake.LastName, Intake.FirstName, Intake.SocSecNo, DRCounselors.CounselorName, "
                          "IIf([StateAuthorization].[ServiceCode]='1','OST',IIf([StateAuthorization].[ServiceCode]='2','EPJDP','')) AS Service, ")
        + name("UserNames", "PSP1") + name("UserNames_2", "PSP2") + name("UserNames_1", "PSP3") + name("UserNames_3", "PSP4")
        + QStringLiteral("Intake.DateCurrSrv ") + from
        + QStringLiteral("WHERE Intake.DateCurrSrv>=%1 AND Intake.DateCurrSrv<%2 AND ProgCSC = True ") + also
        + QStringLiteral("ORDER BY Intake.LastName, Intake.FirstName, Intake.SocSecNo, "
                         "DRCounselors.CounselorName, Service, PSP1, PSP2, PSP3, PSP4");
}

QString RightJoinExpiredIntakes()
{
    // Authorizations are joined by client here, so one with several can give several rows and one
    // with none still gives a row. Eight parentheses are opened in front; the counselor join
    // closes one and PlanProviderJoins the other seven.
    return RightJoinListing(QStringLiteral("FROM ((((((((DRCounselors RIGHT JOIN (Intake LEFT JOIN StateAuthorization "
                                           "ON Intake.SocSecNo = StateAuthorization.SocSecNo) "
                                           "ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID) ")
                                + PlanProviderJoins(),
                            {});
}

QString RightJoinServedAfter()
{
    // Unlike the expired intakes, the authorization is reached through each note's
    // AuthorizationID, so only those the notes refer to appear. The notes' range begins on the
    // period's last day itself: for March 2024 it runs from 03/31/2024 up to but not including
    // 03/31/2025. Of the nine parentheses before Intake, PlanProviderJoins closes seven and the
    // text after it two.
    return RightJoinListing(QStringLiteral("FROM (DRCounselors RIGHT JOIN StateAuthorization "
                                           "ON DRCounselors.DRCounselorID = StateAuthorization.DRcounselorID) "
                                           "RIGHT JOIN (((((((((Intake ")
                                + PlanProviderJoins().trimmed()
                                + QStringLiteral(") LEFT JOIN CaseNotes ON Intake.SocSecNo = CaseNotes.SocSecNo) "
                                                 "ON StateAuthorization.ID = CaseNotes.AuthorizationID "),
                            QStringLiteral("AND CaseNotes.SocSecNo Is Not Null AND CaseNotes.Date>=%4 AND CaseNotes.Date<%5 "));
}

// ---- the generated database -----------------------------------------------------

QString Literal(const QDate& date)
{
    // Gives an Access date literal such as #03/31/2024#, month first. In Qt's format MM is the
    // month, while mm would be minutes.
    return u'#' + date.toString(QStringLiteral("MM/dd/yyyy")) + u'#';
}

// Providers 11-13 (13 without a row of its own); 24 clients (two of one
// name, one without an intake row; a current service date, six in March
// 2024; some with plans), each with 0 to 3 authorizations of
// either program (starting and ending within a month, one without an end;
// a counselor with an office, one without, one without a row, or none); 600 notes from May 2023 to August 2024, some at a time of
// day on a month's last day, billed and unbilled (no number, 0 or -1), some
// without a provider, with empty units or contacts.
QString GeneratedRows()
{
    // The fixed seed gives the same rows on each run. Values depend on the order of the draws:
    // adding, removing or moving one changes everything generated after it, and with it the row
    // counts that the tests expect at least.
    QRandomGenerator random(20240331);
    // bounded(100) gives 0 to 99, so chance(5) is true for the five values 0 to 4.
    auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
    auto flag = [&](int percent) { return chance(percent) ? QStringLiteral("True") : QStringLiteral("False"); };
    // About one value in ten is NULL, the rest run from 0 to most inclusive: count(3) gives NULL,
    // 0, 1, 2 or 3. The NULLs exercise both Nz in the matrices and the plain + in the contract
    // sums.
    auto count = [&](int most) { return chance(10) ? QStringLiteral("NULL") : QString::number(random.bounded(most + 1)); };
    QStringList out{
        QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (11, 'P11', 'Pat', 'Provider', 1, 0);"),
        QStringLiteral("INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Manager) VALUES (12, 'P12', 'Ann', 'Provider', 1, 0);"),
        QStringLiteral("INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (1, 1, 'North');"),
        QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName) VALUES (1, 1, 1, 'Kim Lee');"),
        QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName) VALUES (2, 2, 1, 'Max Roe');")};
    const QStringList lasts{QStringLiteral("Moreno"), QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Chen")};
    const QStringList firsts{QStringLiteral("Ana"), QStringLiteral("Ben"), QStringLiteral("Cara")};
    const int clients = 24;
    // The authorization numbers created for each client, so that a note made later refers only to
    // one of its own client's.
    QList<QList<long>> authorizations(clients);
    long id = 500;
    for (int c = 0; c < clients; ++c) {
        // Eight digits padded with zeros after a 7, quotes included: client 5 becomes '700000005'.
        // The notes' INSERT below builds the number in the same way and must stay in step, or the
        // joins find nothing.
        const QString ssn = QStringLiteral("'7%1'").arg(c, 8, 10, QLatin1Char('0'));
        // Clients 0 and 1 both take index 0, Ana Moreno. Three first and four last names also
        // repeat after twelve clients, so client 12 has that name too and 3 and 15 are both Ana
        // Chen. Only SocSecNo then keeps them apart and in order.
        const int name = c < 2 ? 0 : c;
        // Client 2 gets no intake row but does get notes and perhaps authorizations. For the
        // others, multiples of 4 have service dates from 1 to 21 March 2024; the rest follow in
        // steps of 15 days from July 2023, which puts clients 17 and 18 on 12 and 27 March as
        // well.
        if (c != 2)
            out << QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, ProgCSC, DateCurrSrv) VALUES (%1, '%2', '%3', %4, %5);")
                       .arg(ssn, firsts[name % firsts.size()], lasts[name % lasts.size()], flag(40),
                            Literal(c % 4 ? QDate(2023, 7, 1).addDays(15 * c) : QDate(2024, 3, c + 1)));
        // Plans of each kind for some clients: a provider with a user row,
        // one without, none; client 6 with two OST plans.
        if (c % 3 == 0)
            out << QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (%1, 1, %2, 11);")
                       .arg(ssn, Literal(QDate(2023, 1, 1).addDays(c)));
        // The newer of client 6's two OST plans names provider 12, the older one 11, so a
        // statement that picked the wrong plan would show another name under PSP1.
        if (c == 6)
            out << QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (%1, 2, %2, 12);")
                       .arg(ssn, Literal(QDate(2023, 9, 1)));
        // An undated plan whose provider 99 has no user row: it must still be joined, with an
        // empty provider name.
        if (c % 4 == 0)
            out << QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (%1, 2, NULL, 99);").arg(ssn);
        if (c % 5 == 0)
            out << QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (%1, 5, %2, NULL);")
                       .arg(ssn, Literal(QDate(2024, 2, 1)));
        if (c % 7 == 0)
            out << QStringLiteral("INSERT INTO VSPCAST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (%1, 3, %2, 12);")
                       .arg(ssn, Literal(QDate(2024, 2, 1)));
        // The draw is made once, when the loop starts, and gives 0 to 3 authorizations.
        for (int a = int(random.bounded(4)); a > 0; --a) {
            const QDate startDate = QDate(2023, 6, 1).addDays(random.bounded(400));
            // Tested before id is raised, so the authorization without an end date is number 504.
            // No end is drawn for it.
            const QString endDate = id == 503 ? QStringLiteral("NULL") : Literal(startDate.addDays(random.bounded(200)));
            const int counselor = int(random.bounded(4));  // 0 none, 3 without a row
            // The first number used is 501, since id is raised before it is written. %1 stands
            // twice, so number 501 also gets the document number D-501, which makes DocNo unique.
            out << QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, ServiceCode, CSCSvcStartDate, "
                                  "CSCSvcEndDate, DRCounselorID) VALUES (%1, %2, 'D-%1', '%3', %4, %5, %6);")
                       .arg(QString::number(++id), ssn, chance(50) ? QStringLiteral("1") : QStringLiteral("2"),
                            Literal(startDate), endDate, counselor ? QString::number(counselor) : QStringLiteral("NULL"));
            // id now holds the number just written by the INSERT above, so this must come after
            // it.
            authorizations[c] << id;
        }
    }
    // Counts each client's notes from 1, which makes client and Sequence together unique and gives
    // the listings a last sort key without ties.
    QList<int> sequences(clients, 0);
    for (int n = 0; n < 600; ++n) {
        const int c = int(random.bounded(clients));
        // Adds 0 to 489 days, so notes also fall before and after both tested periods and a wrong
        // bound would let them in.
        QDate day = QDate(2023, 5, 1).addDays(random.bounded(490));
        QString date = Literal(day);
        // Such a note shows whether the last day is fully included: 4:30 PM on 31 March 2024 lies
        // before #04/01/2024# but after #03/31/2024#, so a statement ending with "up to the last
        // day" would lose it.
        if (n % 9 == 0) {  // a time of day on a month's last day
            day = QDate(day.year(), day.month(), day.daysInMonth());
            date = u'#' + day.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 4:30:00 PM#");
        }
        // The three ways a note can be unbilled: half of the draws give NULL, about 15 in 100 give
        // 0 and about 35 in 100 give -1. The next step replaces about half of these with a real
        // number where the client has authorizations.
        QString authorization = chance(50) ? QStringLiteral("NULL") : chance(30) ? QStringLiteral("0") : QStringLiteral("-1");
        if (!authorizations[c].isEmpty() && chance(50))
            authorization = QString::number(authorizations[c][random.bounded(authorizations[c].size())]);
        const QString provider = chance(5) ? QStringLiteral("NULL") : QString::number(11 + random.bounded(3));
        // A note that is not OST is always EPJDP, and an OST note is also EPJDP about one time in
        // ten, so each note has at least one service and some have both.
        const bool ost = chance(50);
        // The flags and counts sit in a braced list because C++ evaluates its elements from left
        // to right, which fixes the order of the random draws. As arguments of one call their
        // order would be up to the compiler, and the rows could differ between builds.
        out << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID, Evaluation, "
                              "Student, JobRetention, PlacedRetained, EquipmentLoan, OnSite, OnSiteTraining, OST, OSTContacts, "
                              "OSTUnits, EPJDP, EPJDPContacts, EPJDPUnits, CaseNote) VALUES ('7%1', %2, %3, %4, %5, ")
                   .arg(c, 8, 10, QLatin1Char('0'))
                   .arg(++sequences[c])
                   .arg(provider, date, authorization)
                   + QStringList{flag(15), flag(10), flag(8), flag(8), flag(6), flag(20), flag(15),
                                 ost ? QStringLiteral("True") : QStringLiteral("False"), count(3), count(8),
                                 ost ? flag(10) : QStringLiteral("True"), count(3), count(8)}
                         .join(QStringLiteral(", "))
                   + QStringLiteral(", 'Note');");
    }
    return out.join(u'\n') + u'\n';
}

// Every value of every row, in order, of SQL's columns named as REFERENCE's.
QStringList Rows(const QString& sql, const QStringList& columns)
{
    // Each row becomes one string with its values separated by |, so comparing two lists checks
    // values, number of rows and order at once.
    QStringList rows;
    platform::Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, platform::adOpenForwardOnly, platform::adLockReadOnly);
    while (!rs.Eof()) {
        QStringList values;
        // Values are looked up by name, so the rewritten statement may list its columns in another
        // order or have extra ones, but each name in the list has to exist in it.
        for (const QString& column : columns) {
            // Null gets a text of its own, so that it does not compare equal to an empty string.
            const QVariant v = rs.Value(column);
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << values.join(u'|');
        rs.MoveNext();
    }
    return rows;
}

// The names come from the opened recordset's fields, so they are available even when the statement
// gives no rows.
QStringList ColumnsOf(const QString& sql)
{
    platform::Recordset rs;
    rs.Open(sql, *TestSession().gDataConnection, platform::adOpenForwardOnly, platform::adLockReadOnly);
    QStringList columns;
    for (int i = 0; i < rs.FieldCount(); ++i)
        columns << rs.FieldName(i);
    return columns;
}

} // namespace

// Each test is a pair: the _data function lists a reference statement, its rewritten form and a
// least number of rows, and the function of the same name runs once for each such entry. The tests
// only read, so they can share the one database filled at the start.
class TestPeriodStatements : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private slots:
    // Qt Test runs this once before the tests. The generated rows are appended to the shipped
    // ones, so the statements run over both.
    void initTestCase()
    {
        m_connect = StartFormTest(m_backend, QStringLiteral("period_statements"),
                                  ShippedStatements("data.sql") + GeneratedRows(), m_folder);
        // Skipping here skips the whole class for this backend, as Qt Test runs no test function
        // after a skipped initTestCase.
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        OpenDataConnection(m_connect);
    }

    // Rows and ColumnsOf read through this connection, so it may be dropped only after the last
    // test; Qt Test calls this then.
    void cleanupTestCase() { TestSession().gDataConnection.reset(); }

    void sameRowsAsThePlainStatement_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<int>("least");  // rows the generated notes give at least
        const QList<std::pair<QDate, QDate>> periods{{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                                     {QDate(2023, 7, 1), QDate(2024, 6, 30)}};
        for (const auto& [start, end] : periods) {
            const QString name = start.month() == end.month() ? QStringLiteral("month") : QStringLiteral("fiscal year");
            // Uses replace and not arg, so that both dates go in wherever they stand while %3 is
            // left for the caller. The upper bound is the day after the end: March 2024 becomes
            // #03/01/2024# and #04/01/2024#.
            auto period = [&](const QString& sql) { return QString(sql).replace(QStringLiteral("%1"), Literal(start)).replace(QStringLiteral("%2"), Literal(end.addDays(1))); };
            QTest::newRow(qPrintable(name + QStringLiteral(": service matrix")))
                << period(PlainServiceMatrix()) << ServiceMatrixSQL(start, end) << 20;
            // Provider 11 has a user row and 13 has none, so both the filled and the empty
            // provider names are compared.
            for (const long provider : {11, 13})
                QTest::newRow(qPrintable(name + QStringLiteral(": my clients of %1").arg(provider)))
                    << period(PlainMyClientsMatrix()).replace(QStringLiteral("%3"), QString::number(provider))
                    << MyClientsMatrixSQL(provider, start, end) << 5;
            QTest::newRow(qPrintable(name + QStringLiteral(": placement matrix")))
                << period(PlainPlacementMatrix()) << PlacementMatrixSQL(start, end) << 3;
            // The period's placeholders are already gone, so arg fills %3, the lowest one left,
            // with the service code.
            QTest::newRow(qPrintable(name + QStringLiteral(": OST contract")))
                << period(PlainContractReport()).arg(QStringLiteral("1"))
                << ContractReportSQL(1, start, end) << 3;
            QTest::newRow(qPrintable(name + QStringLiteral(": EPJDP contract")))
                << period(PlainContractReport()).arg(QStringLiteral("2"))
                << ContractReportSQL(2, start, end) << 3;
        }
        // This statement takes no period and so stands outside the loop. Its %1 is both the note's
        // flag column and the text shown as ServiceType.
        QTest::newRow("billing review, OST") << PlainBillingReview().arg(QStringLiteral("OST"), QStringLiteral("1"))
                                             << BillingReviewSQL(QStringLiteral("OST")) << 30;
        QTest::newRow("billing review, EPJDP") << PlainBillingReview().arg(QStringLiteral("EPJDP"), QStringLiteral("2"))
                                               << BillingReviewSQL(QStringLiteral("EPJDP")) << 15;
    }
    void sameRowsAsThePlainStatement()
    {
        QFETCH(QString, reference);
        QFETCH(QString, rewritten);
        QFETCH(int, least);
        const QStringList columns = ColumnsOf(reference);
        // Only the number of columns is compared here; the names are tested indirectly, as Rows
        // looks up each reference name in the rewritten statement.
        QCOMPARE(ColumnsOf(rewritten).size(), columns.size());
        const QStringList expected = Rows(reference, columns);
        // Two empty results would be equal and prove nothing, so the reference must first give the
        // least number of rows. The actual count is printed on failure.
        QVERIFY2(expected.size() >= least, qPrintable(QString::number(expected.size())));
        QCOMPARE(Rows(rewritten, columns), expected);
    }

    // The listings of every note of a period read a short period's notes by
    // their date and a longer one's in client order: the same notes in the
    // same order either way, those at a time of day on the period's last day
    // among them, and those of a client without an intake row or of a
    // provider without a user row. Columns by the reference's names.
    void noteListingsSameRows_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<int>("least");
        const QList<std::pair<QDate, QDate>> periods{{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                                     {QDate(2023, 12, 1), QDate(2024, 2, 1)},
                                                     {QDate(2023, 7, 1), QDate(2024, 6, 30)}};
        for (const auto& [start, end] : periods) {
            const QString name = QStringLiteral("%1 days").arg(start.daysTo(end) + 1);
            auto period = [&](const QString& sql) {
                return QString(sql).replace(QStringLiteral("%1"), Literal(start)).replace(QStringLiteral("%2"), Literal(end.addDays(1)));
            };
            // Half the days between the two dates, giving 15, 31 and 182 rows for the periods of
            // 31, 63 and 366 days. The 600 notes are spread over 490 days, more than one a day,
            // which leaves a margin.
            const int least = int(start.daysTo(end)) / 2;
            QTest::newRow(qPrintable(name + QStringLiteral(": every client's notes")))
                << period(PlainNoteListing(false)) << CaseNotesByClientSQL(start, end) << least;
            QTest::newRow(qPrintable(name + QStringLiteral(": every provider's notes")))
                << period(PlainNoteListing(true)) << CaseNotesAllSQL(start, end) << least;
        }
    }
    void noteListingsSameRows()
    {
        QFETCH(QString, reference);
        QFETCH(QString, rewritten);
        QFETCH(int, least);
        // The column counts are not compared in this test: the rewritten listings may carry
        // further columns, and only the reference's are read from them.
        const QStringList columns = ColumnsOf(reference);
        const QStringList expected = Rows(reference, columns);
        QVERIFY2(expected.size() >= least, qPrintable(QString::number(expected.size())));
        QCOMPARE(Rows(rewritten, columns), expected);
    }

    // The statements that joined the clients' rows on the right of a RIGHT
    // JOIN now join from the clients' side: the same rows, with notes on no
    // authorization or on one the authorizations lack, authorizations
    // without a counselor or with one not on the list, clients with several
    // authorizations and plans without a provider or with one who is no user.
    void sameRowsAsTheRightJoins_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<int>("least");
        const QList<std::pair<QDate, QDate>> periods{{QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                                     {QDate(2023, 7, 1), QDate(2024, 6, 30)}};
        for (const auto& [start, end] : periods) {
            const bool month = start.month() == end.month();
            const QString name = month ? QStringLiteral("month") : QStringLiteral("fiscal year");
            // The statement is taken by value, so the replacements change a copy. Besides the
            // period it fills %4 with the last day and %5 with the same day a year later; %3 is
            // left for the contract statements' service code.
            auto period = [&](QString sql) {
                return sql.replace(QStringLiteral("%1"), Literal(start))
                    .replace(QStringLiteral("%2"), Literal(end.addDays(1)))
                    .replace(QStringLiteral("%4"), Literal(end))
                    .replace(QStringLiteral("%5"), Literal(end.addYears(1)));
            };
            for (const int service : {1, 2}) {
                const QString code = QString::number(service);
                QTest::newRow(qPrintable(name + QStringLiteral(": contract clients ") + code))
                    << period(RightJoinContractClients()).replace(QStringLiteral("%3"), code)
                    << ContractClientsSQL(service, start, end) << (month ? 3 : 10);
                QTest::newRow(qPrintable(name + QStringLiteral(": contract sums ") + code))
                    << period(RightJoinContractSums()).replace(QStringLiteral("%3"), code)
                    << ContractSumsSQL(service, start, end) << 1;
            }
            QTest::newRow(qPrintable(name + QStringLiteral(": expired intakes")))
                << period(RightJoinExpiredIntakes()) << ExpiredIntakesSQL(start, end) << (month ? 6 : 12);
            QTest::newRow(qPrintable(name + QStringLiteral(": served after the period")))
                << period(RightJoinServedAfter()) << ServedAfterPeriodSQL(start, end) << (month ? 8 : 12);
        }
    }
    void sameRowsAsTheRightJoins()
    {
        QFETCH(QString, reference);
        QFETCH(QString, rewritten);
        QFETCH(int, least);
        const QStringList columns = ColumnsOf(reference);
        // Stricter than in the first test: names and their order must match too, not just their
        // number.
        QCOMPARE(ColumnsOf(rewritten), columns);
        QStringList expected = Rows(reference, columns);
        QVERIFY2(expected.size() >= least, qPrintable(QString::number(expected.size())));
        QStringList found = Rows(rewritten, columns);
        // The one-row contract sums have no ORDER BY either and pass through here unchanged. The
        // listings with an ORDER BY are compared unsorted, so that their order is tested as well.
        if (!reference.contains(QStringLiteral("ORDER BY"))) {  // the contract's clients come in no set order
            std::sort(expected.begin(), expected.end());
            std::sort(found.begin(), found.end());
        }
        QCOMPARE(found, expected);
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(TestPeriodStatements)
#include "tst_period_statements.moc"
