// Fills a temporary data database with 2,000 clients (the statistics tests'
// generated population) and 1,000,000 case notes (500 a client over one
// fiscal year, each against the client's OST or EPJDP authorization, one in
// a hundred recorded without one), then times the service matrix, the billing
// review, the case-note listings of a month (every client's notes, every
// provider's) and the client statistics, for one month and for the fiscal
// year: each laid out and written to a PDF file, and laid out with its first
// page drawn as the preview shows it, against the plainest way to the same
// rows: hand-written SQLite SQL over the same database (its indexes; one
// statement for the statistics' 23), read to
// its end through the engine's C interface (BareRead.h). Prints the times and
// the ratios. Aim: each report within 2x plain SQL, the billing review under
// 1 s. The PDF is also set against a bare loop drawing the same pages into a
// QPdfWriter (BarePdf.h): the pages' own cost, apart from the rows'. The plain SQL's rows must be the program's statements' rows:
// each run compares them once, untimed, and a difference fails the bench.
// With INTAKE_BENCH_MYSQL set to a server connection string (its database is
// replaced) the same population and notes are loaded into the server and
// the same reports run there, against plain MariaDB SQL.
// Then the client listings of a fiscal year (reports 32 and 33) over many
// more clients (1,000,000 by default; the third argument), their intake dates
// over fifteen years, against the same statement read bare with the
// period's date index (SQLite is told to take it).
// INTAKE_BENCH_REPORTS, when set, times only the reports whose name holds it
// ("billing"). The first page on the screen is timed three times, warm,
// beside the statements it ran read bare (three times); the aim (1.5x the
// plain SQL plus 100 ms) is judged on the fastest run. So is View through
// the report menu's path until the preview window has painted page 1
// (BenchView.h).
// Run by hand: build/bench/bench_period_reports [clients] [notes per client] [listing clients]
#include "BarePdf.h"
#include "BareRead.h"
#include "BenchSupport.h"
#include "BenchView.h"
#include "PlainStatistics.h"
#include "StatisticsFixture.h"

#include "reports/base/ReportFrame.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportRun.h"
#include "reports/casenotes/CaseNoteReportQueries.h"
#include "reports/lists/ReferenceListQueries.h"
#include "reports/matrices/MatrixReportQueries.h"
#include "reportmenu/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "reports/statistics/StatisticsReportQueries.h"
#include "state/DataAccessState.h"
#include "state/ReportContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>

namespace {

const QDate kYearStart(2024, 7, 1);
const QDate kYearEnd(2025, 6, 30);
const qint64 kFirstAuthorization = 900000;

// A yes/no value as the program stores it.
int Flag(bool yes) { return yes ? -1 : 0; }

// Two authorizations a client over the whole year (OST "1", EPJDP "2") and
// the client's notes, each of one program with its contacts and units.
// The notes go in a few hundred a statement: the server is not waited for
// note by note.
void FillNotes(const statfix::Fixture& fixture, int notesPerClient)
{
    platform::Connection& c = *TestSession().gDataConnection;
    QRandomGenerator random(20241201);
    c.BeginTrans();
    QSqlQuery authorization(c.Database());
    authorization.prepare(c.Translate(QStringLiteral(
        "INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, ServiceCode, CSCSvcStartDate, CSCSvcEndDate) VALUES (?,?,?,?,?,?)")));
    BatchInsert notes(c, QStringLiteral(
                             "INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], Evaluation, JobRetention, "
                             "PlacedRetained, OnSite, OST, OSTContacts, OSTUnits, EPJDP, EPJDPContacts, EPJDPUnits, "
                             "AuthorizationID, CaseNote, EntryDate) VALUES "),
                      17);
    const int days = int(kYearStart.daysTo(kYearEnd)) + 1;
    qint64 id = kFirstAuthorization;
    for (const statfix::Client& client : fixture.clients) {
        const qint64 ost = ++id, epjdp = ++id;
        for (const QVariantList& row : {QVariantList{ost, client.ssn, QStringLiteral("O-%1").arg(ost), QStringLiteral("1")},
                                        QVariantList{epjdp, client.ssn, QStringLiteral("E-%1").arg(epjdp), QStringLiteral("2")}}) {
            for (const QVariant& v : row)
                authorization.addBindValue(v);
            authorization.addBindValue(kYearStart);
            authorization.addBindValue(kYearEnd);
            authorization.exec();
        }
        for (int n = 1; n <= notesPerClient; ++n) {
            const QDate date = kYearStart.addDays(random.bounded(days));
            const bool isOst = random.bounded(2);
            const bool unauthorized = random.bounded(100) == 0;
            const int contacts = 1 + random.bounded(3), units = 1 + random.bounded(8);
            notes.Add(QVariantList{
                     client.ssn, n, 1 + random.bounded(5), date, Flag(random.bounded(10) == 0), Flag(random.bounded(20) == 0),
                     Flag(random.bounded(50) == 0), Flag(random.bounded(4) == 0), Flag(isOst), isOst ? contacts : 0,
                     isOst ? units : 0, Flag(!isOst), isOst ? 0 : contacts, isOst ? 0 : units,
                     unauthorized ? QVariant() : QVariant(qlonglong(isOst ? ost : epjdp)),
                     QStringLiteral("Met with the client at the job site."), date});
        }
    }
    notes.Finish();
    c.CommitTrans();
}

// CLIENTS more intakes for the client listings: intake dates over fifteen
// years, half of them CSC clients, an authorization (of one of twenty
// counselors) for a third, an OST plan with one of five providers for a
// fifth, and a note in the year after the fiscal year for one in ten.
void FillListingClients(int clients)
{
    platform::Connection& c = *TestSession().gDataConnection;
    QRandomGenerator random(20261217);
    c.BeginTrans();
    for (int counselor = 1; counselor <= 20; ++counselor)
        c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (%1, "
                                 "'Counselor Nguyen-Whitfield %1', True)")
                      .arg(800 + counselor));
    BatchInsert intake(c, QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, DateCurrSrv, ProgCSC) VALUES "), 5);
    BatchInsert authorization(c, QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo, ServiceCode, "
                                                "DRcounselorID) VALUES "), 5);
    BatchInsert plan(c, QStringLiteral("INSERT INTO VSPOST (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES "), 4);
    BatchInsert note(c, QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, ProviderID, [Date], AuthorizationID) VALUES "), 5);
    static const char* const kLast[] = {"Rodriguez-Villanueva", "Nguyen", "O'Brien", "Smith", "Whitfield", "Okafor",
                                        "Kowalski", "Lee", "Martinez", "Johnson"};
    static const char* const kFirst[] = {"Maria Guadalupe", "James", "Aisha", "Wei", "John", "Fatima", "Olga", "Pat"};
    const QDate first(2010, 1, 1);
    qint64 authorizationID = 2000000;
    for (int i = 0; i < clients; ++i) {
        const QString ssn = QStringLiteral("7%1").arg(i, 8, 10, QLatin1Char('0'));
        const QDate current = first.addDays(random.bounded(15 * 365));
        intake.Add({ssn, QString::fromLatin1(kFirst[random.bounded(8)]),
                    QStringLiteral("%1 %2").arg(QLatin1String(kLast[random.bounded(10)])).arg(random.bounded(5000)), current,
                    Flag(random.bounded(2))});
        if (random.bounded(3) == 0)
            authorization.Add({++authorizationID, ssn, QStringLiteral("D-%1").arg(authorizationID),
                               QString::number(1 + random.bounded(2)), 801 + random.bounded(20)});
        if (random.bounded(5) == 0)
            plan.Add({ssn, 1, current, 1 + random.bounded(5)});
        if (random.bounded(10) == 0)
            note.Add({ssn, 1, 1 + random.bounded(5), kYearEnd.addDays(1 + random.bounded(300)), QVariant()});
    }
    intake.Finish();
    authorization.Finish();
    plan.Finish();
    note.Finish();
    c.CommitTrans();
}

// The generated population, then the notes, into the data connection's
// database.
void FillDatabase(const statfix::Fixture& fixture, int notesPerClient)
{
    TestSession().gDataConnection->BeginTrans();
    for (const QString& statement : fixture.Statements().split(u'\n', Qt::SkipEmptyParts))
        TestSession().gDataConnection->Execute(statement.chopped(1));
    TestSession().gDataConnection->CommitTrans();
    FillNotes(fixture, notesPerClient);
}

// A value as the rows of both sides are compared: empty for none, dates in
// ISO form (a server's midnight time dropped), numbers and number texts as
// numbers (a server's sums come as decimals).
QString CellText(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime at = v.toDateTime();
        return at.time() == QTime(0, 0) ? at.date().toString(Qt::ISODate) : at.toString(Qt::ISODate);
    }
    default: {
        bool number = false;
        const double d = v.toDouble(&number);
        return number ? QString::number(d, 'g', 15) : v.toString();
    }
    }
}

// One row's values as compared.
QString RowText(const std::function<QVariant(int)>& value, int columns)
{
    QStringList cells;
    for (int i = 0; i < columns; ++i)
        cells << CellText(value(i));
    return cells.join(u'|');
}

// Reads every value of every row of each plain statement through the bare
// driver, forward-only; with ROWS, each row's values as compared.
qint64 ReadAll(const QStringList& statements, QStringList* rows = nullptr)
{
    qint64 values = 0;
    for (const QString& sql : statements) {
        QSqlQuery query(TestSession().gDataConnection->Database());
        query.setForwardOnly(true);
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        const int columns = query.record().count();
        while (query.next()) {
            for (int i = 0; i < columns; ++i)
                values += query.value(i).isNull() ? 0 : 1;
            if (rows)
                *rows << RowText([&](int i) { return query.value(i); }, columns);
        }
    }
    return values;
}

// Reads every value of every row of each of the program's statements through
// the program's record set, forward-only; with ROWS, as ReadAll.
void ReadThroughRecordset(const QStringList& statements, QStringList* rows = nullptr)
{
    for (const QString& sql : statements) {
        platform::Recordset rs;
        rs.Open(sql, *TestSession().gDataConnection, platform::adOpenForwardOnly, platform::adLockReadOnly);
        const int columns = rs.FieldCount();
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < columns; ++i)
                rs.Value(i);
            if (rows)
                *rows << RowText([&](int i) { return rs.Value(i); }, columns);
        }
    }
}

QString Iso(const QDate& date)
{
    return u'\'' + date.toString(Qt::ISODate) + u'\'';
}

// The service matrix's rows in plain SQL (SQLite's and MariaDB's alike): the
// period's notes summed per client, then the client's names. SQLite is kept
// from reading every note through IX_CaseNotes_Provider by "+". A month's
// notes are read through IX_CaseNotes_Date (the server told to), a longer
// period's in client order (SQLite kept from the date index by "+").
QString PlainServiceMatrix(const QDate& start, const QDate& end, bool server)
{
    const bool month = start.daysTo(end) < 62;
    QString counts = QStringLiteral("sum(coalesce(AuthorizationID,0)>0), sum(coalesce(AuthorizationID,0)<=0)");
    for (const char* flag : {"Evaluation", "Student", "JobRetention", "PlacedRetained", "EquipmentLoan", "OnSite",
                             "OnSiteTraining", "OST"})
        counts += QStringLiteral(", sum(abs(coalesce(%1,0)))").arg(QLatin1String(flag));
    counts += QStringLiteral(", sum(coalesce(OSTContacts,0)), sum(coalesce(OSTUnits,0)), sum(abs(coalesce(EPJDP,0))), "
                             "sum(coalesce(EPJDPContacts,0)), sum(coalesce(EPJDPUnits,0))");
    const QString notes = server && month ? QStringLiteral("CaseNotes FORCE INDEX (IX_CaseNotes_Date)") : QStringLiteral("CaseNotes");
    const QString date = server ? QStringLiteral("`Date`") : month ? QStringLiteral("Date") : QStringLiteral("+Date");
    return QStringLiteral("SELECT i.LastName, i.FirstName, n.* FROM (SELECT SocSecNo, %1 FROM %6 "
                          "WHERE %2ProviderID >= 0 AND %3 >= %4 AND %3 < %5 GROUP BY SocSecNo) n "
                          "LEFT JOIN Intake i ON i.SocSecNo = n.SocSecNo ORDER BY i.LastName, i.FirstName, n.SocSecNo")
        .arg(counts, server ? QString() : QStringLiteral("+"), date, Iso(start), Iso(end.addDays(1)), notes);
}

const char* const kBillingOrder =
    "ORDER BY u.FirstName, u.LastName, n.ProviderID, i.FirstName, i.LastName, n.SocSecNo, n.Date, n.Sequence, a.DocNo";

// The billing review's rows of one program in plain SQLite: its unbilled
// notes, each with the client's authorizations whose months hold its date.
QString PlainBillingReview(const char* program, char serviceCode)
{
    return QStringLiteral(
               "SELECT trim(coalesce(u.FirstName,'') || ' ' || coalesce(u.LastName,'')), "
               "trim(coalesce(i.FirstName,'') || ' ' || coalesce(i.LastName,'')), n.ProviderID, n.Date, n.SocSecNo, "
               "n.Sequence, a.DocNo, '%1', strftime('%m/%d/%Y', a.CSCSvcStartDate) || ' - ' || "
               "strftime('%m/%d/%Y', a.CSCSvcEndDate) "
               "FROM (SELECT DISTINCT SocSecNo, Sequence, ProviderID, Date FROM CaseNotes "
               "WHERE (AuthorizationID IS NULL OR AuthorizationID <= 0) AND %1 = -1) n "
               "JOIN StateAuthorization a ON a.SocSecNo = n.SocSecNo "
               "LEFT JOIN UserNames u ON u.ID = n.ProviderID LEFT JOIN Intake i ON i.SocSecNo = n.SocSecNo "
               "WHERE a.ServiceCode = '%2' AND substr(a.CSCSvcStartDate,1,7) <= substr(n.Date,1,7) "
               "AND substr(a.CSCSvcEndDate,1,7) >= substr(n.Date,1,7) %3")
        .arg(QLatin1String(program), QChar::fromLatin1(serviceCode), QLatin1String(kBillingOrder));
}

// The same in plain MariaDB: the unbilled notes read through
// IX_CaseNotes_Authorization into a table of their own (the server would
// otherwise start from the authorizations), months compared as YYYYMM numbers.
QString PlainServerBillingReview(const char* program, char serviceCode)
{
    return QStringLiteral(
               "SELECT trim(concat(coalesce(u.FirstName,''), ' ', coalesce(u.LastName,''))), "
               "trim(concat(coalesce(i.FirstName,''), ' ', coalesce(i.LastName,''))), n.ProviderID, n.`Date`, n.SocSecNo, "
               "n.Sequence, a.DocNo, '%1', concat(date_format(a.CSCSvcStartDate, '%m/%d/%Y'), ' - ', "
               "date_format(a.CSCSvcEndDate, '%m/%d/%Y')) "
               "FROM (SELECT DISTINCT SocSecNo, Sequence, ProviderID, `Date` FROM CaseNotes "
               "WHERE (AuthorizationID IS NULL OR AuthorizationID <= 0) AND %1 = -1) n "
               "JOIN StateAuthorization a ON a.SocSecNo = n.SocSecNo "
               "LEFT JOIN UserNames u ON u.ID = n.ProviderID LEFT JOIN Intake i ON i.SocSecNo = n.SocSecNo "
               "WHERE a.ServiceCode = '%2' "
               "AND extract(YEAR_MONTH FROM a.CSCSvcStartDate) <= extract(YEAR_MONTH FROM n.`Date`) "
               "AND extract(YEAR_MONTH FROM a.CSCSvcEndDate) >= extract(YEAR_MONTH FROM n.`Date`) %3")
        .arg(QLatin1String(program), QChar::fromLatin1(serviceCode),
             QString::fromLatin1(kBillingOrder).replace(QStringLiteral("n.Date"), QStringLiteral("n.`Date`")));
}

// A case-note listing's rows in plain SQL: the period's notes with their
// client, provider and authorization, names joined as the listing prints
// them. BY_PROVIDER: the listing of every provider's notes (else of every
// client's). Texts are joined by || on SQLite and concat() on the server.
QString PlainNoteListing(const QDate& start, const QDate& end, bool byProvider, bool server)
{
    auto joined = [server](const QStringList& parts) {
        return server ? QStringLiteral("concat(") + parts.join(u',') + u')' : parts.join(QStringLiteral(" || "));
    };
    const QString provider = QStringLiteral("trim(")
        + joined({QStringLiteral("coalesce(u.FirstName,'')"), QStringLiteral("' '"), QStringLiteral("coalesce(u.LastName,'')")})
        + u')';
    const QString client = joined({QStringLiteral("coalesce(i.LastName,'')"),
                                   QStringLiteral("CASE WHEN i.LastName IS NULL OR i.FirstName IS NULL THEN '' ELSE ', ' END"),
                                   QStringLiteral("coalesce(i.FirstName,'')")});
    const QString date = server ? QStringLiteral("n.`Date`") : QStringLiteral("n.Date");
    return QStringLiteral("SELECT %1, i.HomePhone, n.Sequence, %2, a.DocNo, a.CSCSvcStartDate, a.CSCSvcEndDate, n.SocSecNo, "
                          "n.OST, n.OSTContacts, n.OSTUnits, n.EPJDP, n.EPJDPContacts, n.EPJDPUnits, n.CaseNote, "
                          "n.CSCorCOR, n.FeeType, n.Category FROM CaseNotes n "
                          "LEFT JOIN Intake i ON i.SocSecNo = n.SocSecNo LEFT JOIN UserNames u ON u.ID = n.ProviderID "
                          "LEFT JOIN StateAuthorization a ON a.ID = n.AuthorizationID "
                          "WHERE %2 >= %3 AND %2 < %4 ORDER BY %5i.LastName, i.FirstName, n.SocSecNo, a.DocNo, %2, n.Sequence")
        .arg(byProvider ? client + QStringLiteral(", ") + provider + QStringLiteral(", n.ProviderID")
                        : provider + QStringLiteral(", ") + client,
             date, Iso(start), Iso(end.addDays(1)),
             byProvider ? QStringLiteral("u.LastName, u.FirstName, n.ProviderID, ") : QString());
}

// What the client statistics run: its counts, distributions and income rows
// (over the 2,000 intakes, read through IX_Intake_DateCurrSrv), as the data
// layer gives them to the open database.
QStringList StatisticsStatements(const QDate& start, const QDate& end)
{
    const QString period = StatisticsPeriodClause(start, end);
    QStringList statements{ClientTypesSQL(period), SexSQL(period), VeteransSQL(period), EmployedSQL(period)};
    for (const StatisticsDistribution& d : StatisticsDistributions(period))
        statements << d.sql;
    for (const QString& column : IncomeColumns())
        statements << IncomeSQL(column, period);
    return statements;
}

struct Timing {
    double reportMs = 0, statementMs = 0, plainMs = 0;
    double barePdfMs = 0;  // the same pages drawn by a bare loop
    MinMax screen;      // the first page shown, three runs
    MinMax view;        // View until the preview window painted page 1, three runs
    MinMax firstBare;   // the statements the first page ran, read bare, three runs
    int firstStatements = 0;
    size_t pages = 0;
};

double Elapsed(const std::function<void()>& run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// The report as the report menu builds it for a PDF file (the layout, its
// page set-up and data, the pages and the file), the program's statements
// alone (PROGRAM, read bare) and the plain SQL (PLAIN).
Timing Time(int reportNumber, const QString& title, const QDate& start, const QDate& end, const QStringList& program,
            const QStringList& plain, const QString& pdf)
{
    ReportRequest request;
    request.number = reportNumber;
    request.title = title;
    request.start = start;
    request.end = end;
    const ReportRegistration& reportCase = *FindReportRegistration(reportNumber);
    Timing timing;
    if (!CreateReportLayout(reportCase.layout))
        return timing;
    auto laidOut = [&] {
        std::unique_ptr<ReportFrame> layout = CreateReportLayout(reportCase.layout);
        SetUpReport(*layout, reportCase, request, ReportSQL(request));
        return report::RunReport(*layout, TestSession().gDataConnection.get());
    };
    timing.reportMs = Best([&] {
        QElapsedTimer t;
        t.start();
        const report::Document document = laidOut();
        report::WritePdf(document, pdf, title);
        timing.pages = document.pages.size();
        return t.nsecsElapsed() / 1e6;
    });
    {
        const report::Document document = laidOut();
        timing.barePdfMs = Best([&] { return Elapsed([&] { DrawBarePdf(document, pdf + QStringLiteral(".bare.pdf")); }); });
    }
    // The preview shows page 1 as soon as it is laid out (the rest follows
    // while the user reads), drawn at 96 dpi; against it, the statements
    // page 1 ran read bare. Both warm: each is run once before it is timed.
    auto firstPage = [&](QStringList* statements) {
        QElapsedTimer t;
        t.start();
        std::shared_ptr<ReportFrame> layout(CreateReportLayout(reportCase.layout).release());
        SetUpReport(*layout, reportCase, request, ReportSQL(request));
        report::ReportRun run(*layout, TestSession().gDataConnection.get(), layout);
        run.Advance(1);
        if (!run.Pages()->pages.empty())
            report::RenderPage(*run.Pages(), 0, 96.0);
        const double ms = t.nsecsElapsed() / 1e6;
        if (statements)
            RanStatements(*layout, *statements);
        return ms;
    };
    QStringList firstStatements;
    firstPage(&firstStatements);
    timing.firstStatements = int(firstStatements.size());
    BareRead(*TestSession().gDataConnection, firstStatements);
    timing.firstBare = ThreeRuns([&] { return Elapsed([&] { BareRead(*TestSession().gDataConnection, firstStatements); }); });
    timing.screen = ThreeRuns([&] { return firstPage(nullptr); });
    ViewToFirstPage(request);
    timing.view = ThreeRuns([&] { return ViewToFirstPage(request); });
    BareRead(*TestSession().gDataConnection, program);
    timing.statementMs = Best([&] { return Elapsed([&] { BareRead(*TestSession().gDataConnection, program); }); });
    BareReadNative(*TestSession().gDataConnection, plain);
    timing.plainMs = Best([&] { return Elapsed([&] { BareReadNative(*TestSession().gDataConnection, plain); }); });
    return timing;
}

// Whether the plain SQL's rows are the program's statements' rows, in their
// order; the first difference is printed.
bool SameRowTexts(const QString& name, const QStringList& programRows, const QStringList& plainRows, QTextStream& out)
{
    if (programRows == plainRows)
        return true;
    out << name << ": the plain SQL gives other rows (" << plainRows.size() << " against " << programRows.size() << ")\n";
    for (qsizetype r = 0; r < std::min(programRows.size(), plainRows.size()); ++r) {
        if (programRows[r] != plainRows[r]) {
            out << "  row " << r << ", program: " << programRows[r] << "\n  row " << r << ", plain:   " << plainRows[r] << '\n';
            break;
        }
    }
    return false;
}

// Whether the plain SQL gives the program's statements' rows, in their order.
bool SameRows(const QString& name, const QStringList& program, const QStringList& plain, QTextStream& out)
{
    QStringList programRows, plainRows;
    ReadThroughRecordset(program, &programRows);
    ReadAll(plain, &plainRows);
    return SameRowTexts(name, programRows, plainRows, out);
}

// Whether the statistics' plain statement gives the values of the program's
// statements (the rows of each group in any order).
bool SameStatistics(const QString& name, const QStringList& program, const QStringList& plain, QTextStream& out)
{
    QStringList programRows, plainRows;
    for (int s = 0; s < program.size(); ++s) {
        QStringList rows;
        ReadThroughRecordset({program[s]}, &rows);
        for (const QString& row : std::as_const(rows)) {
            const QStringList cells = row.split(u'|');
            programRows << StatisticsRow(s, [&](int i) { return cells.value(i); });
        }
    }
    ReadAll(plain, &plainRows);
    programRows.sort();
    plainRows.sort();
    return SameRowTexts(name, programRows, plainRows, out);
}

// The client listing STATEMENT as the data layer gives it to the open
// database, with SQLite told to read the period's clients through their date
// index: the plain side of the listings.
QString ThroughDateIndex(const QString& statement, bool server)
{
    QString sql = TestSession().gDataConnection->Translate(statement);
    if (!server)
        sql.replace(QStringLiteral("(Intake LEFT JOIN"), QStringLiteral("(Intake INDEXED BY IX_Intake_DateCurrSrv LEFT JOIN"));
    if (!server && !sql.contains(QStringLiteral("INDEXED BY")))
        qFatal("the listing's statement has changed: %s", qPrintable(sql));
    return sql;
}

struct Run {
    QString name;
    int number;
    QDate start, end;
    QStringList program, plain;
    bool statistics = false;  // the plain side gives the values in other rows
};

// Times each run on the open data database (ENGINE names it in the
// output); false when a plain statement's rows differ from the program's.
bool TimeRuns(const QList<Run>& runs, const QString& engine, const QString& pdf, QTextStream& out);

// Times each period report on the open data database (ENGINE names it in the
// output); false when a plain statement's rows differ from the program's.
bool TimeReports(const QString& engine, bool server, const QString& pdf, QTextStream& out)
{
    // The statements and the plain SQL read on the program's data
    // connection, where a report's statements run on the file database.
    const QDate monthStart(2025, 3, 1), monthEnd(2025, 3, 31);
    const QStringList billingReview{BillingReviewSQL(QStringLiteral("EPJDP")), BillingReviewSQL(QStringLiteral("OST"))};
    const QStringList plainBillingReview =
        server ? QStringList{PlainServerBillingReview("EPJDP", '2'), PlainServerBillingReview("OST", '1')}
               : QStringList{PlainBillingReview("EPJDP", '2'), PlainBillingReview("OST", '1')};
    // The client statistics read the 2,000 intakes: their plain side is one
    // statement over the period's intakes (PlainStatistics.h).
    const QStringList monthStatistics = StatisticsStatements(monthStart, monthEnd);
    const QStringList yearStatistics = StatisticsStatements(kYearStart, kYearEnd);
    const QList<Run> runs{
        {QStringLiteral("service matrix, month"), 4, monthStart, monthEnd, {ServiceMatrixSQL(monthStart, monthEnd)},
         {PlainServiceMatrix(monthStart, monthEnd, server)}},
        {QStringLiteral("service matrix, fiscal year"), 5, kYearStart, kYearEnd, {ServiceMatrixSQL(kYearStart, kYearEnd)},
         {PlainServiceMatrix(kYearStart, kYearEnd, server)}},
        {QStringLiteral("billing review (all dates)"), 29, kYearStart, kYearEnd, billingReview, plainBillingReview},
        {QStringLiteral("case notes of every client, month"), 28, monthStart, monthEnd,
         {CaseNotesByClientSQL(monthStart, monthEnd)}, {PlainNoteListing(monthStart, monthEnd, false, server)}},
        {QStringLiteral("case notes of every provider, month"), 27, monthStart, monthEnd,
         {CaseNotesAllSQL(monthStart, monthEnd)}, {PlainNoteListing(monthStart, monthEnd, true, server)}},
        {QStringLiteral("client statistics, month"), 21, monthStart, monthEnd, monthStatistics,
         {PlainStatistics(monthStart, monthEnd, server)}, true},
        {QStringLiteral("client statistics, fiscal year"), 21, kYearStart, kYearEnd, yearStatistics,
         {PlainStatistics(kYearStart, kYearEnd, server)}, true},
    };
    return TimeRuns(runs, engine, pdf, out);
}

// The client listings of the fiscal year (reports 32 and 33).
bool TimeListings(const QString& engine, bool server, const QString& pdf, QTextStream& out)
{
    const QString expired = ExpiredIntakesSQL(kYearStart, kYearEnd);
    const QString servedAfter = ServedAfterPeriodSQL(kYearStart, kYearEnd);
    const QList<Run> runs{
        {QStringLiteral("CSC clients and service providers, fiscal year"), 32, kYearStart, kYearEnd, {expired},
         {ThroughDateIndex(expired, server)}},
        {QStringLiteral("CSC clients served after the period, fiscal year"), 33, kYearStart, kYearEnd, {servedAfter},
         {ThroughDateIndex(servedAfter, server)}},
    };
    return TimeRuns(runs, engine, pdf, out);
}

bool TimeRuns(const QList<Run>& runs, const QString& engine, const QString& pdf, QTextStream& out)
{
    bool same = true;
    const QString only = qEnvironmentVariable("INTAKE_BENCH_REPORTS");
    for (const Run& run : runs) {
        if (!run.name.contains(only))
            continue;
        const QString name = u'[' + engine + QStringLiteral("] ") + run.name;
        same = (run.statistics ? SameStatistics(name, run.program, run.plain, out) : SameRows(name, run.program, run.plain, out))
            && same;
        const Timing t = Time(run.number, run.name, run.start, run.end, run.program, run.plain, pdf);
        if (t.pages == 0) {
            out << name << ": no layout " << FindReportRegistration(run.number)->layout << '\n';
            continue;
        }
        const double aim = 1.5 * t.plainMs + 100;
        out << name << ": " << t.pages << " pages, report to PDF " << t.reportMs << " ms (the same pages drawn bare "
            << t.barePdfMs << " ms: " << QString::number(t.reportMs / t.barePdfMs, 'f', 2) << "x), on the screen (first page shown) "
            << RangeText(t.screen) << " against its " << t.firstStatements << " statement(s) read bare "
            << RangeText(t.firstBare) << " (aim, 1.5x the plain SQL plus 100 ms, " << QString::number(aim, 'f', 0) << " ms: "
            << (t.screen.min <= aim ? "within" : "NOT within") << "), View to page 1 painted in the preview window "
            << RangeText(t.view) << " (" << (t.view.min <= aim ? "within" : "NOT within") << "); all its statements read bare " << t.statementMs
            << " ms, plain SQL " << t.plainMs << " ms; ratio statements/plain "
            << QString::number(t.statementMs / t.plainMs, 'f', 2) << ", report/plain "
            << QString::number(t.reportMs / t.plainMs, 'f', 2) << ", screen/plain "
            << QString::number(t.screen.min / t.plainMs, 'f', 2) << '\n';
        out.flush();
    }
    return same;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int clients = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int notesPerClient = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int listingClients = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000000;
    QTemporaryDir dir;
    if (!PrepareBenchProgram(dir.path() + u'/', QStringLiteral(INTAKE_DB_FOLDER), out))
        return 1;
    RegisterReportLayouts();
    SignInBenchUser();
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const statfix::Fixture fixture = statfix::MakeFixture(clients, 20240101, kYearStart, kYearEnd);

    auto fillAndTime = [&](const QString& engine, bool server) {
        QElapsedTimer fill;
        fill.start();
        FillDatabase(fixture, notesPerClient);
        out << '[' << engine << "] " << clients << " clients, " << qint64(clients) * notesPerClient
            << " case notes (filled in " << fill.elapsed() / 1000.0 << " s)\n";
        bool same = TimeReports(engine, server, pdf, out);
        const QString only = qEnvironmentVariable("INTAKE_BENCH_REPORTS");
        if (listingClients > 0 && QStringLiteral("CSC clients and service providers|CSC clients served after").contains(only)) {
            fill.start();
            FillListingClients(listingClients);
            out << '[' << engine << "] " << listingClients << " more clients for the client listings (filled in "
                << fill.elapsed() / 1000.0 << " s)\n";
            same = TimeListings(engine, server, pdf, out) && same;
        }
        return same;
    };
    bool same = fillAndTime(QStringLiteral("sqlite"), false);

    // The report reads its rows on a connection of its own, opened from
    // TestSession().gDataConnect: on the server both name it.
    const bool onServer = !qEnvironmentVariableIsEmpty("INTAKE_BENCH_MYSQL");
    const bool serverFailed = !UseBenchServer(QStringLiteral(INTAKE_DB_FOLDER), out);
    if (onServer && !serverFailed)
        same = fillAndTime(QStringLiteral("server"), true) && same;
    // The connections close while the database drivers are still there.
    TestSession().gDataConnection.reset();
    TestSession().gListConnection.reset();
    gControlDB.reset();
    gControlConnection.reset();
    return same && !serverFailed ? 0 : 1;
}
