// The statements that the program's routines build, run where the program runs
// them, over the shipped databases (db/data.sql and db/control.sql) on SQLite
// and on the MariaDB server. The dialect value comes from the connection
// string as at start-up, so statements passed through CleanSQL are rewritten
// for the server as they are there.
#include "services/ErrorReport.h"
#include "forms/fields/FieldRules.h"
#include "forms/statements/FormsData.h"
#include "authorizations/frmStateAuthorizationData.h"
#include "outcomes/frmFollowUpData.h"
#include "casenotes/frmCaseNotesData.h"
#include "rules/Lookups.h"
#include "intake/frmIntakeData.h"
#include "authorizations/frmAuthorizationData.h"
#include "authorizations/frmPhotoReleaseData.h"
#include "reference/frmContractsData.h"
#include "reference/frmDRCounselorsData.h"
#include "reference/frmDistrictsData.h"
#include "reportmenu/frmReportsData.h"
#include "reference/frmSetupData.h"
#include "shell/MainMenuData.h"
#include "shell/frmLoginData.h"
#include "shell/frmPasswordData.h"
#include "shell/frmUsersData.h"
#include "startup/TestDatabaseStatusData.h"
#include "startup/frmDatabaseData.h"
#include "databases/ConnectedWorkstations.h"
#include "rules/ImportErrors.h"
#include "state/Session.h"
#include "rules/SearchCriteria.h"
#include "rules/ServicePlanLines.h"
#include "forms/window/SetToolBar.h"
#include "databases/UserOptions.h"
#include "forms/controls/SelectionLists.h"
#include "rules/Formatting.h"
#include "databases/GenerateID.h"
#include "platform/data/recordset/TableKeys.h"
#include "rules/Cipher.h"
#include "state/ProgramIdentity.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/SettingsStore.h"
#include "reportmenu/PrintReports.h"
#include "reports/ReportRegistry.h"
#include "shell/MainMenu.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "startup/TestDatabaseStatus.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <tuple>
#include <memory>
#include <optional>
#include <thread>

using namespace platform;

namespace {

// Two clients, a provider with a job title and an extension, one employer.
const char* kRows = R"sql(
INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) VALUES ('111223333', 'Ann', 'Adams', 7, #01/02/2020#);
INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES ('222334444', 'Bob', 'O''Brien');
INSERT INTO UserNames (ID, UserName, FirstName, LastName, UserType, Ext, Email, JobTitleID) VALUES (7, 'PLEE', 'Pat', 'Lee', 1, 'x12', 'pat@example.org', 4);
INSERT INTO Employers (EmployerID, SocSecNo, EmployerName, HireDate) VALUES (3, '111223333', 'Acme', #03/01/2019#);
)sql";

// Sends the statement exactly as given, with the parameters bound to its question marks in order.
// CleanSQL is not applied here, so a caller that wants the dialect's rewriting cleans the text
// first, as cleanedStatements does. Rows gives one text for the whole result: values end at ",",
// rows at "|", and a null reads "<null>", as in "7,PLEE,Pat,Lee,<null>,x12,<null>,<null>". No rows
// give an empty text.
QString Query(Connection& c, const QString& sql, const QVariantList& parameters = {})
{
    Recordset rs;
    rs.Open(sql, c, adOpenStatic, adLockReadOnly, parameters);
    return Rows(rs);
}

// A list as LoadComboBox fills it: "text=key" items joined by "|".
QString LoadedList(const QString& query, const QString& keyColumn, const QString& textColumn)
{
    // A real QComboBox is filled, so what is compared is what a screen's list would hold after
    // loading, in its order, with the key taken from the item's data.
    QComboBox list;
    // The routine's result number leads the text, as in "0:One=1", so that a list that came out
    // right with another result still fails the row.
    const int result = LoadComboBox(TestSession(), &list, query, keyColumn, textColumn);
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i) + u'=' + list.itemData(i).toString();
    return QString::number(result) + u':' + items.join(u'|');
}

// A list's rows as its reading step gives them: "how:text=key|...".
QString ReadList(const QString& query, const QString& keyColumn, const QString& textColumn,
                 const QString& connect = QString())
{
    // An empty connect stands for the session's own data connection. selectionListWithoutDatabase
    // passes a string of its own to reach the case where nothing can be opened.
    const SelectionRows rows = ReadSelectionList(TestSession(), connect.isEmpty() ? TestSession().gDataConnect : connect, query, keyColumn, textColumn);
    // The texts are picked by the numeric value of rows.read, so their order has to follow that
    // enumeration's. A value added there needs its text here at the same place, or the index below
    // runs past the array.
    static const char* const how[] = {"complete", "stopped", "no connection", "failed"};
    QStringList items;
    for (const SelectionItem& item : rows.items)
        items << item.text + u'=' + QString::number(item.key);
    return QString::fromLatin1(how[int(rows.read)]) + u':' + items.join(u'|');
}

// One column of the rows of a statement passed through CleanSQL, as the
// login and user maintenance open it (keyset cursor, optimistic locking).
QString CleanedColumn(const QString& sql, const QVariantList& parameters, const QString& column)
{
    // The cleaned text depends on the dialect that SetSQLGlobals has set, so this works only after
    // Prepare. The cursor and lock types differ from those in Query, which opens static and
    // read-only. A statement the engine cannot open as an updatable keyset would therefore show up
    // here and not there.
    Recordset rs;
    rs.Open(CleanSQL(*TestSession().gDataConnection, sql), *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic, parameters);
    QStringList values;
    for (; !rs.Eof(); rs.MoveNext())
        values << Render(rs.Value(column));
    return values.join(u'|');
}

// Reads from the recordset's present row to its end and leaves it there. A caller that wants the
// rows again has to call Requery or open it again first. An empty recordset and one row with an
// empty value both give an empty text, so rows that must tell them apart also compare RecordCount.
QString Column(Recordset& rs, const QString& column)
{
    QStringList values;
    for (; !rs.Eof(); rs.MoveNext())
        values << Render(rs.Value(column));
    return values.join(u'|');
}

// Checks search criteria by the client they find, not by their wording, which may differ between
// the engines. The text "o'brien" for LastName has to find 222334444, stored as O'Brien, so both
// the doubled quote and the comparison without regard to case are covered. Text that
// BuildFindCriteria does not accept gives "refused" and no statement is run.
QString Criteria(const QString& column, SearchColumnType type, const QString& text)
{
    QString criteria;
    if (!BuildFindCriteria(column, QStringLiteral("="), type, text, &criteria))
        return QStringLiteral("refused");
    return Query(*TestSession().gDataConnection, QStringLiteral("SELECT SocSecNo FROM Intake WHERE ") + criteria);
}

using Routine = std::function<QString()>;

const char* const kDriverRow = "the one supported driver opens the shipped database";

// -- Statements run on SQLite ---------------------------------------------------
// Every SQLite connection opened in this process (the program's own, and the
// short-lived ones its routines open) reports each statement it starts, with
// its bound values, while a table row runs; a failure names them.

bool g_tracing = false;
// Filled by RecordStatement, emptied when RunRow starts and copied when the routine has ended.
// There is no lock on it. The rows that read on a second thread therefore join that thread before
// they return, and on SQLite they start no statement of their own while it runs.
QStringList g_traced;

// SQLite calls this as a statement starts. For this kind of event the third argument is the
// prepared statement, which is what gives access to the bound values. It runs on the thread that
// runs the statement, in the middle of the routine under test, so it must not run SQL on that
// connection itself.
int RecordStatement(unsigned, void*, void* statement, void*)
{
    // Statements outside a table row, such as those that build the databases, are passed over here
    // before the cost of expanding them.
    if (!g_tracing)
        return 0;
    // The expanded text has the bound values in place of the question marks. SQLite allocates it
    // and it must be given back with sqlite3_free. It can be null, for instance when memory runs
    // out; fromUtf8 then gives an empty text and sqlite3_free does nothing.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    // Runs of spaces and line breaks become one space so that a statement fits on one line of the
    // report. This happens inside quoted values too, so the listed text is for reading and may not
    // be exactly what was run.
    const QString sql = QString::fromUtf8(expanded).simplified();
    sqlite3_free(expanded);
    // The data layer's own look-ups of table layouts are not the routine's.
    if (sql.startsWith(QLatin1String("PRAGMA"), Qt::CaseInsensitive) || sql.contains(QLatin1String("sqlite_master")))
        return 0;
    // Only a repeat directly after the same statement is dropped: A, A, B, A is kept as A, B, A. A
    // loop that runs one statement with the same values many times thus takes one line, while the
    // order of different statements stays visible.
    if (g_traced.isEmpty() || g_traced.constLast() != sql)
        g_traced << sql;
    return 0;
}

// An automatic extension's entry point, which SQLite calls for a connection as it is opened. It
// must return SQLITE_OK, since an error here would make the opening itself fail.
int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, RecordStatement, nullptr);
    return SQLITE_OK;
}

// For the connections opened from now on.
void TraceSqliteStatements()
{
    // The registration lasts for the process and reaches only connections opened after it, so
    // initTestCase makes it before Prepare. It belongs to the SQLite library this program is
    // linked with: a database driver carrying its own copy of SQLite would open connections that
    // are not traced. The cast is there because the interface takes a function without parameters.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
}

// -- Rows compared ------------------------------------------------------------------
// A result is compared as the rows it renders: rows (and the parts of a
// routine's result) end at "|" or "/", values at ",".

QList<QStringList> RenderedRows(const QString& result)
{
    // The text is split blindly, so a row and column here are places between separators and not
    // always those of the database. "Adams, Ann" counts as two columns, and the date 07/01/2020 as
    // three rows. "1,7,/0" gives the rows [1, 7, empty] and [0]. An empty text gives one row with
    // one empty value, not an empty list.
    QList<QStringList> rows;
    for (const QString& row : result.split(QRegularExpression(QStringLiteral("[|/]"))))
        rows << row.split(u',');
    return rows;
}

// "row 2, column 3: SQLite "0", server "-1"" for the first value that differs.
std::optional<QString> FirstDifference(const QString& left, const QString& right, const QString& leftName,
                                       const QString& rightName)
{
    // Equality is decided on the whole texts. The splitting below only finds a place to name, so
    // it cannot make two different results count as equal.
    if (left == right)
        return std::nullopt;
    const QList<QStringList> a = RenderedRows(left);
    const QList<QStringList> b = RenderedRows(right);
    // Existing values are put in quotes and missing ones are described in brackets. Comparing
    // these texts keeps an empty value, shown as "", apart from a value that is not there.
    const auto quoted = [](const QList<QStringList>& rows, qsizetype row, qsizetype column) {
        if (row >= rows.size())
            return QStringLiteral("(no such row)");
        if (column >= rows[row].size())
            return QStringLiteral("(no such column)");
        return u'"' + rows[row][column] + u'"';
    };
    // Goes on to the end of the longer side. With "1|2" on the left and "1" on the right, row 1
    // agrees, and row 2, column 1 is reported as "2" against (no such row).
    for (qsizetype row = 0; row < std::max(a.size(), b.size()); ++row) {
        // A side that lacks this row counts as having no columns, so the width comes from the
        // other side. Since a split always leaves at least one value in a row, a missing row is
        // noticed at its first column.
        const qsizetype columns = std::max(row < a.size() ? a[row].size() : 0, row < b.size() ? b[row].size() : 0);
        for (qsizetype column = 0; column < columns; ++column) {
            const QString x = quoted(a, row, column);
            const QString y = quoted(b, row, column);
            if (x != y)
                return QStringLiteral("row %1, column %2: %3 %4, %5 %6")
                    .arg(row + 1).arg(column + 1).arg(leftName, x, rightName, y);
        }
    }
    // Reached when the texts differ but the values at each place agree, as with "1|2" and "1/2":
    // both split into the same rows, because either sign ends one.
    return QStringLiteral("the separators differ");
}

// Builds the indented list for a failure message. It is bounded in both directions, to 40
// statements and 600 characters of each, since a routine that loops could otherwise bury the first
// difference printed after it.
QString StatementList(const QStringList& statements, const QString& heading)
{
    // An empty list is said in words, so that a routine that ran nothing is not mistaken for a
    // report that lost its statements.
    if (statements.isEmpty())
        return heading + QStringLiteral(": (none recorded)\n");
    constexpr qsizetype shown = 40;
    QString text = heading + QStringLiteral(":\n");
    for (const QString& sql : statements.mid(0, shown))
        text += QStringLiteral("    ") + (sql.size() > 600 ? sql.left(600) + QStringLiteral("...") : sql) + u'\n';
    // With 45 statements, 40 are listed and this line says "... and 5 more".
    if (statements.size() > shown)
        text += QStringLiteral("    ... and %1 more\n").arg(statements.size() - shown);
    return text;
}

// What each table row gave on SQLite, for the server's run to compare with.
struct Outcome {
    // Kept so that SameRows can see whether both engines are held to the same rows. RunRow leaves
    // it empty and SameRows fills it in before storing.
    QString expected;
    // The text that the routine returned, or "error number: description" when it ended in a
    // DataError.
    QString result;
    QStringList written;  // the statement as the row gives it, when it gives one
    QStringList ran;      // as SQLite ran them (none on the server)
};
// Keyed by the text CurrentRow gives, written in the SQLite run and read in the server's. This
// needs both runs in one process with SQLite first. Where an entry is missing, SameRows compares
// the server's result with the expected rows alone.
QHash<QString, Outcome> g_sqliteOutcomes;

// Runs a row's routine, recording what SQLite runs meanwhile; a data error
// is a result like any other, so that the engines' errors are compared too.
Outcome RunRow(const std::function<QString()>& run, const QStringList& written = {})
{
    // An object, so that recording is switched off on every way out. RunRow catches DataError
    // only, and a ProgramTerminated passes through it to RoutineRow; without the destructor the
    // statements that follow would still be recorded.
    struct Tracing {
        Tracing() { g_traced.clear(), g_tracing = true; }
        ~Tracing() { g_tracing = false; }
    } tracing;
    // The expected rows and the statements run are left empty here: the first is for SameRows to
    // fill, the second can be copied only after the routine has ended.
    Outcome outcome{{}, {}, written, {}};
    try {
        outcome.result = run();
    } catch (const DataError& e) {
        // With the number and description as the result, a row may expect an error like any other
        // text. An unexpected one fails the comparison, with the statements listed, and does not
        // end the test function with an exception.
        outcome.result = QStringLiteral("error %1: %2").arg(e.Number()).arg(e.Description());
    }
    // Copied after the catch, so a routine that failed still reports the statements it ran up to
    // the failure. In the server's run the list holds at most what local SQLite connections ran.
    outcome.ran = g_traced;
    return outcome;
}

// Gives for example routines "GenerateID". The text heads failure messages and is also the key of
// g_sqliteOutcomes, so it must be the same in both runs. Two rows of one function under the same
// name would overwrite each other's outcome.
QString CurrentRow()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + QStringLiteral(" \"")
        + QString::fromUtf8(QTest::currentDataTag()) + u'"';
}

} // namespace

// Lets addColumn and QFETCH carry a std::function through a test table. The macro has to stand
// outside every namespace, hence its place after the unnamed one has closed and before the class
// that uses it.
Q_DECLARE_METATYPE(Routine)

class TestStatementsBothEngines : public QObject {
    Q_OBJECT

public:
    // The backend is the name "sqlite" or "mariadb". It is compared as text throughout, so another
    // spelling would silently be treated as neither.
    explicit TestStatementsBothEngines(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    // Its path serves as the program folder and as the root of the settings, and the fixtures are
    // built with it. As a member it outlives the connections, which cleanupTestCase closes before
    // this object goes.
    TestFolder m_folder;
    // Made anew by init and dropped by cleanup, which QTest calls around each table row. What
    // Shown() and Prompts() return therefore belongs to the current row, and RoutineRow can
    // require that no message was shown.
    std::unique_ptr<ScriptedMessages> m_messages;

    // The shipped databases on the engine under test.
    bool Prepare()
    {
        // kRows is added after the shipped statements because its inserts need the tables those
        // create. The expected values in the tables below count on both: the shipped user 1 and
        // the added user 7, for instance, make the next user key 8.
        const QString data = FixtureConnection(m_backend, QStringLiteral("statements_data"),
                                               ShippedStatements("data.sql") + QString::fromUtf8(kRows), m_folder);
        // An empty connection string is the sign that there is no server to test on. It is
        // returned before any session state is changed, and initTestCase turns it into a skip.
        if (data.isEmpty())
            return false;
        // As at start-up: the connection string decides the dialect.
        TestSession().gDataConnect = data;
        // Has to come before the first statement that goes through CleanSQL, which rewrites for
        // the dialect set here. dialectFromTheConnectionString checks the value that results.
        SetSQLGlobals(TestSession().gDataConnect);
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(data);
        // The control database is a local file on every installation; its
        // statements are run on the engine under test all the same.
        const QString control = FixtureConnection(m_backend, QStringLiteral("statements_control"), ControlStatements(),
                                                  m_folder);
        // A global and not part of the session: the rows on reports, providers and user options
        // reach the control database through it. It has to be open before any of them runs.
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(control);
        return true;
    }

    // The rows of the current table row: on the server first compared with
    // what SQLite gave for the same row, then with the expected rows. A
    // failure names the statements and the first value that differs.
    bool SameRows(const Outcome& got, const QString& expected)
    {
        // Each table row that runs SQL passes through here once per engine. On SQLite the outcome
        // is stored and compared with the expected rows. On the server it is compared with the
        // stored outcome first, as a difference between the engines says more than a difference
        // from the expectation. False means that a failure has already been reported.
        const QString row = CurrentRow();
        const bool onSqlite = m_backend == QLatin1String("sqlite");
        // Looked up before the insert below, which may invalidate the iterator. That does no harm,
        // because the later uses test onSqlite first and so touch the iterator in the server's run
        // alone, where nothing is inserted.
        const auto sqlite = g_sqliteOutcomes.constFind(row);
        // Stored before the comparison, so that the server is still compared with what SQLite
        // really gave when the SQLite row itself fails.
        if (onSqlite) {
            Outcome kept = got;
            kept.expected = expected;
            g_sqliteOutcomes.insert(row, kept);
        }
        // The server's own statements are not traced. Its failures list what SQLite ran for the
        // same row, the nearest account of what the routine sent. Without a stored outcome the
        // list is whatever this run recorded.
        const QStringList& ran = onSqlite || sqlite == g_sqliteOutcomes.cend() ? got.ran : sqlite->ran;
        const QString statements = (got.written.isEmpty() ? QString() : StatementList(got.written, QStringLiteral("  statement")))
            + StatementList(ran, QStringLiteral("  statements SQLite ran"));
        // A row that expects other rows of each engine is compared with its own.
        if (!onSqlite && sqlite != g_sqliteOutcomes.cend() && sqlite->expected == expected) {
            // Skipped when the two runs expect different texts, as "server sessions" does with
            // "only on a server" on one side and "1 0" on the other. Those are held to their own
            // expectation below.
            if (const auto difference = FirstDifference(sqlite->result, got.result, QStringLiteral("SQLite"), QStringLiteral("server"))) {
                // QFAIL would return without a value, which a function returning bool cannot do.
                // The failure is recorded by the function beneath that macro, and the result tells
                // the caller to stop. The place reported is therefore this helper, which is why
                // the message starts with the name of the row.
                QTest::qFail(qPrintable(row + QStringLiteral(" differs between the engines\n") + statements
                                        + QStringLiteral("  first difference: ") + *difference
                                        + QStringLiteral("\n  SQLite: ") + sqlite->result
                                        + QStringLiteral("\n  server: ") + got.result),
                             __FILE__, __LINE__);
                return false;
            }
        }
        // Needed on the server even after the engines agreed, since both could give the same wrong
        // rows.
        if (const auto difference = FirstDifference(expected, got.result, QStringLiteral("expected"), m_backend)) {
            QTest::qFail(qPrintable(row + QStringLiteral(" on ") + m_backend + QStringLiteral(" differs from the expected rows\n")
                                    + statements + QStringLiteral("  first difference: ") + *difference
                                    + QStringLiteral("\n  expected: ") + expected + QStringLiteral("\n  actual:   ") + got.result),
                         __FILE__, __LINE__);
            return false;
        }
        return true;
    }

    // A routine row: its rows, and no message shown.
    void RoutineRow()
    {
        // The functions with routine tables share this body. The routine is fetched as a function
        // and run only now, so a row sees what the rows before it left in the databases.
        QFETCH(Routine, routine);
        QFETCH(QString, expected);
        try {
            // A row that already failed ends here, so that the message check below does not report
            // it a second time.
            if (!SameRows(RunRow(routine), expected))
                return;
        } catch (const ProgramTerminated&) {
            // A routine that ends the program throws past RunRow, which catches data errors only.
            // The prompts shown so far are usually the one hint at the reason, so they make up the
            // failure text.
            QFAIL(qPrintable(QStringLiteral("the program ended: ") + m_messages->Prompts().join(u'\n')));
        }
        // A routine can give the right rows and still have told the user that something went
        // wrong. That fails the row as well, with the prompts as its text.
        QVERIFY2(m_messages->Shown().isEmpty(), qPrintable(m_messages->Prompts().join(u'\n')));
    }

private slots:
    // The databases are built once; the rows that write come after those
    // that read what they change.
    void initTestCase()
    {
        // Must come before Prepare, since connections already open are not traced. The
        // registration stays in force during the server's run that follows, where SameRows uses
        // the list stored by the SQLite run.
        if (m_backend == QLatin1String("sqlite"))
            TraceSqliteStatements();
        SetPauseScale(0);
        SettingsStore::SetRoot(m_folder.Path() + QStringLiteral("settings"));
        gProgramFolder = m_folder.Path();
        // The name is data as well as a label: the shared settings and the company settings are
        // looked up by it. Rows that set another name put this one back, or later look-ups would
        // find nothing.
        gExeName = QStringLiteral("Intake");
        // A skip in initTestCase makes QTest pass over the whole class for this backend. The
        // wording matters, because missingServerFailsInCi looks for it in the output of a second
        // process.
        if (!Prepare())
            QSKIP("no MariaDB test server");
    }

    void init() { m_messages = std::make_unique<ScriptedMessages>(); }
    void cleanup() { m_messages.reset(); }

    void cleanupTestCase()
    {
        // The "import error log" row leaves this recordset open on the data connection, so it is
        // closed before that connection goes. The connections in turn are closed while the folder
        // with their files still exists.
        gImportErrorRecordset.Close();
        TestSession().gDataConnection.reset();
        gControlDB.reset();
    }

    void dialectFromTheConnectionString()
    {
        // The value follows from the connection string given to SetSQLGlobals: 5 for the MariaDB
        // server, 2 for SQLite. The 5 is the same type number that most of the cleanSqlText cases
        // use, so those cases show what statements look like in the server's run.
        QCOMPARE(int(gDatabaseType), m_backend == QLatin1String("mariadb") ? 5 : 2);
    }

    // In CI (CI=true) a missing test server fails the server tests instead of
    // skipping them: this program is run again without a server.
    void missingServerFailsInCi_data()
    {
        // An empty ci means that the variable is taken out of the child's environment altogether,
        // not that it is set to an empty value. Two spellings are tried, because setting CI to 1
        // has to count like setting it to true.
        QTest::addColumn<QString>("ci");
        QTest::addColumn<bool>("fails");
        QTest::newRow("CI=true") << QStringLiteral("true") << true;
        QTest::newRow("CI=1") << QStringLiteral("1") << true;
        QTest::newRow("outside CI") << QString() << false;
    }
    void missingServerFailsInCi()
    {
        QFETCH(QString, ci);
        QFETCH(bool, fails);
        // The child process runs both backends by itself, so repeating this in the server's run
        // would show nothing new.
        if (m_backend != QLatin1String("sqlite"))
            QSKIP("checked once, from the embedded database's run");
        // A copy of this process's environment without the variable that names the test server.
        // The child then has no server even where this run has one, and the test gives the same
        // result on any machine.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("INTAKE_TEST_MYSQL"));
        if (ci.isEmpty())
            environment.remove(QStringLiteral("CI"));
        else
            environment.insert(QStringLiteral("CI"), ci);
        QProcess run;
        run.setProcessEnvironment(environment);
        // Both output channels are read as one text, so the checks below do not depend on which of
        // them QTest writes to.
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Only one short function is asked for. initTestCase still runs before it, which is the
        // part under test, and the child does not come back to missingServerFailsInCi and start
        // children of its own.
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("dialectFromTheConnectionString")});
        // The limit is 300000 milliseconds, five minutes. It is generous because the child builds
        // the shipped databases on SQLite before it gets to the missing server.
        QVERIFY(run.waitForFinished(300000));
        const QString output = QString::fromUtf8(run.readAll());
        // The exit code is what a build server goes by: it must be other than 0 in the two CI
        // cases and 0 outside CI.
        QVERIFY2((run.exitCode() != 0) == fails, qPrintable(output));
        // The text must match QTest's output to the letter, including the spaces after "FAIL!". It
        // reads "CI=true" for CI=1 as well, so both rows look for the same line.
        QCOMPARE(output.contains(QLatin1String("FAIL!  : TestStatementsBothEngines::initTestCase() CI=true and no MariaDB test server")),
                 fails);
        // Expected in all three cases. In CI the child first records the failure and then still
        // skips, because Prepare returns false there too.
        QVERIFY2(output.contains(QLatin1String("SKIP   : TestStatementsBothEngines::initTestCase() no MariaDB test server")),
                 qPrintable(output));
    }

    // What CleanSQL sends to a MySQL server (and Oracle): a "+" joins texts
    // only where a term is text; names of text columns come from the test.
    void cleanSqlText_data()
    {
        // These cases check the text alone and touch no database, so they cover type 4, which
        // neither backend of this test uses. Each type is passed in as a number and not taken from
        // the session.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // A "+" turns into concat when a term is known to be text, as with [FirstName]+[LastName],
        // and stays an addition in UserType + 1. A chain with a bare number among its terms, such
        // as [Count] + ' ' + 2, also stays. "&" always joins and binds more loosely than "+", so
        // ID + 1 & ' ' becomes concat(ID + 1 , ' '). In ORDER BY a joined name becomes separate
        // sort columns that each take the DESC. Quoted text is left alone: 'a+b true' keeps its
        // "+" and its true.
        const QList<std::tuple<int, const char*, const char*>> cases = {
            {5, "SELECT MAX(EmployerID) + 1 AS MaxID FROM Employers;", "SELECT MAX(EmployerID) + 1 AS MaxID FROM Employers;"},
            {5, "SELECT ID, TRIM([FirstName]+' '+[LastName]) FROM UserNames",
             "SELECT ID, TRIM(concat(FirstName,' ',LastName)) FROM UserNames"},
            {5, "SELECT [FirstName]+[LastName] AS N, UserType + 1, Trim(Ext) + '!' FROM UserNames",
             "SELECT concat(FirstName,LastName) AS N, UserType + 1, concat(Trim(Ext) , '!') FROM UserNames"},
            {5, "SELECT ID FROM U ORDER BY [LastName]+', '+[FirstName] DESC, ID",
             "SELECT ID FROM U ORDER BY LastName DESC,FirstName DESC, ID"},
            {5, "SELECT 'a+b true', IsTrue, A & B FROM T WHERE X = True OR Y = false",
             "SELECT 'a+b true', IsTrue, concat(A , B) FROM T WHERE X = -1 OR Y = 0"},
            {5, "SELECT '5' + 1, [Count] + ' ' + 2 FROM T", "SELECT '5' + 1, Count + ' ' + 2 FROM T"},
            {5, "SELECT ID + 1 & ' ' & [LastName] + ', ' + FirstName AS N FROM UserNames",
             "SELECT concat(ID + 1 , ' ' , LastName , ', ' , FirstName) AS N FROM UserNames"},
            {4, "SELECT [A] FROM [T] WHERE N = 'x;[y]';", "SELECT A FROM T WHERE N = 'x;[y]'"},
        };
        // The type number is part of the row's name, so the same statement could be listed for two
        // types without the names clashing.
        for (const auto& [type, sql, expected] : cases)
            QTest::addRow("%d: %s", type, sql) << type << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    }
    void cleanSqlText()
    {
        QFETCH(int, type);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // Stands in for the look-up of a column's type in the database. Only these two names count
        // as text, which is why ID and UserType stay in additions and why Trim(Ext) + '!' has to
        // be recognised by other signs than its column.
        const auto textColumns = [](const QString& column) {
            return column == QLatin1String("FirstName") || column == QLatin1String("LastName");
        };
        QCOMPARE(CleanSQLFor(sql, type, textColumns), expected);
    }

    // Statements passed through CleanSQL, as GenerateID, LoadComboBox, the
    // fiscal-year start, the status test and the login send them.
    void cleanedStatements_data()
    {
        // The same kind of rewriting as in cleanSqlText, judged by the rows that come back. This
        // function runs before routines, and has to: InsertWithGeneratedID there leaves an
        // employer with the key 4, after which the next employer key would no longer be 4.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        // The results follow from the shipped user 1 and the rows of kRows. MAX(ID) is 7, so the
        // next key is 8, and employer 3 gives 4. Sorting by "Lee, Pat" and "Administrator, System"
        // downwards gives 7|1. User 7 was added without a value for IsActive and is still found by
        // IsActive = False.
        const QList<std::pair<const char*, const char*>> cases = {
            {"SELECT MAX(ID) + 1 AS MaxID FROM UserNames;", "8"},
            {"SELECT MAX(EmployerID) + 1 AS MaxID FROM Employers;", "4"},
            {"SELECT TRIM([FirstName]+' '+[LastName]) FROM UserNames WHERE ID = 7", "Pat Lee"},
            {"SELECT ID, TRIM([FirstName]+' '+[LastName]) AS FullName FROM UserNames ORDER BY ID",
             "1,System Administrator|7,Pat Lee"},
            {"SELECT ID FROM UserNames ORDER BY [LastName]+', '+[FirstName] DESC", "7|1"},
            {"SELECT Trim([FirstName])+[LastName] AS N, UserType + 1 AS NextType FROM UserNames WHERE ID = 7", "PatLee,2"},
            {"SELECT UserType + 1 & ' ' & LastName AS N FROM UserNames WHERE ID = 7", "2 Lee"},
            {"SELECT ID FROM UserNames WHERE [LastName] + ', ' + [FirstName] = 'Lee, Pat' AND IsActive = False", "7"},
            {"SELECT FYStartMonth FROM INIFILE", "7"},
        };
        for (const auto& [statement, expected] : cases)
            QTest::newRow(statement) << QString::fromUtf8(statement) << QString::fromUtf8(expected);
        // The screens' own list statements, as LoadComboBox sends them.
        QTest::newRow("intake form's client list")
            << ClientListSql() << QStringLiteral("111223333,Adams, Ann|222334444,O'Brien, Bob");
        QTest::newRow("user maintenance's user types")
            << UserTypesListSql() << QStringLiteral("9,ADMINISTRATOR|3,DATA ENTRY|0,INACTIVE|1,PROVIDER|7,VIEW ONLY");
    }
    void cleanedStatements()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        // Cleaned outside RunRow, so anything CleanSQL looks up does not get into the list of
        // statements. Both texts are handed on, and a failure then shows the statement as written
        // and as sent.
        const QString sent = CleanSQL(*TestSession().gDataConnection, statement);
        SameRows(RunRow([&sent] { return Query(*TestSession().gDataConnection, sent); }, {statement, sent}), expected);
    }

    // The reading step of the selection lists, without a list: the screens'
    // own list statements and what ends the reading early.
    void selectionListRows_data()
    {
        // The expected text starts with how the reading ended. "stopped" keeps the items read up
        // to that point, so these rows show both where the reading ends and what a screen would
        // still have to show.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("textColumn");
        QTest::addColumn<QString>("expected");
        QTest::newRow("intake form's client list")
            << ClientListSql() << "SocSecNo" << "ClientName" << "complete:Adams, Ann=111223333|O'Brien, Bob=222334444";
        QTest::newRow("user types") << UserTypesListSql() << "ID" << "UserType"
                                    << "complete:ADMINISTRATOR=9|DATA ENTRY=3|INACTIVE=0|PROVIDER=1|VIEW ONLY=7";
        QTest::newRow("providers' job titles")
            << JobTitlesListSql() << "ID" << "JobTitle"
            << "complete:Access Technology Specialist=5|Case Manager=7|Employment Specialist=4|Program Manager=8|"
               "Skills Trainer=6";
        QTest::newRow("a full-name list")
            << "SELECT ID, TRIM([FirstName]+' '+[LastName]) AS FullName FROM UserNames WHERE UserType > 0 ORDER BY "
               "[LastName]+', '+[FirstName]"
            << "ID" << "FullName" << "complete:System Administrator=1|Pat Lee=7";
        // The shipped user 1 has no extension, so there is nothing to show for that row and it is
        // skipped. Reading goes on, and the list ends as complete with the one item of user 7.
        QTest::newRow("rows without text are left out")
            << "SELECT ID, Ext FROM UserNames ORDER BY ID" << "ID" << "Ext" << "complete:x12=7";
        // Sorted downwards, user 7 comes first. The key 'x12' is not a number and counts as 0,
        // giving Lee=0. User 1 follows with a null key, which ends the reading before that user's
        // name is added.
        QTest::newRow("a text key counts 0, a null key stops")
            << "SELECT Ext, LastName FROM UserNames ORDER BY ID DESC" << "Ext" << "LastName" << "stopped:Lee=0";
        // For user 1 the key is 1000000000, which fits below the 32-bit limit of 2147483647. For
        // user 7 it would be 7000000000, so the reading stops there with the first item kept.
        QTest::newRow("a key past 32 bits stops")
            << "SELECT ID * 1000000000 AS Big, LastName FROM UserNames ORDER BY ID" << "Big" << "LastName"
            << "stopped:Administrator=1000000000";
        // An empty result counts as stopped and not as complete, so a caller cannot take
        // "complete" with no items to mean an empty table.
        QTest::newRow("no rows") << "SELECT ID, JobTitle FROM JobTitles WHERE GroupID = 99" << "ID" << "JobTitle"
                                 << "stopped:";
        // The error of the statement does not leave the reading step as an exception. It is turned
        // into the state "failed" with no items, unlike in Query, where a DataError reaches
        // RunRow.
        QTest::newRow("a statement that fails") << "SELECT ID, Title FROM NoSuchTable" << "ID" << "Title" << "failed:";
    }
    void selectionListRows()
    {
        QFETCH(QString, query);
        QFETCH(QString, keyColumn);
        QFETCH(QString, textColumn);
        QFETCH(QString, expected);
        SameRows(RunRow([&] { return ReadList(query, keyColumn, textColumn); }, {query}), expected);
    }

    // Points at a file that does not exist. The reading step has to report this as a state of its
    // own, apart from "failed", and must not throw: ReadList is called here without RunRow, so an
    // exception would end the test.
    void selectionListWithoutDatabase()
    {
        QCOMPARE(ReadList(UserTypesListSql(), QStringLiteral("ID"), QStringLiteral("UserType"),
                          JetConnection(m_folder.Path() + QStringLiteral("missing.mdb"))),
                 QStringLiteral("no connection:"));
    }

    // The routines themselves, each over the shipped databases.
    void routines_data()
    {
        // The rows run in this order over one pair of databases, and many of them write. Most
        // clear up after themselves, since later rows count on the data of kRows; those that do
        // not, such as InsertWithGeneratedID, stand after the rows that read what they change. A
        // row that is moved or added has to keep to this.
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GenerateID") << Routine([] {
            return QString::number(GenerateID(TestSession().gDataConnect, QStringLiteral("UserNames"), QStringLiteral("ID"))) + u','
                + QString::number(GenerateID(TestSession().gDataConnect, QStringLiteral("Employers"), QStringLiteral("EmployerID")));
        }) << QStringLiteral("8,4");
        // The last argument is the number to start from when the table has no rows. Employers
        // holds the key 3, so the answer is 4 and the 1 is not used. Milestones is empty, so the
        // answer is the 100 itself.
        QTest::newRow("GenerateID2") << Routine([] {
            return QString::number(GenerateID2(*TestSession().gDataConnection, QStringLiteral("Employers"), QStringLiteral("EmployerID"), 1)) + u','
                + QString::number(GenerateID2(*TestSession().gDataConnection, QStringLiteral("Milestones"), QStringLiteral("Sequence"), 100));
        }) << QStringLiteral("4,100");
        QTest::newRow("InsertWithGeneratedID") << Routine([] {
            // The key is handed to the callback, which must insert the row under it. The employer
            // added here has no client and is not removed, so "intake form's own rows" still
            // counts a single employer for 111223333.
            const qint32 key = InsertWithGeneratedID(*TestSession().gDataConnection, QStringLiteral("Employers"),
                                                     QStringLiteral("EmployerID"), [](qint32 k) {
                TestSession().gDataConnection->Execute(
                    QStringLiteral("INSERT INTO Employers (EmployerID, EmployerName) VALUES (?, 'Next')"), {k});
            });
            return QString::number(key) + u':'
                + Query(*TestSession().gDataConnection, QStringLiteral("SELECT EmployerName FROM Employers WHERE EmployerID = 4"));
        }) << QStringLiteral("4:Next");
        QTest::newRow("LoadComboBox: the intake form's client list") << Routine([] {
            return LoadedList(ClientListSql(), QStringLiteral("SocSecNo"), QStringLiteral("ClientName"));
        }) << QStringLiteral("0:Adams, Ann=111223333|O'Brien, Bob=222334444");
        QTest::newRow("LoadComboBox: user types and job titles") << Routine([] {
            return LoadedList(UserTypesListSql(), QStringLiteral("ID"), QStringLiteral("UserType")) + u' '
                + LoadedList(JobTitlesListSql(), QStringLiteral("ID"), QStringLiteral("JobTitle"));
        }) << QStringLiteral("0:ADMINISTRATOR=9|DATA ENTRY=3|INACTIVE=0|PROVIDER=1|VIEW ONLY=7 "
                             "0:Access Technology Specialist=5|Case Manager=7|Employment Specialist=4|Program Manager=8|"
                             "Skills Trainer=6");
        QTest::newRow("the intake form's lookups") << Routine([] {
            QStringList firstItems;
            // Only the first item of each list is kept, together with the leading result number.
            // That is enough to show that the statement runs and sorts alike on both engines
            // without writing out whole tables.
            for (const IntakeLookup& lookup : IntakeLookups())
                firstItems << lookup.control + u' '
                        + LoadedList(lookup.sql, lookup.keyColumn, lookup.textColumn).section(u'|', 0, 0);
            return firstItems.join(u' ');
        }) << QStringLiteral("cboMaritalID 0:Divorced=4 cboEthnicID 0:American Indian or Alaska Native=5 "
                             "cboEducationID 0:Associate's Degree=6 cboCountyID 0:Addison=1 "
                             "cboBrailleID 0:Computer Braille Code=6");
        QTest::newRow("login's candidates and placeholder user") << Routine([] {
            Recordset users;
            // The user is stored as PLEE and asked for as plee, so the name must be found whatever
            // its case. On the unknown name the same recordset is opened again and must come back
            // empty, not with the earlier row.
            OpenLoginCandidates(TestSession(), users, QStringLiteral("plee"));
            QString found = Column(users, QStringLiteral("LastName"));
            OpenLoginCandidates(TestSession(), users, QStringLiteral("nobody"));
            found += u'/' + Column(users, QStringLiteral("LastName"));
            // There is no placeholder user under manager 20 yet, so the answer is 0. After
            // UNASSIGNED4 is added with that manager, the answer is its key, 30. The last 0 of the
            // expected text says that the recordset handed in is closed afterwards.
            const long none = PlaceholderUserId(TestSession(), users, 20);
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO UserNames (ID, UserName, MgrID, UserType) "
                                                    "VALUES (30, 'UNASSIGNED4', 20, 1)"));
            const long placeholder = PlaceholderUserId(TestSession(), users, 20);
            // User 30 has to go again: the next rows expect the user list to be exactly ADMIN and
            // PLEE.
            TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM UserNames WHERE ID = 30"));
            return found + u'/' + QString::number(none) + u'/' + QString::number(placeholder) + u'/'
                + QString::number(users.IsOpen());
        }) << QStringLiteral("Lee//0/30/0");
        QTest::newRow("user maintenance's list") << Routine([] {
            return CleanedColumn(UserListSql(), {}, QStringLiteral("UserName"));
        }) << QStringLiteral("ADMIN|PLEE");
        QTest::newRow("user maintenance's name check") << Routine([] {
            QStringList taken;
            // The second value names a user to leave out of the check. PLEE belongs to user 7, so
            // it is taken in general, free for user 7, who may keep it, and taken for user 1. The
            // result is "1 0 1 0", the last 0 being a name that nobody has.
            for (const auto& [name, except] : QList<std::pair<const char*, std::optional<QVariant>>>{
                     {"PLEE", std::nullopt}, {"PLEE", QVariant(7)}, {"PLEE", QVariant(1)}, {"NOBODY", std::nullopt}})
                taken << QString::number(UserNameTaken(TestSession(), QString::fromLatin1(name), except));
            return taken.join(u' ');
        }) << QStringLiteral("1 0 1 0");
        QTest::newRow("contract goals of a service") << Routine([] {
            // Each service's one row, opened and written back as the contract
            // screen does; a service without a row opens empty.
            QStringList found;
            for (int service : {1, 2, 3}) {
                Recordset rs;
                rs.Open(ContractGoalsSql(), *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic, {service});
                if (rs.Eof()) {
                    found << QStringLiteral("none");
                    continue;
                }
                // The largest 32-bit number and a negative one, so that a column made narrower or
                // without a sign on one engine would show up.
                rs.SetValue(QStringLiteral("CSCTotalClients"), qlonglong(2147483647));
                rs.SetValue(QStringLiteral("CSCClientsMonth"), qlonglong(-service));
                rs.Update();
                // Without reading again, the values could be those just set in the recordset and
                // not those the database kept.
                rs.Requery();
                found << ContractServiceType(rs.Value(QStringLiteral("ServiceID"))) + u' '
                        + QString::number(rs.Value(QStringLiteral("CSCTotalClients")).toLongLong()) + u' '
                        + QString::number(rs.Value(QStringLiteral("CSCClientsMonth")).toLongLong());
            }
            return found.join(u'|');
        }) << QStringLiteral("OST 2147483647 -1|EPJDP 2147483647 -2|none");
        QTest::newRow("department counselors' statements") << Routine([] {
            // The counselors screen's lists, its branch list per district and
            // its record set, to which a counselor is added under the next key.
            Connection& c = *TestSession().gDataConnection;
            // Branch 0 is the district itself, so it belongs in the list of districts and not in
            // that of branches. The other rows cover names in need of care: ' Alpha Branch ' has
            // to come back trimmed, and branch 3 with its empty name is left out. District 5 has
            // no branches and gives an empty part in the result.
            for (const char* row : {"INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (4, 0, 'North District')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (4, 2, 'Beta Branch')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (4, 1, ' Alpha Branch ')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (4, 3, '')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (5, 0, 'East District')",
                                    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName, Phone, "
                                    "JobTitleID, EMail, IsActive) VALUES (3, 4, 1, 'Zoe Zimmer', '0', 2, 'zoe@x.gov', False)"})
                c.Execute(QString::fromLatin1(row));
            QStringList found{LoadedList(CounselorJobTitlesSql(), QStringLiteral("ID"), QStringLiteral("JobTitle")),
                              LoadedList(CounselorDistrictsSql(), QStringLiteral("DistNo"), QStringLiteral("DistName"))};
            for (int district : {4, 5}) {
                QStringList branches;
                for (const BranchItem& branch : ReadBranches(c, district))
                    branches << branch.name + u'=' + QString::number(branch.branchNo);
                found << branches.join(u'|');
            }
            Recordset rs;
            rs.Open(CounselorListSql(), c, adOpenKeyset, adLockOptimistic);
            rs.AddNew();
            rs.SetValue(QStringLiteral("CounselorName"), QStringLiteral("Bob O'Brien"));
            rs.SetValue(QStringLiteral("DistNo"), 4);
            rs.SetValue(QStringLiteral("BranchNo"), 0);
            rs.SetValue(QStringLiteral("Phone"), QStringLiteral("5551234567"));
            rs.SetValue(QStringLiteral("JobTitleID"), 1);
            rs.SetValue(QStringLiteral("EMail"), QStringLiteral("bob@x.gov"));
            rs.SetValue(QStringLiteral("IsActive"), true);
            // DRCounselorID has not been set on the new row: the routine finds the next key and
            // writes it with the pending row. Counselor 3 exists, so the key is 4. After the
            // Requery, Bob stands before Zoe because the list is sorted by name.
            found << QString::number(UpdateWithGeneratedID(rs, c, QStringLiteral("DRCounselors"), QStringLiteral("DRCounselorID")));
            rs.Requery();
            found << Rows(rs);
            c.Execute(QStringLiteral("DELETE FROM DRCounselors"));
            c.Execute(QStringLiteral("DELETE FROM Districts WHERE DistNo IN (4, 5)"));
            return found.join(u'/');
        }) << QStringLiteral("0:Rehabilitation Counselor=1|Rehabilitation Supervisor=3|Senior Rehabilitation Counselor=2/"
                             "0:East District=5|North District=4/Alpha Branch=1|Beta Branch=2//4/"
                             "4,4,0,Bob O'Brien,5551234567,1,bob@x.gov,-1|3,4,1,Zoe Zimmer,0,2,zoe@x.gov,0");
        QTest::newRow("district offices, their branches and what uses an office") << Routine([] {
            // As the districts screen opens them (keyset, optimistic), in name
            // order; the district is bound; the rows are removed afterwards.
            Connection& c = *TestSession().gDataConnection;
            // District 10 gets two branches and a counselor at branch 1, district 20 one branch
            // and no counselor. This covers an office used by both, by branches alone, by a
            // counselor alone and by nothing.
            for (const char* row : {"INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (20, 0, 'O''Brien')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 0, 'North')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 2, 'Lakeside')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (10, 1, 'Chico')",
                                    "INSERT INTO Districts (DistNo, BranchNo, DistName) VALUES (20, 1, 'Fresno')",
                                    "INSERT INTO DRCounselors (DRCounselorID, DistNo, BranchNo, CounselorName) "
                                    "VALUES (1, 10, 1, 'Ann')"})
                c.Execute(QString::fromLatin1(row));
            Recordset rs;
            rs.Open(DistrictListSql(), c, adOpenKeyset, adLockOptimistic);
            QString found = Column(rs, QStringLiteral("DistName"));
            rs.Close();
            rs.Open(BranchListSql(), c, adOpenKeyset, adLockOptimistic, {10});
            found += u' ' + Column(rs, QStringLiteral("DistName"));
            rs.Close();
            // For branch 0 the counts cover the whole district. Office 10,0 thus gives 2,1,
            // although the counselor sits at branch 1; 20,0 gives 1,0, 10,1 gives 0,1 and 10,2
            // gives 0,0.
            for (const auto& [district, branch] : QList<std::pair<int, int>>{{10, 0}, {20, 0}, {10, 1}, {10, 2}}) {
                const OfficeUse use = ReadOfficeUse(c, district, branch);
                found += QStringLiteral(" %1,%2").arg(use.branches).arg(use.counselors);
            }
            // Inside the delete's transaction the counts lock what they read;
            // the office is deleted only when nothing uses it.
            for (const auto& [district, branch] : QList<std::pair<int, int>>{{10, 2}, {10, 0}}) {
                // The counts and the delete share one transaction, so that no branch or counselor
                // can be added in between. Office 10,2 has 0,0 and is deleted. That leaves
                // district 10 with one branch, so 10,0 now gives 1,1 and stays, and the final list
                // holds 10,0, 10,1, 20,0 and 20,1.
                c.BeginTrans();
                const OfficeUse use = ReadOfficeUse(c, district, branch);
                if (!use.InUse())
                    c.Execute(QStringLiteral("DELETE FROM Districts WHERE DistNo = ? AND BranchNo = ?"), {district, branch});
                c.CommitTrans();
                found += QStringLiteral(" %1,%2").arg(use.branches).arg(use.counselors);
            }
            found += u' ' + Query(c, QStringLiteral("SELECT DistNo, BranchNo FROM Districts ORDER BY DistNo, BranchNo"));
            c.Execute(QStringLiteral("DELETE FROM DRCounselors"));
            c.Execute(QStringLiteral("DELETE FROM Districts"));
            return found;
        }) << QStringLiteral("North|O'Brien Chico|Lakeside 2,1 1,0 0,1 0,0 0,0 1,1 10,0|10,1|20,0|20,1");
        QTest::newRow("release and photo rows of a client, newest first") << Routine([] {
            // Two rows of the client and one of another, read newest first; a
            // row added through the record set gets its own number, and a
            // change of the second row shown is written to it alone.
            QStringList found;
            // Both screens work alike but for the statement and the text column, so the same steps
            // run for each and must give the same text twice.
            const std::pair<QString, QString> forms[] = {{ReleaseAuthSql(), QStringLiteral("OtherAgencies")},
                                                         {ReleasePhotoSql(), QStringLiteral("Location")}};
            for (const auto& [sql, text] : forms) {
                Recordset rs;
                rs.Open(sql, *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic, {QStringLiteral("111223333")});
                for (const auto& [client, date] : {std::pair{QStringLiteral("111223333"), QDate(2004, 1, 5)},
                                                   std::pair{QStringLiteral("111223333"), QDate(2005, 2, 1)},
                                                   std::pair{QStringLiteral("222334444"), QDate(2006, 1, 1)}}) {
                    rs.AddNew();
                    rs.SetValue(QStringLiteral("SocSecNo"), client);
                    rs.SetValue(QStringLiteral("Date"), date);
                    rs.SetValue(text, QStringLiteral("same"));
                    rs.Update();
                }
                // Reading again puts the rows in the statement's order and drops the row of the
                // other client. The 2005 row comes first, so MoveNext lands on the one of 2004,
                // which becomes "older". If the update reached beyond its own row, the 2005 row
                // would no longer read "same".
                rs.Requery();
                rs.MoveNext();
                rs.SetValue(text, QStringLiteral("older"));
                rs.Update();
                rs.Requery();
                QStringList rows;
                for (; !rs.Eof(); rs.MoveNext())
                    rows << Render(rs.Value(QStringLiteral("Date"))).left(10) + u' ' + rs.Value(text).toString();
                found << QString::number(rs.RecordCount()) + u' ' + rows.join(u',');
            }
            return found.join(u'|');
        }) << QStringLiteral("2 2005-02-01 same,2004-01-05 older|2 2005-02-01 same,2004-01-05 older");
        QTest::newRow("user maintenance's only administrator") << Routine([] {
            Connection& c = *TestSession().gDataConnection;
            // User 1 is the sole administrator, giving "10". Once user 7 has the type 9 as well,
            // neither is the only one, giving "00". The type goes back to 1 afterwards because
            // later rows use user 7 as a provider.
            const QString alone = QString::number(IsOnlyAdministrator(c, 1)) + QString::number(IsOnlyAdministrator(c, 7));
            c.Execute(QStringLiteral("UPDATE UserNames SET UserType = 9 WHERE ID = 7"));
            const QString two = QString::number(IsOnlyAdministrator(c, 1)) + QString::number(IsOnlyAdministrator(c, 7));
            c.Execute(QStringLiteral("UPDATE UserNames SET UserType = 1 WHERE ID = 7"));
            return alone + u' ' + two;
        }) << QStringLiteral("10 00");
        QTest::newRow("own-information query") << Routine([] {
            return Query(*TestSession().gDataConnection, OwnInformationSql(), {7});
        }) << QStringLiteral("7,PLEE,Pat,Lee,<null>,x12,<null>,<null>");
        QTest::newRow("status test") << Routine([] {
            QList<int> ends;
            // Replaces what ends the program, so that a failed status test is counted and the
            // process goes on. The function refers to the local list and must not outlive it, so
            // the default is put back before this routine returns.
            gEndProgram = [&ends](int code) { ends << code; };
            const DatabaseStatus status = TestDatabaseStatus(TestSession());
            gEndProgram = DefaultEndProgram;
            return QString::number(int(status)) + u' ' + gDatabaseVersion + u' ' + QString::number(ends.size());
        }) << QStringLiteral("0 3.10.0 0");
        QTest::newRow("GetFYStartDate") << Routine([] {
            // The fiscal year starts in month 7, as FYStartMonth in INIFILE has it. March 2021
            // still belongs to the year that began on 07/01/2020, while 1 July 2021 is itself the
            // first day of the next one.
            return GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 3, 15)) + u' ' + GetFYStartDate(*TestSession().gDataConnection, QDate(2021, 7, 1));
        }) << QStringLiteral("07/01/2020 07/01/2021");
        QTest::newRow("main menu of an administrator") << Routine([] {
            MainMenu menu(TestSession());
            menu.SetMenusForUserType(UserType::Administrator);
            const QAction* tools = MenuItem(&menu, QStringLiteral("mnuTools"));
            // The menu is never shown, so isVisible() of a widget in it would be false for any
            // user type. isVisibleTo asks whether the frame would appear along with the menu. An
            // action has a visible flag of its own and can be asked directly.
            const QWidget* administration = menu.findChild<QWidget*>(QStringLiteral("fraAdministration"));
            if (!tools || !administration)
                return QStringLiteral("no Tools menu or administration frame");
            // Intake holds rows, so the Tools menu stays hidden.
            return QString::number(administration->isVisibleTo(&menu)) + u' ' + QString::number(tools->isVisible());
        }) << QStringLiteral("1 0");
        QTest::newRow("main menu's client check") << Routine([] {
            const bool held = HoldsClients(TestSession());
            // The clients are deleted inside a transaction that is rolled back. The 0 in the
            // middle thus also shows that the check reads within the open transaction, and the
            // last 1 that the clients are back for the rows that follow.
            TestSession().gDataConnection->BeginTrans();
            TestSession().gDataConnection->Execute(QStringLiteral("DELETE FROM Intake"));
            const bool heldWhenEmpty = HoldsClients(TestSession());
            TestSession().gDataConnection->RollbackTrans();
            return QString::number(held) + u' ' + QString::number(heldWhenEmpty) + u' ' + QString::number(HoldsClients(TestSession()));
        }) << QStringLiteral("1 0 1");
        QTest::newRow("report menu's catalogue") << Routine([] {
            return QString::number(ReportsHaveUserLevel()) + u' ' + Render(HighestReportNumber());
        }) << QStringLiteral("1 ") + QString::number(ReportNumbers().constLast()); // the catalogue's highest is the registration's
        QTest::newRow("report menu's list") << Routine([] {
            QStringList rows;
            // The same level is read with and without the choice by level. For frmUsers the first
            // gives no report and the second the staff list, which is why the expected text starts
            // with "/".
            for (const auto& [level, byLevel] : {std::pair{1, true}, std::pair{1, false}}) {
                QStringList reports;
                for (const ReportMenuRow& row : ReadReportMenu(QStringLiteral("frmUsers"), byLevel, level))
                    reports << Render(row.name) + u',' + Render(row.number) + u',' + Render(row.dateRange) + u','
                            + Render(row.useStartDate) + u',' + Render(row.useEndDate);
                rows << reports.join(u'|');
            }
            QStringList numbers;
            for (const ReportMenuRow& row : ReadReportMenu(QStringLiteral("MainMenu"), true, 1))
                numbers << Render(row.number);
            return rows.join(u'/') + u'/' + numbers.join(u'|');
        }) << QStringLiteral("/Staff List,3,0,0,0/1|3");
        QTest::newRow("staff list") << Routine([] {
            ReportRequest staff;
            staff.number = 3;
            return Query(*TestSession().gDataConnection, ReportSQL(staff));
        })
                                    << QStringLiteral("1,System Administrator,<null>,<null>,<null>|"
                                                      "7,Pat Lee,x12,pat@example.org,Employment Specialist");
        QTest::newRow("service-plan printouts") << Routine([] {
            const QString client = QStringLiteral("111223333");
            // The client has no service plan, so both statements run and find nothing. The
            // brackets make the two empty results visible: "[" and "]" around the first, then "]"
            // after the second.
            return QStringLiteral("[") + Query(*TestSession().gDataConnection, GetVSPHeaderSQL(QStringLiteral("VSPOST"), client, TestSession().gServiceID))
                + u']' + Query(*TestSession().gDataConnection, GetEntryDateSQL(QStringLiteral("VSPOST"), client, TestSession().gServiceID)) + u']';
        }) << QStringLiteral("[]]");
        QTest::newRow("search criteria") << Routine([] {
            // One search for each column type. The date is typed month first: 1/2/2020 has to find
            // the client entered on #01/02/2020#, the second of January.
            return Criteria(QStringLiteral("LastName"), SearchColumnType::Text, QStringLiteral("o'brien")) + u' '
                + Criteria(QStringLiteral("EnteredBy"), SearchColumnType::Number, QStringLiteral("7")) + u' '
                + Criteria(QStringLiteral("EntryDate"), SearchColumnType::Date, QStringLiteral("1/2/2020"));
        }) << QStringLiteral("222334444 111223333 111223333");
        QTest::newRow("client list read aside") << Routine([] {
            // On a thread of its own and a connection of its own, as the
            // list is read while a window goes on; a failing statement throws.
            QStringList read;
            QString failure;
            // Both readers are made on this thread, where the session's connection belongs, and
            // the cleaning happens here too. The second thread only calls Read.
            const DetachedRead list(*TestSession().gDataConnection, CleanSQL(*TestSession().gDataConnection, ClientListSql()));
            const DetachedRead broken(*TestSession().gDataConnection, QStringLiteral("SELECT NoSuchColumn FROM Intake"));
            std::thread([&] {
                // The 2 is the number of columns asked for, so values[0] and values[1] may be used
                // and nothing after them. The texts are copied into QStrings inside the callback,
                // and returning true asks for the next row.
                list.Read(2, [&read](const HandleValue* values) {
                    read << QString::fromUtf8(values[0].utf8) + u'=' + QString::fromUtf8(values[1].utf8);
                    return true;
                });
                // Has to be caught within the thread: an exception that leaves a thread's function
                // ends the whole process, and RunRow's catch on the other thread would not see it.
                try {
                    broken.Read(1, [](const HandleValue*) { return true; });
                } catch (const DataError&) {
                    failure = QStringLiteral("failed");
                }
            }).join();
            return read.join(u'|') + u'/' + failure;
        }) << QStringLiteral("111223333=Adams, Ann|222334444=O'Brien, Bob/failed");
        QTest::newRow("client list read aside, stopped") << Routine([] {
            // A statement the engine works on a long while before its first
            // row (a server sleeping, a file database counting to four
            // billion), stopped from another thread as the program ends: the
            // reading ends without a failure, and the server no longer runs it.
            const bool server = TestSession().gDataConnection->GetBackend() == Backend::MariaDB;
            const QString statement = server ? QStringLiteral("SELECT SLEEP(600)")
                                             : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                              "WHERE i < 4000000000) SELECT MAX(i) FROM n");
            const DetachedRead slow(*TestSession().gDataConnection, statement);
            // Shared by the two threads: the reader is given its address, this thread watches
            // Running() and calls Stop(). It is declared before the reading thread, which is
            // joined before it goes out of scope.
            ReadStop stop;
            QString outcome = QStringLiteral("no row");
            std::thread reading([&] {
                // Stopping must look like a normal end. If it came back as an error, the
                // description would replace "no row" in the outcome and fail the row. The outcome
                // is written on this thread and read by the other one only after the join.
                try {
                    slow.Read(1, [&outcome](const HandleValue*) {
                        outcome = QStringLiteral("a row");
                        return true;
                    }, &stop);
                } catch (const DataError& e) {
                    outcome = e.Description();
                }
            });
            // Counts the sessions whose current statement is exactly the sleeping one. The
            // counting query does not find itself, because its own text is longer than the one it
            // looks for. The -1 for no answer cannot be taken for 0 or 1.
            const auto runningOnServer = [] {
                QSqlQuery running = TestSession().gDataConnection->RunNative(
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO = 'SELECT SLEEP(600)'"), {}, true);
                return running.next() ? running.value(0).toInt() : -1;
            };
            // Stopped once the engine has its statement.
            for (int i = 0; i < 3000 && !(stop.Running() && (!server || runningOnServer() == 1)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // A file database has no list of running statements to ask. The extra tenth of a
            // second lets the counting get under way, so that Stop() meets a statement at work and
            // not one about to start. The wait before this gives up after 3000 steps of 10
            // milliseconds, about half a minute.
            if (!server)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The statement would otherwise go on for ten minutes on the server, or until four
            // billion is reached, and the join below would wait for it.
            stop.Stop();
            reading.join();
            // The server may need a moment to drop the statement, so it is asked for up to 500
            // times 10 milliseconds, about five seconds. On a file database the loop is not
            // entered and the 0 stays. The sign at the end of the text is "." when the stop object
            // no longer sees a reading, and "+" if it does.
            int left = 0;
            for (int i = 0; i < 500 && server && (left = runningOnServer()) != 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return outcome + QStringLiteral(", running ") + QString::number(left) + (stop.Running() ? u'+' : u'.');
        }) << QStringLiteral("no row, running 0.");
        QTest::newRow("intake form's own rows") << Routine([] {
            const QString client = QStringLiteral("111223333");
            // The keys' statement gives the client list's items in the same reading.
            QStringList listed;
            // The callback fills the list while OpenIntakeRows is running, so it is complete when
            // the next statement joins it. The keys and the list items have to name the same
            // clients in the same order, since they come from one reading.
            QString rows = Column(*OpenIntakeRows(TestSession(), [&listed](const HandleValue* values) {
                                      listed << QString::fromUtf8(values[0].utf8) + u'=' + QString::fromUtf8(values[1].utf8);
                                  }),
                                  QStringLiteral("SocSecNo"));
            rows += u'/' + listed.join(u'|');
            // The client has the one employer Acme and nothing under income or technology, so
            // 1/0/0 also shows that a table without rows opens empty and does not fail.
            for (ClientTable table : {ClientTable::Employers, ClientTable::Income, ClientTable::Technology})
                rows += u'/' + QString::number(OpenClientRows(TestSession(), table, client)->RecordCount());
            return rows + u'/' + Column(*OpenClientRows(TestSession(), ClientTable::Employers, client), QStringLiteral("EmployerName"));
        }) << QStringLiteral("111223333|222334444/111223333=Adams, Ann|222334444=O'Brien, Bob/1/0/0/Acme");
        QTest::newRow("intake form's field description") << Routine([] {
            // A control without a rule gives an empty description and no error, hence nothing
            // after the "/" in the expected text.
            return FieldRuleDescription(QStringLiteral("frmIntake"), QStringLiteral("txtSSN")) + u'/'
                + FieldRuleDescription(QStringLiteral("frmIntake"), QStringLiteral("txtNoSuchBox"));
        }) << QStringLiteral("Social Security Number/");
        QTest::newRow("database screen's providers") << Routine([] {
            QStringList providers;
            for (const DataProviderItem& provider : ReadDataProviders())
                providers << QString::number(provider.id) + u'=' + provider.description;
            return providers.join(u'|');
        }) << QStringLiteral("2=Database file");
        QTest::newRow("shared settings row") << Routine([] {
            // The row of the program's name, on every engine.
            QStringList found;
            // Saved because the loop below changes the global that the look-up goes by. Intake has
            // a row with a version and an update folder that is present but empty; Other has no
            // row. The separate flags keep an empty value apart from a missing one.
            const QString program = gExeName;
            for (const char* name : {"Intake", "Other"}) {
                gExeName = QString::fromLatin1(name);
                const SharedSettingsRow row = ReadSharedSettings(TestSession());
                found << QString::number(int(row.found)) + u',' + QString::number(row.hasVersion) + u','
                        + row.version + u',' + QString::number(row.hasUpdateAppDir) + u',' + row.updateAppDir;
            }
            gExeName = program;
            return found.join(u'|');
        }) << QStringLiteral("0,1,3.10.0,1,|2,0,,0,");
        QTest::newRow("company settings row") << Routine([] {
            const QString program = gExeName;
            Recordset rs;
            // The same recordset is opened twice, first for a name that has a row and then for one
            // that has none. The RecordCount of 0 shows that nothing of the first reading is left
            // in it.
            gExeName = QStringLiteral("Intake");
            OpenCompanySettings(TestSession(), rs);
            const QString own = Rows(rs);
            gExeName = QStringLiteral("Other");
            OpenCompanySettings(TestSession(), rs);
            gExeName = program;
            return own + u'/' + QString::number(rs.RecordCount());
        }) << QStringLiteral("1,7,/0");
        QTest::newRow("server sessions") << Routine([] {
            // A file database keeps no list of sessions, so the routine is not called there. The
            // row expects a different text on each engine, and SameRows then leaves out the
            // comparison between them.
            if (!TestSession().gDataConnection->Engine().KeepsSessionList())
                return QStringLiteral("only on a server");
            // This connection is a session itself, so the list cannot be empty. The second number
            // counts entries that still carry a port, such as ":51234 ", after the computer's
            // name, and must be 0.
            const QStringList users = ServerWorkstations(*TestSession().gDataConnection);
            return QString::number(!users.isEmpty()) + u' '
                + QString::number(users.filter(QRegularExpression(QStringLiteral(":\\d+ "))).size());
        }) << (m_backend == QLatin1String("mariadb") ? QStringLiteral("1 0") : QStringLiteral("only on a server"));
        QTest::newRow("field rules of a form") << Routine([] {
            // A bare widget is enough, because the rules are found by object names: the form's
            // selects the rows and the control's picks the one that applies. A QLineEdit starts
            // with a limit of 32767 characters, so the 50 can only come from the rule.
            QWidget form;
            form.setObjectName(QStringLiteral("frmUsers"));
            auto* firstName = new QLineEdit(&form);
            firstName->setObjectName(QStringLiteral("txtFirstName"));
            LoadFieldsDisabled(&form);
            return QString::number(firstName->maxLength());
        }) << QStringLiteral("50");
        QTest::newRow("field rules, checks and descriptions") << Routine([] {
            const FieldRules rules = ReadFieldRules(QStringLiteral("frmUsers"));
            QStringList read{QString::number(rules.hasHelp) + QString::number(rules.hasTips)};
            // The first two rows are written out and the rest only counted, 11 in all. The second
            // is the form's own row and has no control behind it, so code that goes through these
            // rows has to expect "<FORM>" among the names.
            for (const FieldRuleRow& row : rules.rows.mid(0, 2))
                read << Render(row.fieldName) + u',' + Render(row.disableOn) + u',' + Render(row.tabNumber) + u','
                        + Render(row.fieldSize);
            QStringList checks;
            for (const FieldCheckRow& row : ReadFieldChecks(QStringLiteral("frmUsers"), 0))
                checks << row.fieldName;
            const auto descriptions = ReadFieldDescriptions(QStringLiteral("frmUsers"));
            // The form's own row ("<FORM>", its help topic) comes with the controls' rows.
            const auto firstName = std::find_if(descriptions.begin(), descriptions.end(),
                                                [](const auto& d) { return d.first == QLatin1String("txtFirstName"); });
            return read.join(u'|') + u'/' + QString::number(rules.rows.size()) + u'/' + checks.mid(0, 3).join(u',')
                + u'/' + QString::number(descriptions.size()) + u' '
                + (firstName == descriptions.end() ? QStringLiteral("none") : firstName->first + u'=' + firstName->second) + u'/' + QString::number(FieldRuleColumnPresent(QStringLiteral("Nope")));
        }) << QStringLiteral("11|txtID,3,0,<null>|<FORM>,0,-1,<null>/11/txtID,txtFirstName,txtLastName/11 "
                             "txtFirstName=First Name/0");
        QTest::newRow("client forms' header") << Routine([] {
            // An unknown number gives no header at all, which callers must test before using it.
            // An empty home phone is a null inside a header that does exist.
            const std::optional<ClientHeader> client = ReadClientHeader(*TestSession().gDataConnection, QStringLiteral("222334444"));
            return client ? client->socSecNo + u',' + client->lastName + u',' + client->firstName + u','
                    + Render(client->homePhone) + u'/' + QString::number(ReadClientHeader(*TestSession().gDataConnection, QStringLiteral("999")).has_value())
                          : QStringLiteral("none");
        }) << QStringLiteral("222334444,O'Brien,Bob,<null>/0");
        QTest::newRow("state authorization screen") << Routine([] {
            // Its lists, a client's authorizations, a counselor's name (active
            // or not) and the tables that still use an authorization.
            Connection& c = *TestSession().gDataConnection;
            c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (1, 'Zoe', True)"));
            c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (2, 'Al', False)"));
            c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (3, 'Bea', True)"));
            // The document numbers mix upper and lower case on purpose. The order a-1, B-2, C-3
            // comes about only when case is ignored; by character codes a-1 would be last.
            for (const auto& [id, docNo] : QList<std::pair<int, const char*>>{{4, "B-2"}, {6, "a-1"}, {8, "C-3"}})
                c.Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo) VALUES (?, '111223333', ?)"),
                          {id, QString::fromLatin1(docNo)});
            // Authorization 4 is used in two tables and the answer names CaseNotes alone, so the
            // look-up ends at the first table that uses it. 6 gives StatusReport, 8 gives
            // Placements and 9, which is used nowhere yet, an empty text.
            c.Execute(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Sequence, AuthorizationID) VALUES ('111223333', 1, 4)"));
            c.Execute(QStringLiteral("INSERT INTO StatusReport (Sequence, AuthorizationID) VALUES (1, 4)"));
            c.Execute(QStringLiteral("INSERT INTO StatusReport (Sequence, AuthorizationID) VALUES (2, 6)"));
            c.Execute(QStringLiteral("INSERT INTO Placements (SocSecNo, ServiceID, AuthorizationID) VALUES ('111223333', 4, 8)"));
            Recordset rs;
            rs.Open(ClientAuthorizationsSql(), c, adOpenKeyset, adLockOptimistic, {QStringLiteral("111223333")});
            QStringList found{LoadedList(ClientListSql(), QStringLiteral("SocSecNo"), QStringLiteral("ClientName")),
                              LoadedList(ActiveCounselorsSql(), QStringLiteral("DRCounselorID"), QStringLiteral("CounselorName")),
                              Column(rs, QStringLiteral("DocNo")),
                              CounselorName(TestSession(), 2).value_or(QStringLiteral("none")) + u','
                                  + CounselorName(TestSession(), 9).value_or(QStringLiteral("none"))};
            rs.Close();
            QStringList users;
            for (int id : {4, 6, 8, 9})
                users << AuthorizationUsedBy(TestSession(), id);
            found << users.join(u',');
            // FollowUp is emptied first, so that the single row added next is the only possible
            // reason for the answer about authorization 9.
            c.Execute(QStringLiteral("DELETE FROM FollowUp"));
            c.Execute(QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, AuthorizationID) VALUES ('111223333', 4, 9)"));
            found << AuthorizationUsedBy(TestSession(), 9);
            for (const char* table : {"CaseNotes", "StatusReport", "FollowUp", "Placements", "StateAuthorization", "DRCounselors"})
                c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
            return found.join(u'/');
        }) << QStringLiteral("0:Adams, Ann=111223333|O'Brien, Bob=222334444/0:Bea=3|Zoe=1/a-1|B-2|C-3/Al,none/"
                             "CaseNotes,StatusReport,Placements,/FollowUp");
        QTest::newRow("follow-up screen") << Routine([] {
            // The client's authorizations (trimmed, none without a document
            // number), and the follow-ups of one case in entry-date order,
            // opened as the screen opens them and added to.
            Connection& c = *TestSession().gDataConnection;
            // Authorization 3 has spaces around its number and has to be listed as F-3, while 5
            // has an empty number and is left out. The items come in the order of their keys here,
            // unlike the case-note journal's, which are sorted by document number.
            for (const auto& [id, docNo] : QList<std::pair<int, const char*>>{{3, " F-3 "}, {5, ""}, {7, "E-7"}})
                c.Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo) VALUES (?, '111223333', ?)"),
                          {id, QString::fromLatin1(docNo)});
            c.Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo) VALUES (9, '222334444', 'O-9')"));
            const QString insert = QStringLiteral("INSERT INTO FollowUp (SocSecNo, ServiceID, EntryDate, AuthorizationID) "
                                                  "VALUES (?, ?, ?, ?)");
            // The rows of case 4 are added with the later date first, so that the order 7|3 can
            // only come from sorting by entry date. The row of case 5 must not appear among them.
            c.Execute(insert, {QStringLiteral("111223333"), 4, QDate(2024, 5, 1), 3});
            c.Execute(insert, {QStringLiteral("111223333"), 4, QDate(2024, 2, 1), 7});
            c.Execute(insert, {QStringLiteral("111223333"), 5, QDate(2024, 3, 1), 7});
            QStringList items;
            for (const LookupItem& item : ClientAuthorizationItemsById(*TestSession().gDataConnection, QStringLiteral("111223333")))
                items << item.text + u'=' + QString::number(item.key);
            QStringList found{items.join(u'|')};
            Recordset rs;
            rs.Open(FollowUpRowsSql(), c, adOpenKeyset, adLockOptimistic, {QStringLiteral("111223333"), 4});
            found << Column(rs, QStringLiteral("AuthorizationID"));
            rs.AddNew();
            rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("111223333"));
            rs.SetValue(QStringLiteral("ServiceID"), 4);
            // An empty QVariant writes a null, not an empty date. The count further down finds
            // this row by Date30Day IS NULL together with IsCaseClosure, which sets it apart from
            // the two rows inserted without a closure.
            rs.SetValue(QStringLiteral("Date30Day"), QVariant());
            rs.SetValue(QStringLiteral("EntryDate"), QDate(2024, 6, 1));
            rs.SetValue(QStringLiteral("IsCaseClosure"), true);
            rs.Update();
            rs.Close();
            // Asks for case 0, which has no follow-ups. The count of 0 shows that the case is
            // matched exactly and that 0 does not stand for every case.
            rs.Open(FollowUpRowsSql(), c, adOpenKeyset, adLockOptimistic, {QStringLiteral("111223333"), 0});
            found << QString::number(rs.RecordCount());
            rs.Close();
            found << Query(c, QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE ServiceID = 4 AND Date30Day IS NULL "
                                             "AND IsCaseClosure = True"));
            for (const char* table : {"FollowUp", "StateAuthorization"})
                c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
            return found.join(u'/');
        }) << QStringLiteral("F-3=3|E-7=7/7|3/0/1");
        QTest::newRow("case-note journal") << Routine([] {
            // Its lists; notes added as the screen adds them (numbered by
            // client with the insert, the program group written); a client's
            // notes in both views; a note's owner read as a change or delete
            // reads it, inside the write's transaction too.
            Connection& c = *TestSession().gDataConnection;
            for (const auto& [id, docNo] : QList<std::pair<int, const char*>>{{4, "B-2"}, {6, "a-1"}})
                c.Execute(QStringLiteral("INSERT INTO StateAuthorization (ID, SocSecNo, DocNo) VALUES (?, '111223333', ?)"),
                          {id, QString::fromLatin1(docNo)});
            QStringList found{LoadedList(ClientListSql(), QStringLiteral("SocSecNo"), QStringLiteral("ClientName"))};
            QStringList items;
            for (const LookupItem& item : ClientAuthorizationItems(*TestSession().gDataConnection, QStringLiteral("111223333")))
                items << item.text + u'=' + QString::number(item.key);
            found << items.join(u'|');
            // Adds a note the way the screen does, through the client's open list, and returns the
            // number it was given. The provider is bound as a 64-bit value because a plain long
            // differs in size between platforms.
            const auto add = [&c](const QString& client, long provider, const QDate& date, CaseNoteProgram program) {
                Recordset rs;
                rs.Open(CaseNoteListSql(false), c, adOpenKeyset, adLockOptimistic, CaseNoteListParameters(client, false, 0));
                rs.AddNew();
                rs.SetValue(QStringLiteral("SocSecNo"), client);
                rs.SetValue(QStringLiteral("ProviderID"), qlonglong(provider));
                rs.SetValue(QStringLiteral("Date"), date);
                rs.SetValue(QStringLiteral("CaseNote"), QStringLiteral("O'Brien's visit"));
                // The 2 and the 9 are the contacts and units. They go to the columns of the
                // program chosen: an OST note reads -1,2,9 there and 0,0,0 for EPJDP. With no
                // program both flags are 0 and the amounts are null, not 0.
                for (const auto& [column, value] : ProgramColumnValues(program, 2, 9))
                    rs.SetValue(column, value);
                // Numbers start at 1 and are counted among the rows of this client only, which the
                // column and value at the end select. The four notes therefore get 1, 2 and 3 for
                // the first client and 1 again for the second, written together as "1231".
                return QString::number(UpdateWithGeneratedID(rs, c, QStringLiteral("CaseNotes"), QStringLiteral("Sequence"), 1,
                                                             {QStringLiteral("SocSecNo"), client}));
            };
            QString numbers = add(QStringLiteral("111223333"), 7, QDate(2024, 3, 5), CaseNoteProgram::OST);
            numbers += add(QStringLiteral("111223333"), 7, QDate(2024, 3, 1), CaseNoteProgram::EPJDP);
            numbers += add(QStringLiteral("111223333"), 8, QDate(2024, 3, 1), CaseNoteProgram::None);
            numbers += add(QStringLiteral("222334444"), 8, QDate(2024, 3, 1), CaseNoteProgram::None);
            found << numbers;
            found << Query(c, QStringLiteral("SELECT SocSecNo, Sequence, ProviderID, [Date], OST, OSTContacts, OSTUnits, EPJDP, "
                                             "EPJDPContacts, EPJDPUnits, CaseNote FROM CaseNotes ORDER BY SocSecNo, Sequence"));
            // Both views are sorted by date, not by number. Notes 2 and 3 are of 1 March and note
            // 1 of 5 March, so the whole journal reads 2|3|1 and that of provider 7 reads 2|1,
            // note 3 being written by provider 8.
            Recordset own;
            own.Open(CaseNoteListSql(true), c, adOpenKeyset, adLockOptimistic, CaseNoteListParameters(QStringLiteral("111223333"), true, 7));
            Recordset all;
            all.Open(CaseNoteListSql(false), c, adOpenKeyset, adLockOptimistic, CaseNoteListParameters(QStringLiteral("111223333"), false, 7));
            found << Column(own, QStringLiteral("Sequence")) + u'/' + Column(all, QStringLiteral("Sequence"));
            const qlonglong first = Query(c, QStringLiteral("SELECT CaseNoteID FROM CaseNotes WHERE SocSecNo = '111223333' "
                                                            "AND Sequence = 1")).toLongLong();
            // Makes a note without an owner. ReadCaseNoteOwner has to tell this from a note that
            // no longer exists: the first gives an owner with a null provider, the second no owner
            // at all.
            c.Execute(QStringLiteral("UPDATE CaseNotes SET ProviderID = NULL WHERE SocSecNo = '222334444'"));
            const qlonglong ownerless = Query(c, QStringLiteral("SELECT CaseNoteID FROM CaseNotes WHERE SocSecNo = '222334444'")).toLongLong();
            const auto owner = [&c](qlonglong id) {
                const std::optional<CaseNoteOwner> o = ReadCaseNoteOwner(c, id);
                return !o ? QStringLiteral("gone") : o->providerID.isNull() ? QStringLiteral("<null>") : o->providerID.toString();
            };
            // The same question inside a transaction, where the reading may also have to lock the
            // row. It must give the same owner, 7, as the reading after the rollback.
            c.BeginTrans();
            const QString locked = owner(first);
            c.RollbackTrans();
            found << owner(first) + u',' + locked + u',' + owner(ownerless) + u',' + owner(first + 1000);
            // The client's highest note deleted: its number is given again.
            c.Execute(QStringLiteral("DELETE FROM CaseNotes WHERE SocSecNo = '111223333' AND Sequence = 3"));
            found << add(QStringLiteral("111223333"), 8, QDate(2024, 3, 2), CaseNoteProgram::None);
            for (const char* table : {"CaseNotes", "StateAuthorization"})
                c.Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
            return found.join(u'/');
        }) << QStringLiteral("0:Adams, Ann=111223333|O'Brien, Bob=222334444/a-1=6|B-2=4/1231/"
                             "111223333,1,7,2024-03-05,-1,2,9,0,0,0,O'Brien's visit|"
                             "111223333,2,7,2024-03-01,0,0,0,-1,2,9,O'Brien's visit|"
                             "111223333,3,8,2024-03-01,0,<null>,<null>,0,<null>,<null>,O'Brien's visit|"
                             "222334444,1,8,2024-03-01,0,<null>,<null>,0,<null>,<null>,O'Brien's visit/"
                             "2|1/2|3|1/7,7,<null>,gone/3");
        QTest::newRow("user options") << Routine([] {
            QString caption = QStringLiteral("&Enable Tab Stop on Disabled Fields");
            // The caption is passed as a variable and changed by the call: it now offers the
            // opposite, from "&Enable" to "&Disable". The second option was not switched on, so
            // loading it gives 0 and leaves its caption as it was.
            const bool on = rtnSetOption(caption, QStringLiteral("Opt0"));
            QString loaded = QStringLiteral("&Enable Voice on Tab Selection");
            const bool voice = rtnLoadOption(loaded, QStringLiteral("opt1"));
            return QString::number(on) + u' ' + caption + u'/' + QString::number(voice) + u' ' + loaded + u'/'
                + rtnCipher(Query(*gControlDB, QStringLiteral("SELECT UOpt0 FROM INI")), 1, 1);
        }) << QStringLiteral("1 &Disable Tab Stop on Disabled Fields/0 &Enable Voice on Tab Selection/-1");
        QTest::newRow("import error log") << Routine([] {
            // The log writes through this global recordset, so it must be open before a conversion
            // is handed the log. It stays open after the row and is closed in cleanupTestCase.
            gImportErrorRecordset.Open(QStringLiteral("SELECT * FROM ErrorTable"), *TestSession().gDataConnection, adOpenKeyset,
                                       adLockOptimistic);
            // A range is no single wage. The conversion takes its first number, 10.0000, and
            // reports the original text "10-12" with the client's number and the error code 3, so
            // that nothing typed is lost without a trace.
            const platform::Money wage = CurrencyFromText(QStringLiteral("10-12"), ImportErrorLogFor(QStringLiteral("111223333")));
            return platform::MoneyStorageText(wage) + u' '
                + Query(*TestSession().gDataConnection, QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorField, ErrorValue FROM ErrorTable"));
        }) << QStringLiteral("10.0000 111223333,3,PrevWage/Wages,10-12");
    }
    void routines() { RoutineRow(); }

    // A yes/no column that another tool or an import wrote as 1 (not -1) is
    // read as yes by every statement that asks for yes; 0 stays no. The rows
    // written here are put back afterwards.
    void yesNoColumnHoldingOne_data()
    {
        // The dialect for the server writes True as -1, as cleanSqlText shows. A statement that
        // asked whether such a column equals True would therefore miss a 1, while one that asks
        // whether it differs from 0 finds both.
        QTest::addColumn<Routine>("routine");
        QTest::addColumn<QString>("expected");
        QTest::newRow("active counselors") << Routine([] {
            Connection& c = *TestSession().gDataConnection;
            c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (1, 'One', 1)"));
            c.Execute(QStringLiteral("INSERT INTO DRCounselors (DRCounselorID, CounselorName, IsActive) VALUES (2, 'Zero', 0)"));
            const QString list = LoadedList(ActiveCounselorsSql(), QStringLiteral("DRCounselorID"), QStringLiteral("CounselorName"));
            c.Execute(QStringLiteral("DELETE FROM DRCounselors"));
            return list;
        }) << QStringLiteral("0:One=1");
        QTest::newRow("a client's fee type") << Routine([] {
            Connection& c = *TestSession().gDataConnection;
            c.Execute(QStringLiteral("UPDATE Intake SET ProgCSC = 1 WHERE SocSecNo = '111223333'"));
            c.Execute(QStringLiteral("UPDATE Intake SET ProgCSC = 0 WHERE SocSecNo = '222334444'"));
            // The client whose column holds 1 has to be billed as CSC, and the one with 0 as FFS.
            // Both are set back to 0 afterwards.
            const QString types = getFeeType(*TestSession().gDataConnection, QStringLiteral("111223333")) + u',' + getFeeType(*TestSession().gDataConnection, QStringLiteral("222334444"));
            c.Execute(QStringLiteral("UPDATE Intake SET ProgCSC = 0"));
            return types;
        }) << QStringLiteral("CSC,FFS");
        QTest::newRow("a client's job-only service plans") << Routine([] {
            Connection& c = *TestSession().gDataConnection;
            // Turns the plans already marked as job-only from -1 into 1 and leaves the others at
            // 0. Of the three services given to the client, 4 and 5 are job-only and come back by
            // name, while 2 is not and must be missing.
            c.Execute(QStringLiteral("UPDATE ServicePlans SET IsJobOnly = 1 WHERE IsJobOnly <> 0"));
            c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID) VALUES ('111223333', 4)"));
            c.Execute(QStringLiteral("INSERT INTO VSPEPJDP (SocSecNo, ServiceID) VALUES ('111223333', 2)"));
            c.Execute(QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID) VALUES ('111223333', 5)"));
            QStringList items;
            for (const LookupItem& item : ActiveServicePlanItems(*TestSession().gDataConnection, QStringLiteral("111223333"), true))
                items << item.text + u'=' + QString::number(item.key);
            c.Execute(QStringLiteral("UPDATE ServicePlans SET IsJobOnly = True WHERE IsJobOnly <> 0"));
            c.Execute(QStringLiteral("DELETE FROM VSPEPJDP"));
            c.Execute(QStringLiteral("DELETE FROM VSPJAR"));
            return items.join(u'|');
        }) << QStringLiteral("Job Placement=4|Job Retention=5");
        QTest::newRow("report menu's active reports") << Routine([] {
            gControlDB->Execute(QStringLiteral("UPDATE Reports SET IsActive = 1 WHERE IsActive <> 0"));
            // Switching report 1 off shows that 0 still counts as no: the menu that lists 1|3 in
            // the routines table lists only 3 here.
            gControlDB->Execute(QStringLiteral("UPDATE Reports SET IsActive = 0 WHERE ReportNumber = 1"));
            QStringList numbers;
            for (const ReportMenuRow& row : ReadReportMenu(QStringLiteral("MainMenu"), true, 1))
                numbers << Render(row.number);
            gControlDB->Execute(QStringLiteral("UPDATE Reports SET IsActive = True"));
            return numbers.join(u'|');
        }) << QStringLiteral("3");
        QTest::newRow(kDriverRow) << Routine([this] {
            // As on a fresh installation: the data database beside the program.
            const QString shipped = m_folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
            // The choice is the program's for the rest of its run: put back afterwards.
            struct Restore {
                // These defaults are evaluated when the object is made, with only the file's path
                // given from outside. It therefore has to be created before the settings are
                // changed below.
                QString shipped, connect = TestSession().gDataConnect;
                IniSettings settings = gIniSettings;
                int provider = gProviderIndex;
                ~Restore()
                {
                    // Runs on every way out, also when GetDefaultDatabase throws. The returned
                    // number has been built by then, so it shows the provider chosen and not the
                    // one put back here.
                    if (gControlDB)
                        gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = True WHERE ID = 2"));
                    TestSession().gDataConnect = connect;
                    gIniSettings = settings;
                    gProviderIndex = provider;
                    QFile::remove(shipped);
                }
            } restore{shipped};
            gControlDB->Execute(QStringLiteral("UPDATE DataProviders SET IsSupported = 1 WHERE ID = 2"));
            // Starting from 0 makes sure that the 2 in the result was chosen by GetDefaultDatabase
            // and is not left over from before.
            gProviderIndex = 0;
            GetDefaultDatabase(TestSession());
            return QString::number(gProviderIndex);
        }) << QStringLiteral("2");
    }
    void yesNoColumnHoldingOne()
    {
        RoutineRow();
    }
};

// Both engines are run over this one class. The run on SQLite has to be the first, since the
// server's run compares its rows with the outcomes stored by then.
INTAKE_TEST_MAIN_EACH_BACKEND(TestStatementsBothEngines)

#include "tst_statements_both_engines.moc"
