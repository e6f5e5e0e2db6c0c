// Keys the program numbers itself, the two user options, the monthly wage of
// the current job and the legacy import's error log.
#include "services/ErrorReport.h"
#include "rules/ImportErrors.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/RecordContext.h"
#include "databases/UserOptions.h"
#include "rules/Wages.h"
#include "rules/TableKeys.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/system/Pause.h"
#include "platform/data/Recordset.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QSet>
#include <QTest>

#include <functional>
#include <thread>

using namespace platform;

namespace {

// The tables the routines work on, as the data database holds them.
const char* kEmployers = R"sql(
CREATE TABLE Employers (
  EmployerID LONG NOT NULL,
  SocSecNo TEXT(9),
  EmployerPhone TEXT(20),
  EmployerName TEXT(50),
  JobTitle TEXT(50),
  HireDate DATETIME,
  TermDate DATETIME,
  Salary CURRENCY,
  SalaryRate SHORT,
  DaysPerWeek SHORT,
  HoursPerDay SHORT,
  CONSTRAINT PK_Employers PRIMARY KEY (EmployerID)
);
CREATE TABLE KeyLog (Note TEXT(50));
CREATE TABLE Visits (
  VisitID COUNTER,
  SocSecNo TEXT(9),
  Sequence LONG NOT NULL,
  Note TEXT(50)
);
CREATE UNIQUE INDEX IX_Visits_Client ON Visits (SocSecNo, Sequence);
)sql";

// The error log table by itself, without the code descriptions. It has no key, so one client can
// have several rows.
const char* kErrorTable = R"sql(
CREATE TABLE ErrorTable (
  SocSecNo TEXT(9),
  ErrorCode SHORT,
  ErrorField TEXT(50),
  ErrorValue TEXT(255)
);
)sql";

// Builds an embedded database from the statements and makes it the program's shared data
// connection, with database type 2 to match. The returned string lets a test open the same
// database again after the shared connection was closed.
QString OpenData(TestFolder& folder, const QString& statements)
{
    const QString connect = JetConnection(folder.BuildFromText(QStringLiteral("IntakeDB.mdb"), statements));
    gDataConnect = connect;
    gDataConnection = std::make_unique<Connection>();
    gDataConnection->Open(connect);
    gDatabaseType = 2;
    return connect;
}

// The data database on the named engine ("sqlite" or "mariadb"); empty
// when the engine is not available to the tests.
QString OpenFixture(const QString& backend, TestFolder& folder, const QString& statements)
{
    const QString connect = FixtureConnection(backend, QStringLiteral("keys_test"), statements, folder);
    // Returns before the shared state is changed, so a caller must test for the empty string and
    // skip before it uses gDataConnection.
    if (connect.isEmpty())
        return {};
    gDataConnect = connect;
    gDataConnection = std::make_unique<Connection>();
    gDataConnection->Open(connect);
    // The type has to agree with the connection just opened: 5 for the server, 2 for the embedded
    // database.
    gDatabaseType = backend == QLatin1String("mariadb") ? 5 : 2;
    return connect;
}

// Calls rows once per engine. The suffix keeps the data row names apart, as in "hourly" and
// "hourly (server)", so a failure names its engine.
void AddBackendRows(const std::function<void(const QString& backend, const QByteArray& suffix)>& rows)
{
    rows(QStringLiteral("sqlite"), QByteArray());
    rows(QStringLiteral("mariadb"), QByteArrayLiteral(" (server)"));
}

// Gives the first column of the first row as a number, so it serves COUNT and MAX alike. MAX over
// an empty table is null and would read as 0. The long result is why callers compare with literals
// such as 1L.
long Count(Connection& connection, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, connection, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toInt();
}

// The client is a QVariant so that a null can be stored for a visit without one. Values are bound,
// so a quote in the client number stays part of the value.
void AddVisit(Connection& connection, const QVariant& client, int sequence)
{
    connection.Execute(QStringLiteral("INSERT INTO Visits (SocSecNo, Sequence) VALUES (?, ?)"), {client, sequence});
}

// Fills just the key and the client number; the other columns stay null. An id already in the
// table breaks the primary key.
void AddEmployer(Connection& connection, int id, const QString& ssn = QStringLiteral("123456789"))
{
    connection.Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo) VALUES (?, ?)"), {id, ssn});
}

// Two workstations store rows at the same time, each on a connection of its
// own: the first through a record set, the second through a statement
// (store(connection, useRecordset) stores one row and gives its key). Checks
// that together they got each key from 1 to 2 x rowsEach once.
void CheckTwoWorkstations(const QString& connect, int rowsEach,
                          const std::function<qint32(platform::Connection&, bool useRecordset)>& store)
{
    // Each thread writes to its own list and its own failure text, and these are read after both
    // joins, so they need no lock.
    QList<int> keysA, keysB;
    QString failureA, failureB;
    // The connection is opened inside the lambda and so belongs to the thread that uses it. A
    // database error is turned into text here, because an exception leaving a thread function
    // would end the whole test program. The first error also stops that workstation's loop.
    auto workstation = [&](bool useRecordset, QList<int>& keys, QString& failure) {
        try {
            platform::Connection c;
            c.Open(connect);
            for (int i = 0; i < rowsEach; ++i)
                keys << store(c, useRecordset);
        } catch (const platform::DataError& e) {
            failure = QStringLiteral("%1: %2").arg(e.Number()).arg(e.Description());
        }
    };
    std::thread a([&] { workstation(true, keysA, failureA); });
    std::thread b([&] { workstation(false, keysB, failureB); });
    a.join();
    b.join();
    // These checks must follow both joins: a failed QVERIFY2 returns at once, and destroying a
    // thread that is not joined ends the process. It returns from this helper alone, so the
    // calling test carries on with its next line.
    QVERIFY2(failureA.isEmpty(), qPrintable(failureA));
    QVERIFY2(failureB.isEmpty(), qPrintable(failureB));
    QSet<int> all(keysA.cbegin(), keysA.cend());
    all.unite(QSet<int>(keysB.cbegin(), keysB.cend()));
    // The set drops repeated keys, so a size below 2 x rowsEach means that both workstations got
    // the same key. With 25 rows each, 50 different keys are needed, and the loop then shows that
    // they are 1 to 50 without a gap.
    QCOMPARE(all.size(), 2 * rowsEach);
    for (int key = 1; key <= 2 * rowsEach; ++key)
        QVERIFY(all.contains(key));
}

} // namespace

// Tests routines that work through the program's shared state. A typical test builds a small
// database, makes it the shared connection, calls the routine and reads the tables back with a
// separate query. A function ending in _data supplies the rows for the test of the same name,
// which runs once per row, and cleanup resets the shared state after each run so that rows do not
// depend on one another.
class TestKeysOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetPauseScale(0); }

    void cleanup()
    {
        // The record set goes first because it was opened on the data connection that is closed
        // next. This runs after every data row, including those of tests that did not open it.
        gImportErrorRecordset.Close();
        CloseAllDatabases();
        rtnCloseDatabase();
        // The remaining globals go back to their empty state, so a client number, a switched
        // option or a settings folder left by one test cannot decide the result of the next.
        gDataConnect.clear();
        gIniSettings = IniSettings();
        gCurrentSocSecNo.clear();
        gProgramFolder.clear();
        SettingsStore::SetRoot(QString());
    }

    void nextKey_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("startValue");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("expectedWithStart");
        QTest::newRow("empty table") << QList<int>{} << 1 << 1 << 1;
        // The start value counts just for an empty table, and GenerateID takes none: the same
        // empty table gives 1 from GenerateID and 100 from GenerateID2.
        QTest::newRow("empty table, start 100") << QList<int>{} << 100 << 1 << 100;
        // The next key is the highest plus one. With 3, 41 and 7 stored it is 42; the free numbers
        // 4 to 6 and 8 to 40 are not filled.
        QTest::newRow("highest 41, gaps below") << QList<int>{3, 41, 7} << 1 << 42 << 42;
        // Once a row exists the start value no longer matters: 7 leads to 8 and not to 100.
        QTest::newRow("highest 7, start 100") << QList<int>{7} << 100 << 8 << 8;
    }
    void nextKey()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, startValue);
        QFETCH(int, expected);
        QFETCH(int, expectedWithStart);
        TestFolder folder;
        OpenData(folder, QString::fromLatin1(kEmployers));
        for (int key : keys)
            AddEmployer(*gDataConnection, key);
        // Neither routine stores a row, so the calls that follow one another here see the same
        // highest key and can be compared with the same table contents.
        QCOMPARE(GenerateID(QStringLiteral("Employers"), QStringLiteral("EmployerID")), expected);
        QCOMPARE(GenerateID2(QStringLiteral("Employers"), QStringLiteral("EmployerID"), startValue), expectedWithStart);
        // Names are matched as the database matches them, in any letter case.
        QCOMPARE(GenerateID(QStringLiteral("EMPLOYERS"), QStringLiteral("employerid")), expected);
        // The shared connection stays open after GenerateID2.
        QVERIFY(gDataConnection && gDataConnection->IsOpen());
    }

    void shippedUserNames()
    {
        // User maintenance numbers the first user 1 in the shipped database.
        TestFolder folder;
        gDataConnection = std::make_unique<Connection>();
        gDataConnection->Open(JetConnection(folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))));
        // The expected key is worked out from the shipped rows, so the test holds with or without
        // users in the script. The count is asked first because MAX over no rows is null.
        const int expected = Count(*gDataConnection, QStringLiteral("SELECT COUNT(*) FROM UserNames")) == 0
            ? 1
            : Count(*gDataConnection, QStringLiteral("SELECT MAX(ID) FROM UserNames")) + 1;
        QCOMPARE(GenerateID2(QStringLiteral("UserNames"), QStringLiteral("ID"), 1), expected);
    }

    // Table and column names cannot be bound as parameters, so they are checked against the names
    // in the database. A bad table gives TableNotFound and a bad column ItemNotFound. The casts to
    // long are needed because QFETCH requires the exact type of the column.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<long>("number");
        QTest::newRow("statement in the table name") << QStringLiteral("Employers; DELETE FROM Employers") << QStringLiteral("EmployerID")
                                                    << long(err::TableNotFound);
        QTest::newRow("unknown table") << QStringLiteral("Employer") << QStringLiteral("EmployerID") << long(err::TableNotFound);
        // Pasted into a SELECT MAX(...) this text would close the bracket, read another table and
        // turn the rest of the statement into a comment.
        QTest::newRow("statement in the column name") << QStringLiteral("Employers")
                                                     << QStringLiteral("EmployerID) FROM KeyLog --") << long(err::ItemNotFound);
        // The brackets are SQL quoting and not part of the name, so even an existing column is
        // refused when written this way.
        QTest::newRow("bracketed column") << QStringLiteral("Employers") << QStringLiteral("[EmployerID]") << long(err::ItemNotFound);
        QTest::newRow("unknown column") << QStringLiteral("Employers") << QStringLiteral("ID") << long(err::ItemNotFound);
    }
    void refusedNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(long, number);
        TestFolder folder;
        const QString connect = OpenData(folder, QString::fromLatin1(kEmployers));
        // One known row makes a deletion visible: the count further down must still be 1.
        AddEmployer(*gDataConnection, 5);
        bool inserted = false;
        try {
            // The callback sets a flag and stores nothing. The flag must stay false, which shows
            // that the names are refused before the caller's insert is run.
            InsertWithGeneratedID(*gDataConnection, table, field, [&](qint32) { inserted = true; });
            QFAIL("a name that is no plain name of the database was used");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), number);
        }
        QVERIFY(!inserted);
        QCOMPARE(Count(*gDataConnection, QStringLiteral("SELECT COUNT(*) FROM Employers")), 1L);

        // The plain routines end in the error report with their own tag.
        for (const QString& tag : {QStringLiteral("GenerateID"), QStringLiteral("GenerateID2")}) {
            // The error report closed the data connection: open it again.
            gDataConnection = std::make_unique<Connection>();
            gDataConnection->Open(connect);
            // A new object for each routine, so the first message shown below belongs to the
            // routine under test and not to the pass before.
            ScriptedMessages messages;
            try {
                if (tag == QLatin1String("GenerateID"))
                    GenerateID(table, field);
                else
                    GenerateID2(table, field, 1);
                QFAIL("the error report did not end the program");
            } catch (const ProgramTerminated&) {
                // Checked before first() is called, which must not be used on an empty list.
                QVERIFY(!messages.Shown().isEmpty());
                // The line break is part of the expected start. Without it the prefix for
                // GenerateID would also match a message that names GenerateID2.
                QVERIFY(messages.Shown().first().prompt.startsWith(QStringLiteral("Unexpected Error in ") + tag + vbCrLf));
            }
        }
    }

    void insertUnderNextKey_data()
    {
        // Each attempt logs a row, then fails with the next error of the list.
        QTest::addColumn<QString>("backend");
        // The errors the insert callback throws, one per attempt; once the list is used up the
        // next attempt succeeds. An empty list therefore succeeds at the first try.
        QTest::addColumn<QList<long>>("failures");
        QTest::addColumn<bool>("callerTransaction");
        QTest::addColumn<long>("expectedKey");   // 0: the insert fails
        QTest::addColumn<long>("expectedError");
        QTest::addColumn<int>("attempts");
        const long dup = err::DuplicateKey;
        const long locked = 3260;
        AddBackendRows([&](const QString& b, const QByteArray& s) {
            QTest::newRow("first try" + s) << b << QList<long>{} << false << 42L << 0L << 1;
            // Key 41 is in the table, so the first attempt gets 42. After a duplicate the next
            // attempt moves on to 43, although the scripted failure left no row 42 behind; two
            // duplicates lead to 44.
            QTest::newRow("key taken meanwhile" + s) << b << QList<long>{dup} << false << 43L << 0L << 2;
            QTest::newRow("key taken twice" + s) << b << QList<long>{dup, dup} << false << 44L << 0L << 3;
            // A lock not granted within the busy timeout is no duplicate: the
            // save waited once and says so, it never waits the timeout out again.
            QTest::newRow("lock given up" + s) << b << QList<long>{locked} << false << 0L << locked << 1;
            QTest::newRow("lock given up after a duplicate" + s) << b << QList<long>{dup, locked} << false << 0L << locked << 2;
            // Just a duplicate key is worth another attempt. Any other error goes to the caller
            // after the attempt it occurred in, here the first.
            QTest::newRow("other failure" + s) << b << QList<long>{3314L} << false << 0L << 3314L << 1;
            // Retries are limited: when ten attempts in a row meet a duplicate, the duplicate
            // error itself reaches the caller.
            QTest::newRow("duplicate that persists" + s) << b << QList<long>(10, dup) << false << 0L << dup << 10;
            QTest::newRow("inside the caller's transaction" + s) << b << QList<long>{dup} << true << 43L << 0L << 2;
            QTest::newRow("failure inside the caller's transaction" + s) << b << QList<long>{3314L} << true << 0L << 3314L << 1;
        });
    }
    void insertUnderNextKey()
    {
        QFETCH(QString, backend);
        QFETCH(QList<long>, failures);
        QFETCH(bool, callerTransaction);
        QFETCH(long, expectedKey);
        QFETCH(long, expectedError);
        QFETCH(int, attempts);
        TestFolder folder;
        if (OpenFixture(backend, folder, QString::fromLatin1(kEmployers)).isEmpty())
            QSKIP("no MariaDB test server");
        Connection& c = *gDataConnection;
        AddEmployer(c, 41);
        // The caller's own row is written before the key is asked for, so the test can tell
        // undoing one attempt from undoing the caller's whole transaction.
        if (callerTransaction) {
            c.BeginTrans();
            c.Execute(QStringLiteral("INSERT INTO KeyLog (Note) VALUES ('caller')"));
        }
        int tries = 0;
        long key = 0;
        long error = 0;
        try {
            // The callback writes its log row before it may fail, which gives each failed attempt
            // something to roll back. For the list {dup}, the first call throws and sets tries to
            // 1; the second finds the list used up, sets tries to 2 and stores the employer under
            // 43.
            key = InsertWithGeneratedID(c, QStringLiteral("Employers"), QStringLiteral("EmployerID"), [&](qint32 k) {
                c.Execute(QStringLiteral("INSERT INTO KeyLog (Note) VALUES ('attempt')"));
                if (tries < failures.size())
                    throw DataError(failures[tries++], QStringLiteral("scripted failure"));
                ++tries;
                AddEmployer(c, k);
            });
        } catch (const DataError& e) {
            error = e.Number();
        }
        if (callerTransaction) {
            // Whether the insert worked or failed, the caller's transaction must still be open,
            // and committing it must keep the caller's row. A failed attempt may undo its own
            // writes and nothing before them.
            QVERIFY(c.InTransaction());
            c.CommitTrans();
            QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM KeyLog WHERE Note = 'caller'")), 1L);
        }
        // Holds for both cases: a transaction begun for the insert has been ended, and the
        // caller's was committed just above.
        QVERIFY(!c.InTransaction());
        QCOMPARE(tries, attempts);
        // The assignment to key does not happen when the call throws, so a failure leaves key at
        // 0, and a success leaves error at 0.
        QCOMPARE(key, expectedKey);
        QCOMPARE(error, expectedError);
        // What the failed attempts wrote was rolled back.
        QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM KeyLog WHERE Note = 'attempt'")), expectedKey ? 1L : 0L);
        // The starting row 41 plus the new one, or row 41 alone when the insert failed.
        QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM Employers")), expectedKey ? 2L : 1L);
        if (expectedKey)
            QCOMPARE(Count(c, QStringLiteral("SELECT MAX(EmployerID) FROM Employers")), expectedKey);
    }

    void recordsetRowUnderNextKey()
    {
        TestFolder folder;
        OpenData(folder, QString::fromLatin1(kEmployers));
        // The highest key belongs to another client, whom the record set below does not select.
        // The new row must still get 10, so the numbering has to look at the whole table and not
        // at the rows in the record set.
        AddEmployer(*gDataConnection, 9, QStringLiteral("111111111"));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = ?"), *gDataConnection, adOpenKeyset, adLockOptimistic,
                {QStringLiteral("123456789")});
        QCOMPARE(rs.RecordCount(), 0L);
        // The new row is left pending without an EmployerID. UpdateWithGeneratedID fills in the
        // key and saves the row, so the caller does not call Update itself.
        rs.AddNew();
        rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("123456789"));
        rs.SetValue(QStringLiteral("EmployerName"), QStringLiteral("Acme"));
        const qint32 key = UpdateWithGeneratedID(rs, *gDataConnection, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
        QCOMPARE(key, 10);
        // The saved row is the one shown, with its key.
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Value(QStringLiteral("EmployerID")).toInt(), 10);
        // Counts through a separate query, which shows that the row reached the table once and is
        // not just held in the record set.
        QCOMPARE(Count(*gDataConnection, QStringLiteral("SELECT COUNT(*) FROM Employers WHERE EmployerName = 'Acme'")), 1L);
    }

    // A key numbered within a scope: the highest among the rows with the
    // scope column's value, whatever the other values' rows hold; the start
    // value for a value without rows; a null value numbers the rows without one.
    void scopedKey_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("startValue");
        QTest::addColumn<long>("expected");  // negative: the error refusing the scope
        AddBackendRows([](const QString& b, const QByteArray& s) {
            // The expected keys follow from the visits stored in scopedKey: 1, 2 and 5 for this
            // client give 6, the single 1 of the next client gives 2, and the 3 stored without a
            // client gives 4.
            QTest::newRow("a client with visits" + s) << b << "SocSecNo" << QVariant(QStringLiteral("111111111")) << 1 << 6L;
            QTest::newRow("another client" + s) << b << "SocSecNo" << QVariant(QStringLiteral("222222222")) << 1 << 2L;
            QTest::newRow("a client without visits" + s) << b << "SocSecNo" << QVariant(QStringLiteral("333333333")) << 1 << 1L;
            QTest::newRow("without visits, start 100" + s) << b << "SocSecNo" << QVariant(QStringLiteral("333333333")) << 100 << 100L;
            // The scope value is compared as data. Pasted into the statement, it would match other
            // clients' visits instead of none, and the key would not be 1.
            QTest::newRow("a value with a quote" + s) << b << "SocSecNo" << QVariant(QStringLiteral("1' OR '1")) << 1 << 1L;
            QTest::newRow("no client" + s) << b << "SocSecNo" << QVariant() << 1 << 4L;
            QTest::newRow("scope in any letter case" + s) << b << "socsecno" << QVariant(QStringLiteral("111111111")) << 1 << 6L;
            // The scope's column name is checked like the table and key names. Used as it stands,
            // this one would compare the column with itself and comment out the rest, which
            // removes the limit to one client.
            QTest::newRow("statement in the scope" + s) << b << "SocSecNo = SocSecNo --" << QVariant(QStringLiteral("1")) << 1
                                                        << -long(err::ItemNotFound);
            QTest::newRow("unknown scope" + s) << b << "Client" << QVariant(QStringLiteral("1")) << 1 << -long(err::ItemNotFound);
        });
    }
    void scopedKey()
    {
        QFETCH(QString, backend);
        QFETCH(QString, scope);
        QFETCH(QVariant, value);
        QFETCH(int, startValue);
        QFETCH(long, expected);
        TestFolder folder;
        if (OpenFixture(backend, folder, QString::fromLatin1(kEmployers)).isEmpty())
            QSKIP("no MariaDB test server");
        Connection& c = *gDataConnection;
        // Five visits in all, with a gap between 2 and 5 and one row without a client, so that a
        // key taken from the wrong group or from a gap would differ from the expected one.
        for (int sequence : {1, 2, 5})
            AddVisit(c, QStringLiteral("111111111"), sequence);
        AddVisit(c, QStringLiteral("222222222"), 1);
        AddVisit(c, QVariant(), 3);
        const auto visits = [&c] { return Count(c, QStringLiteral("SELECT COUNT(*) FROM Visits")); };
        long key = 0;
        try {
            // The callback stores the visit under the same value that the scope names. The two
            // must agree, or the new row would count towards another group than the one its key
            // was taken from.
            key = InsertWithGeneratedID(
                c, QStringLiteral("Visits"), QStringLiteral("Sequence"), [&](qint32 k) { AddVisit(c, value, k); }, startValue,
                {scope, value});
        } catch (const DataError& e) {
            // Keys here are positive, so a negated error number lets one expected column cover
            // both outcomes.
            key = -e.Number();
        }
        QCOMPARE(key, expected);
        // A granted key adds one visit to the five; a refused scope leaves them as they were.
        QCOMPARE(visits(), expected > 0 ? 6L : 5L);
        QVERIFY(!c.InTransaction());
    }

    // Two workstations numbering the rows of one client at the same time,
    // one through a record set and one through a statement, each get keys
    // of their own, from 1, while another client's rows hold higher ones.
    void twoWorkstationsNumberOneScope_data()
    {
        QTest::addColumn<QString>("backend");
        AddBackendRows([](const QString& b, const QByteArray& s) { QTest::newRow("one database" + s) << b; });
    }
    void twoWorkstationsNumberOneScope()
    {
        QFETCH(QString, backend);
        TestFolder folder;
        const QString connect = OpenFixture(backend, folder, QString::fromLatin1(kEmployers));
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        // A far higher number for another client: numbering over the whole table would start at
        // 91, outside the 1 to 30 that the check expects for 2 x 15 rows.
        AddVisit(*gDataConnection, QStringLiteral("222222222"), 90);
        // Closes the shared connection, so that the two workstations' own connections do the
        // storing.
        rtnCloseDatabase();
        constexpr int rowsEach = 15;
        const QString client = QStringLiteral("111111111");
        const KeyScope scope{QStringLiteral("SocSecNo"), client};
        // This lambda runs on both threads at once. It reads the client and the scope but changes
        // neither, and works on the connection handed to it.
        CheckTwoWorkstations(connect, rowsEach, [&](Connection& c, bool useRecordset) {
            if (useRecordset) {
                Recordset rs;
                rs.Open(QStringLiteral("SELECT * FROM Visits WHERE SocSecNo = ?"), c, adOpenKeyset, adLockOptimistic, {client});
                rs.AddNew();
                rs.SetValue(QStringLiteral("SocSecNo"), client);
                // Start value 1 and the scope are the same as in the statement path below, so both
                // ways of storing draw on one sequence.
                return UpdateWithGeneratedID(rs, c, QStringLiteral("Visits"), QStringLiteral("Sequence"), 1, scope);
            }
            return InsertWithGeneratedID(
                c, QStringLiteral("Visits"), QStringLiteral("Sequence"), [&](qint32 k) { AddVisit(c, client, k); }, 1, scope);
        });
    }

    void twoWorkstationsGetDistinctKeys_data()
    {
        QTest::addColumn<QString>("backend");
        AddBackendRows([](const QString& b, const QByteArray& s) { QTest::newRow("one database" + s) << b; });
    }
    void twoWorkstationsGetDistinctKeys()
    {
        // Two connections on one database store rows at the same time, one
        // through a record set and one through a statement.
        QFETCH(QString, backend);
        TestFolder folder;
        const QString connect = OpenFixture(backend, folder, QString::fromLatin1(kEmployers));
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        rtnCloseDatabase();
        constexpr int rowsEach = 25;
        // Rows stored through the record set are marked A and those from the statement B, yet both
        // take keys from the whole table. Neither path may number just its own rows, or the two
        // would hand out the same keys.
        CheckTwoWorkstations(connect, rowsEach, [](Connection& c, bool useRecordset) {
            if (useRecordset) {
                Recordset rs;
                rs.Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = 'A'"), c, adOpenKeyset, adLockOptimistic);
                rs.AddNew();
                rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("A"));
                return UpdateWithGeneratedID(rs, c, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
            }
            return InsertWithGeneratedID(c, QStringLiteral("Employers"), QStringLiteral("EmployerID"), [&](qint32 k) {
                c.Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo) VALUES (?, 'B')"), {k});
            });
        });
        // The shared connection was closed before the threads started, so the final count needs
        // one of its own.
        Connection check;
        check.Open(connect);
        QCOMPARE(Count(check, QStringLiteral("SELECT COUNT(*) FROM Employers")), long(2 * rowsEach));
    }

    void userOptions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("designCaption");
        // Serves the test as a selector: 21 means that Opt0 is the option expected to change, any
        // other value Opt1.
        QTest::addColumn<int>("position");  // UOpt0 or UOpt1 in the settings row
        QTest::newRow("tab stop") << QStringLiteral("Opt0") << QStringLiteral("&Enable Tab Stop on Disabled Fields") << 21;
        QTest::newRow("tab stop, capitals") << QStringLiteral("OPT0") << QStringLiteral("&Enable Tab Stop on Disabled Fields") << 21;
        QTest::newRow("voice") << QStringLiteral("Opt1") << QStringLiteral("&Enable Voice on Tab Selection") << 22;
        QTest::newRow("voice, mixed case") << QStringLiteral("oPt1") << QStringLiteral("&Enable Voice on Tab Selection") << 22;
    }
    void userOptions()
    {
        QFETCH(QString, key);
        QFETCH(QString, designCaption);
        QFETCH(int, position);
        TestFolder folder;
        // The folders are set before the control database is opened, so that the test works on its
        // own copy and not on a user's settings.
        gProgramFolder = folder.Path();
        SettingsStore::SetRoot(folder.Path() + QStringLiteral("settings"));
        folder.Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        QCOMPARE(OpenControlDatabase(), 0L);
        // Reads the settings held in memory. That is why the control database is opened again
        // before each comparison.
        auto stored = [] { return std::pair{gIniSettings.UOpt0, gIniSettings.UOpt1}; };
        const bool isOpt0 = position == 21;
        // Cuts off the first word: "&Enable Voice on Tab Selection" leaves "Voice on Tab
        // Selection", to which the test adds "&Disable " for the switched-on caption.
        const QString name = designCaption.mid(designCaption.indexOf(u' ') + 1);

        QAction item(designCaption);
        // The return value is the option's state. It starts switched off, so the caption must stay
        // as designed.
        QVERIFY(!rtnLoadOption(&item, key));
        QCOMPARE(item.text(), designCaption);

        // Switched on: the caption offers to switch it off, and the row holds it.
        QVERIFY(rtnSetOption(&item, key));
        QCOMPARE(item.text(), QStringLiteral("&Disable ") + name);
        QCOMPARE(OpenControlDatabase(), 0L);
        // Exactly one of the two options may be on; the other shows that the key did not switch
        // its neighbour.
        QCOMPARE(stored(), (std::pair{isOpt0, !isOpt0}));

        // A form loading later shows the stored state on its design caption.
        QAction later(designCaption);
        QVERIFY(rtnLoadOption(&later, key));
        QCOMPARE(later.text(), QStringLiteral("&Disable ") + name);

        // Switched off again.
        QVERIFY(!rtnSetOption(&later, key));
        QCOMPARE(later.text(), designCaption);
        QCOMPARE(OpenControlDatabase(), 0L);
        QCOMPARE(stored(), (std::pair{false, false}));

        // A key of no option switches the caption and stores nothing.
        QString caption = designCaption;
        // Uses the form that takes a plain caption instead of an action. The result is true
        // because the caption was switched, while both stored options stay off.
        QVERIFY(rtnSetOption(caption, QStringLiteral("Opt2")));
        QCOMPARE(OpenControlDatabase(), 0L);
        QCOMPARE(stored(), (std::pair{false, false}));
    }

    void monthlyWage_data()
    {
        // Jobs: EmployerID, SocSecNo, Salary, SalaryRate, DaysPerWeek, HoursPerDay, HireDate, TermDate.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("jobs");
        QTest::addColumn<double>("expected");
        const QString c = QStringLiteral("123456789");
        // Puts the id and the client in front of the listed values: job(1, "400, 2, ...") becomes
        // "1, '123456789', 400, 2, ...", ready for the VALUES list in monthlyWage.
        auto job = [&](int id, const char* values) { return QStringLiteral("%1, '%2', %3").arg(id).arg(c, QLatin1String(values)); };
        AddBackendRows([&](const QString& b, const QByteArray& s) {
            QTest::newRow(QByteArray("no employer") + s) << b << QStringList{} << 0.0;
            // Rate 1 is hourly: 10 x 8 hours x 5 days is 400 a week, and 400 x 4.33 weeks is 1732
            // a month. The weekly row below, rate 2, reaches the same sum from 400 directly.
            QTest::newRow(QByteArray("hourly") + s) << b << QStringList{job(1, "10, 1, 5, 8, #1/5/2004#, NULL")} << 1732.0;
            QTest::newRow(QByteArray("weekly") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #1/5/2004#, NULL")} << 1732.0;
            QTest::newRow(QByteArray("monthly") + s) << b << QStringList{job(1, "2100.55, 3, NULL, NULL, #1/5/2004#, NULL")} << 2100.55;
            // Rate 4 is yearly and is divided by 12: 30000 gives 2500.
            QTest::newRow(QByteArray("yearly") + s) << b << QStringList{job(1, "30000, 4, NULL, NULL, #1/5/2004#, NULL")} << 2500.0;
            // 1000 / 12 is 83.33333..., kept to four decimal places. QCOMPARE allows doubles a
            // tiny relative difference only, so an unrounded result would fail.
            QTest::newRow(QByteArray("yearly, four places") + s) << b << QStringList{job(1, "1000, 4, NULL, NULL, #1/5/2004#, NULL")} << 83.3333;
            QTest::newRow(QByteArray("rate 0") + s) << b << QStringList{job(1, "400, 0, 5, 8, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("no rate") + s) << b << QStringList{job(1, "400, NULL, 5, 8, #1/5/2004#, NULL")} << 0.0;
            // A job with a TermDate is over and does not count, even when it is the client's only
            // one.
            QTest::newRow(QByteArray("every job ended") + s) << b << QStringList{job(1, "400, 2, 5, 8, #1/5/2004#, #6/30/2005#")} << 0.0;
            QTest::newRow(QByteArray("ended job and current job") + s) << b << QStringList{job(1, "2000, 3, NULL, NULL, #1/5/2004#, NULL"),
                                job(2, "9000, 3, NULL, NULL, #1/5/2003#, #1/4/2004#")} << 2000.0;
            // With several current jobs the latest HireDate decides and the wages are not added
            // up. The next row swaps the ids, which shows that the date and not the higher
            // EmployerID makes the choice.
            QTest::newRow(QByteArray("latest hire counts") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #1/5/2004#, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            QTest::newRow(QByteArray("latest hire counts, lower id") + s) << b << QStringList{job(1, "2000, 3, NULL, NULL, #3/1/2006#, NULL"),
                                job(2, "400, 2, NULL, NULL, #1/5/2004#, NULL")} << 2000.0;
            // Equal hire dates are settled by the higher EmployerID, so job 2 wins.
            QTest::newRow(QByteArray("same hire date: last entered") + s) << b << QStringList{job(1, "400, 2, NULL, NULL, #3/1/2006#, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            // A job without a hire date ranks behind dated ones, so job 2 counts although job 5
            // has the higher id.
            QTest::newRow(QByteArray("no hire date counts last") + s) << b << QStringList{job(5, "400, 2, NULL, NULL, NULL, NULL"),
                                job(2, "2000, 3, NULL, NULL, #3/1/2006#, NULL")} << 2000.0;
            QTest::newRow(QByteArray("another client's job") + s) << b << QStringList{QStringLiteral("1, '999999999', 5000, 3, NULL, NULL, #1/5/2004#, NULL")} << 0.0;
            QTest::newRow(QByteArray("no pay entered") + s) << b << QStringList{job(1, "NULL, 3, NULL, NULL, #1/5/2004#, NULL")} << 0.0;
            // Hourly pay needs both days and hours; with one of them null the wage is 0 and no
            // error is raised.
            QTest::newRow(QByteArray("hourly without hours") + s) << b << QStringList{job(1, "10, 1, 5, NULL, #1/5/2004#, NULL")} << 0.0;
        });
    }
    void monthlyWage()
    {
        QFETCH(QString, backend);
        QFETCH(QStringList, jobs);
        QFETCH(double, expected);
        // The jobs join the script that creates the table, so they are in the database before the
        // connection is opened, on either engine.
        QString statements = QString::fromLatin1(kEmployers);
        for (const QString& values : jobs)
            statements += QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo, Salary, SalaryRate, DaysPerWeek, HoursPerDay, "
                                         "HireDate, TermDate) VALUES (%1);\n").arg(values);
        TestFolder folder;
        if (OpenFixture(backend, folder, statements).isEmpty())
            QSKIP("no MariaDB test server");
        QCOMPARE(GetSalary(QStringLiteral("123456789")), expected);
        // A typed number cannot change the statement.
        QCOMPARE(GetSalary(QStringLiteral("1' OR '1'='1")), 0.0);
    }

    void importErrors_data()
    {
        // What the import may find in a wage field, with the amount read from it and whether a row
        // must go to the error log.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("money text") << QVariant(QStringLiteral("$1,250.50")) << 1250.5 << false;
        QTest::newRow("words after") << QVariant(QStringLiteral("12.50 per hr")) << 12.5 << false;
        // A range gives its lower end, 10, and is logged, since the other number is lost.
        QTest::newRow("range") << QVariant(QStringLiteral("10-12")) << 10.0 << true;
        // Reading stops at the second decimal point: "1.2.3" gives 1.2, and nothing is logged.
        QTest::newRow("second point") << QVariant(QStringLiteral("1.2.3")) << 1.2 << false;
        QTest::newRow("null") << QVariant() << 0.0 << false;
        QTest::newRow("empty") << QVariant(QString()) << 0.0 << false;
        // Text without a digit counts as 0 and is not logged by this function.
        QTest::newRow("no digits") << QVariant(QStringLiteral("minimum wage")) << 0.0 << false;
        QTest::newRow("a number") << QVariant(8.75) << 8.75 << false;
    }
    void importErrors()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        QFETCH(bool, logged);
        TestFolder folder;
        OpenData(folder, QString::fromLatin1(kErrorTable));
        // CurrencyFromText gets no connection or log of its own: it writes through this shared
        // record set, which must be open before a value such as "10-12" is read.
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), *gDataConnection, adOpenDynamic, adLockPessimistic);
        // The log row takes its client from this global, so it must be set before the conversion.
        gCurrentSocSecNo = QStringLiteral("555443333");
        QCOMPARE(CurrencyFromText(value), expected);
        Recordset rows;
        rows.Open(QStringLiteral("SELECT * FROM ErrorTable"), *gDataConnection, adOpenStatic, adLockReadOnly);
        QCOMPARE(rows.RecordCount(), logged ? 1L : 0L);
        if (logged) {
            QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("555443333"));
            QCOMPARE(rows.Value(QStringLiteral("ErrorCode")).toInt(), 3);
            // The function is handed the value alone and cannot tell which wage column it came
            // from, so the logged field names both.
            QCOMPARE(rows.Value(QStringLiteral("ErrorField")).toString(), QStringLiteral("PrevWage/Wages"));
            // The log keeps the source text whole, "10-12" and not the 10 that was read from it.
            QCOMPARE(rows.Value(QStringLiteral("ErrorValue")).toString(), value.toString());
        }
    }

    void importErrorLog()
    {
        TestFolder folder;
        OpenData(folder, QString::fromLatin1(kErrorTable));
        // Without the import's record set open the failure goes to the import.
        QVERIFY_THROWS_EXCEPTION(DataError, LogImportError(1, QStringLiteral("Sex"), QStringLiteral("X")));
        gImportErrorRecordset.Open(QStringLiteral("ErrorTable"), *gDataConnection, adOpenDynamic, adLockPessimistic);
        gCurrentSocSecNo = QStringLiteral("111223333");
        LogImportError(7, QStringLiteral("BirthDate"), QVariant());
        // Changed between the two calls to show that a row takes the client number current when it
        // is logged, and that the first row keeps its own.
        gCurrentSocSecNo = QStringLiteral("444556666");
        // The apostrophe must arrive in the table as written.
        LogImportError(12, QStringLiteral("Phone"), QStringLiteral("O'Neil's phone"));
        Recordset rows;
        rows.Open(QStringLiteral("SELECT * FROM ErrorTable ORDER BY ErrorCode"), *gDataConnection, adOpenStatic, adLockReadOnly);
        // Sorting by error code puts the row with code 7 ahead of the one with code 12, so the
        // checks start with BirthDate.
        QCOMPARE(rows.RecordCount(), 2L);
        QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("111223333"));
        QCOMPARE(rows.Value(QStringLiteral("ErrorField")).toString(), QStringLiteral("BirthDate"));
        // A missing value is stored as null and not as empty text, so the log can tell the two
        // apart.
        QVERIFY(rows.Value(QStringLiteral("ErrorValue")).isNull());
        rows.MoveNext();
        QCOMPARE(rows.Value(QStringLiteral("SocSecNo")).toString(), QStringLiteral("444556666"));
        QCOMPARE(rows.Value(QStringLiteral("ErrorCode")).toInt(), 12);
        QCOMPARE(rows.Value(QStringLiteral("ErrorValue")).toString(), QStringLiteral("O'Neil's phone"));
    }
};

// The class runs once and the engine is chosen per data row, so without a MariaDB server the rows
// marked "(server)" skip while the embedded ones still run.
QTEST_MAIN(TestKeysOptions)
#include "tst_keys_options.moc"
