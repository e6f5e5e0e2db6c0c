// Keys that the program numbers itself: the next key of a table, a new row
// stored under it inside its transaction (again with the next key after a
// duplicate), keys numbered within a scope, two workstations numbering at
// once, on the file database and the server.
#include "databases/DataDatabase.h"
#include "databases/GenerateID.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/recordset/TableKeys.h"
#include "platform/system/Pause.h"
#include "services/ErrorReport.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "support/TestSupport.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <thread>

using namespace platform;

namespace {

// Tables numbered by the program: employers over the whole table, visits
// per client.
const char* kNumberedTables = R"sql(
CREATE TABLE Employers (
  EmployerID LONG NOT NULL,
  SocSecNo TEXT(9),
  EmployerName TEXT(50),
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

// Reads the first column of the first row, so it fits queries that give exactly one row, such as
// COUNT or MAX. MAX over no rows is null and would come out as 0, which is why callers make sure
// that there are rows before asking for it.
long Count(Connection& connection, const QString& sql)
{
    Recordset rs;
    rs.Open(sql, connection, adOpenStatic, adLockReadOnly);
    return rs.Value(0).toInt();
}

// A null client stores a visit without one. The unique index over client and sequence turns a key
// used twice for one client into an error, while two clients may both hold sequence 1. Nulls don't
// collide in such an index on SQLite or MariaDB, so rows without a client lack that guard.
void AddVisit(Connection& connection, const QVariant& client, int sequence)
{
    connection.Execute(QStringLiteral("INSERT INTO Visits (SocSecNo, Sequence) VALUES (?, ?)"), {client, sequence});
}

// Only the key must be unique here: employers added with the default number all share it without
// conflict. The name stays null.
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
    // Each thread writes to its own list and its own failure text, and they are read only after
    // both joins, so no lock is needed.
    QList<int> keysA, keysB;
    QString failureA, failureB;
    auto workstation = [&](bool useRecordset, QList<int>& keys, QString& failure) {
        // An exception that leaves a thread's function ends the whole process. The database error
        // is therefore kept as text and checked on the test's own thread, where a failed check can
        // also return from the function.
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
    // Both joins come before the first check: a failing QVERIFY2 returns at once, and destroying a
    // thread that hasn't been joined terminates the program.
    a.join();
    b.join();
    QVERIFY2(failureA.isEmpty(), qPrintable(failureA));
    QVERIFY2(failureB.isEmpty(), qPrintable(failureB));
    // A key given to both workstations, or twice to one, makes the union smaller than the number
    // of rows stored. With 15 rows each, 29 distinct keys instead of 30 would fail here.
    QSet<int> all(keysA.cbegin(), keysA.cend());
    all.unite(QSet<int>(keysB.cbegin(), keysB.cend()));
    QCOMPARE(all.size(), 2 * rowsEach);
    // The right number of distinct keys could still have holes, such as 1 to 29 and 31. Finding
    // each key up to the total shows that an attempt that lost the race used up no number.
    for (int key = 1; key <= 2 * rowsEach; ++key)
        QVERIFY(all.contains(key));
}

} // namespace

// The tests share the session's data connection: a test opens it on a fresh database in its own
// folder, seeds a few rows whose highest key is known, and compares the key handed out with that.
// Slots ending in _data supply the rows for the slot of the same name, which Qt Test runs once per
// row.
class TestTableKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetPauseScale(0); }

    // Runs after every data row, also when a check failed or the row was skipped, so that neither
    // an open connection nor its connect string carries over to the next database.
    void cleanup()
    {
        rtnCloseDatabase(TestSession());
        TestSession().gDataConnect.clear();
    }

    // Two results are expected per row because GenerateID takes no start value while GenerateID2
    // does. They differ only for an empty table with a start other than 1.
    void nextKey_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("startValue");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("expectedWithStart");
        QTest::newRow("empty table") << QList<int>{} << 1 << 1 << 1;
        QTest::newRow("empty table, start 100") << QList<int>{} << 100 << 1 << 100;
        // The next key is one above the highest, 41 + 1 = 42. The free numbers between 3, 7 and 41
        // are not filled, and the order in which the rows were stored doesn't matter.
        QTest::newRow("highest 41, gaps below") << QList<int>{3, 41, 7} << 1 << 42 << 42;
        // A start value counts only while the table is empty: with 7 stored the next key is 8, not
        // 100.
        QTest::newRow("highest 7, start 100") << QList<int>{7} << 100 << 8 << 8;
    }
    void nextKey()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, startValue);
        QFETCH(int, expected);
        QFETCH(int, expectedWithStart);
        TestFolder folder;
        OpenSharedDataFixture(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), QString::fromLatin1(kNumberedTables), folder);
        for (int key : keys)
            AddEmployer(*TestSession().gDataConnection, key);
        // Asking for a key stores nothing, so the calls below see the same table and the last one
        // must give the same number as the first.
        QCOMPARE(GenerateID(TestSession().gDataConnect, QStringLiteral("Employers"), QStringLiteral("EmployerID")), expected);
        QCOMPARE(GenerateID2(*TestSession().gDataConnection, QStringLiteral("Employers"), QStringLiteral("EmployerID"), startValue), expectedWithStart);
        // Names are matched as the database matches them, in any letter case.
        QCOMPARE(GenerateID(TestSession().gDataConnect, QStringLiteral("EMPLOYERS"), QStringLiteral("employerid")), expected);
        // The shared connection stays open after GenerateID2.
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    void shippedUserNames()
    {
        // User maintenance numbers the first user 1 in the shipped database.
        TestFolder folder;
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(JetConnection(folder.Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))));
        // The expected key is worked out from the data, so the test holds whether or not the
        // script brings users along: no rows gives 1, a highest ID of 4 would give 5. The count is
        // asked first because MAX over an empty table has no value.
        const int expected = Count(*TestSession().gDataConnection, QStringLiteral("SELECT COUNT(*) FROM UserNames")) == 0
            ? 1
            : Count(*TestSession().gDataConnection, QStringLiteral("SELECT MAX(ID) FROM UserNames")) + 1;
        QCOMPARE(GenerateID2(*TestSession().gDataConnection, QStringLiteral("UserNames"), QStringLiteral("ID"), 1), expected);
    }

    // Table and column must be names that the database itself lists, so anything else ends in a
    // "not found" error instead of becoming part of a statement. The table cases expect
    // TableNotFound, the column cases ItemNotFound.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<long>("number");
        QTest::newRow("statement in the table name") << QStringLiteral("Employers; DELETE FROM Employers") << QStringLiteral("EmployerID")
                                                    << long(err::TableNotFound);
        QTest::newRow("unknown table") << QStringLiteral("Employer") << QStringLiteral("EmployerID") << long(err::TableNotFound);
        // Put into an expression such as MAX(...), this text would close the parenthesis, read
        // from KeyLog and turn the rest into a comment.
        QTest::newRow("statement in the column name") << QStringLiteral("Employers")
                                                     << QStringLiteral("EmployerID) FROM KeyLog --") << long(err::ItemNotFound);
        // The column exists, but the brackets are SQL quoting and no part of its name, so this
        // spelling is refused as well.
        QTest::newRow("bracketed column") << QStringLiteral("Employers") << QStringLiteral("[EmployerID]") << long(err::ItemNotFound);
        QTest::newRow("unknown column") << QStringLiteral("Employers") << QStringLiteral("ID") << long(err::ItemNotFound);
    }
    void refusedNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(long, number);
        TestFolder folder;
        const QString connect = OpenSharedDataFixture(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), QString::fromLatin1(kNumberedTables), folder);
        // This row gives the DELETE in the first case something to remove. The count of 1 further
        // down then shows that it did not run.
        AddEmployer(*TestSession().gDataConnection, 5);
        bool inserted = false;
        try {
            InsertWithGeneratedID(*TestSession().gDataConnection, table, field, [&](qint32) { inserted = true; });
            QFAIL("a name that is no plain name of the database was used");
        } catch (const DataError& e) {
            QCOMPARE(e.Number(), number);
        }
        QVERIFY(!inserted);
        QCOMPARE(Count(*TestSession().gDataConnection, QStringLiteral("SELECT COUNT(*) FROM Employers")), 1L);

        // The plain routines end in the error report with their own tag.
        for (const QString& tag : {QStringLiteral("GenerateID"), QStringLiteral("GenerateID2")}) {
            // The error report closed the data connection: open it again.
            TestSession().gDataConnection = std::make_unique<Connection>();
            TestSession().gDataConnection->Open(connect);
            ScriptedMessages messages;
            // Unlike InsertWithGeneratedID, these two don't pass the DataError on to the caller.
            // The error report shows a message and then ends the program, which arrives here as
            // ProgramTerminated.
            try {
                if (tag == QLatin1String("GenerateID"))
                    GenerateID(TestSession().gDataConnect, table, field);
                else
                    GenerateID2(*TestSession().gDataConnection, table, field, 1);
                QFAIL("the error report did not end the program");
            } catch (const ProgramTerminated&) {
                QVERIFY(!messages.Shown().isEmpty());
                // The line break belongs to the comparison: without it, a message tagged
                // GenerateID2 would also pass as one from GenerateID.
                QVERIFY(messages.Shown().first().prompt.startsWith(QStringLiteral("Unexpected Error in ") + tag + vbCrLf));
            }
        }
    }

    void insertUnderNextKey_data()
    {
        // Each attempt logs a row, then fails with the next error of the list.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QList<long>>("failures");
        QTest::addColumn<bool>("callerTransaction");
        QTest::addColumn<long>("expectedKey");   // 0: the insert fails
        QTest::addColumn<long>("expectedError");
        QTest::addColumn<int>("attempts");
        const long dup = err::DuplicateKey;
        const long locked = 3260;
        AddRowsPerBackend([&](const QString& b, const QByteArray& s) {
            QTest::newRow("first try" + s) << b << QList<long>{} << false << 42L << 0L << 1;
            // The table holds 41, so the first attempt gets 42. The scripted duplicate leaves no
            // row 42 behind, and the highest stored key is still 41 on the second attempt. The
            // expected 43 therefore requires counting on from the refused key, not just reading
            // the table again.
            QTest::newRow("key taken meanwhile" + s) << b << QList<long>{dup} << false << 43L << 0L << 2;
            QTest::newRow("key taken twice" + s) << b << QList<long>{dup, dup} << false << 44L << 0L << 3;
            // A lock not granted within the busy timeout is no duplicate: the
            // save waited once and says so, it never waits the timeout out again.
            QTest::newRow("lock given up" + s) << b << QList<long>{locked} << false << 0L << locked << 1;
            QTest::newRow("lock given up after a duplicate" + s) << b << QList<long>{dup, locked} << false << 0L << locked << 2;
            QTest::newRow("other failure" + s) << b << QList<long>{3314L} << false << 0L << 3314L << 1;
            // Retrying has a limit: after ten attempts, for keys 42 to 51, the duplicate error
            // itself reaches the caller.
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
        if (OpenSharedDataFixture(backend, QStringLiteral("keys_test"), QString::fromLatin1(kNumberedTables), folder).isEmpty())
            QSKIP("no MariaDB test server");
        Connection& c = *TestSession().gDataConnection;
        AddEmployer(c, 41);
        // The caller's own row is written before the insert, so that the test can tell afterwards
        // whether undoing an attempt also undid the caller's work.
        if (callerTransaction) {
            c.BeginTrans();
            c.Execute(QStringLiteral("INSERT INTO KeyLog (Note) VALUES ('caller')"));
        }
        int tries = 0;
        long key = 0;
        long error = 0;
        try {
            key = InsertWithGeneratedID(c, QStringLiteral("Employers"), QStringLiteral("EmployerID"), [&](qint32 k) {
                // Logging comes before the scripted failure on purpose: each failed attempt then
                // leaves something that has to be rolled back. The row that succeeds logs once
                // too, which gives the single 'attempt' expected below.
                c.Execute(QStringLiteral("INSERT INTO KeyLog (Note) VALUES ('attempt')"));
                if (tries < failures.size())
                    throw DataError(failures[tries++], QStringLiteral("scripted failure"));
                ++tries;
                AddEmployer(c, k);
            });
        } catch (const DataError& e) {
            error = e.Number();
        }
        // Neither a retry nor a final failure may end a transaction that the caller began. It must
        // still be open here, and committing it must keep the 'caller' row although the attempts
        // inside it were undone.
        if (callerTransaction) {
            QVERIFY(c.InTransaction());
            c.CommitTrans();
            QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM KeyLog WHERE Note = 'caller'")), 1L);
        }
        QVERIFY(!c.InTransaction());
        QCOMPARE(tries, attempts);
        // When the insert throws, the assignment never happens and key keeps its 0, which is what
        // the failing rows expect.
        QCOMPARE(key, expectedKey);
        QCOMPARE(error, expectedError);
        // What the failed attempts wrote was rolled back.
        QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM KeyLog WHERE Note = 'attempt'")), expectedKey ? 1L : 0L);
        QCOMPARE(Count(c, QStringLiteral("SELECT COUNT(*) FROM Employers")), expectedKey ? 2L : 1L);
        if (expectedKey)
            QCOMPARE(Count(c, QStringLiteral("SELECT MAX(EmployerID) FROM Employers")), expectedKey);
    }

    void recordsetRowUnderNextKey()
    {
        TestFolder folder;
        OpenSharedDataFixture(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), QString::fromLatin1(kNumberedTables), folder);
        // This employer lies outside the record set opened below, yet its key 9 has to count:
        // numbering looks at the whole table, not at the rows that the record set selected.
        AddEmployer(*TestSession().gDataConnection, 9, QStringLiteral("111111111"));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = ?"), *TestSession().gDataConnection, adOpenKeyset, adLockOptimistic,
                {QStringLiteral("123456789")});
        QCOMPARE(rs.RecordCount(), 0L);
        // The new row is filled without its EmployerID. UpdateWithGeneratedID supplies the key and
        // saves the row, so there is no separate update call.
        rs.AddNew();
        rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("123456789"));
        rs.SetValue(QStringLiteral("EmployerName"), QStringLiteral("Acme"));
        const qint32 key = UpdateWithGeneratedID(rs, *TestSession().gDataConnection, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
        QCOMPARE(key, 10);
        // The saved row is the one shown, with its key.
        QCOMPARE(rs.RecordCount(), 1L);
        QCOMPARE(rs.Value(QStringLiteral("EmployerID")).toInt(), 10);
        // Asks the database itself, since the checks above only show what the record set holds.
        QCOMPARE(Count(*TestSession().gDataConnection, QStringLiteral("SELECT COUNT(*) FROM Employers WHERE EmployerName = 'Acme'")), 1L);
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
        // Keys here are positive, so a negated error number can't be mistaken for one, and a
        // single column covers both outcomes.
        QTest::addColumn<long>("expected");  // negative: the error refusing the scope
        AddRowsPerBackend([](const QString& b, const QByteArray& s) {
            // The seeded sequences 1, 2 and 5 give 6; the gap at 3 and 4 stays open.
            QTest::newRow("a client with visits" + s) << b << "SocSecNo" << QVariant(QStringLiteral("111111111")) << 1 << 6L;
            QTest::newRow("another client" + s) << b << "SocSecNo" << QVariant(QStringLiteral("222222222")) << 1 << 2L;
            QTest::newRow("a client without visits" + s) << b << "SocSecNo" << QVariant(QStringLiteral("333333333")) << 1 << 1L;
            QTest::newRow("without visits, start 100" + s) << b << "SocSecNo" << QVariant(QStringLiteral("333333333")) << 100 << 100L;
            // Taken as plain text, this value matches no client and numbering begins at the start
            // value. Inside the statement's text, its quotes would change the condition.
            QTest::newRow("a value with a quote" + s) << b << "SocSecNo" << QVariant(QStringLiteral("1' OR '1")) << 1 << 1L;
            // A comparison with = never matches null in SQL, so the rows without a client need a
            // test of their own. The one seeded row has 3, hence 4.
            QTest::newRow("no client" + s) << b << "SocSecNo" << QVariant() << 1 << 4L;
            QTest::newRow("scope in any letter case" + s) << b << "socsecno" << QVariant(QStringLiteral("111111111")) << 1 << 6L;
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
        if (OpenSharedDataFixture(backend, QStringLiteral("keys_test"), QString::fromLatin1(kNumberedTables), folder).isEmpty())
            QSKIP("no MariaDB test server");
        Connection& c = *TestSession().gDataConnection;
        for (int sequence : {1, 2, 5})
            AddVisit(c, QStringLiteral("111111111"), sequence);
        AddVisit(c, QStringLiteral("222222222"), 1);
        AddVisit(c, QVariant(), 3);
        const auto visits = [&c] { return Count(c, QStringLiteral("SELECT COUNT(*) FROM Visits")); };
        long key = 0;
        try {
            // The same value goes into the stored row and into the scope. If they differed, the
            // key would be numbered among one client's rows and stored among another's.
            key = InsertWithGeneratedID(
                c, QStringLiteral("Visits"), QStringLiteral("Sequence"), [&](qint32 k) { AddVisit(c, value, k); }, startValue,
                {scope, value});
        } catch (const DataError& e) {
            key = -e.Number();
        }
        QCOMPARE(key, expected);
        // Five visits are seeded, so a sixth must exist after a success and none may be added when
        // the scope was refused.
        QCOMPARE(visits(), expected > 0 ? 6L : 5L);
        QVERIFY(!c.InTransaction());
    }

    // Two workstations numbering the rows of one client at the same time,
    // one through a record set and one through a statement, each get keys
    // of their own, from 1, while another client's rows hold higher ones.
    void twoWorkstationsNumberOneScope_data()
    {
        QTest::addColumn<QString>("backend");
        AddRowsPerBackend([](const QString& b, const QByteArray& s) { QTest::newRow("one database" + s) << b; });
    }
    void twoWorkstationsNumberOneScope()
    {
        QFETCH(QString, backend);
        TestFolder folder;
        const QString connect = OpenSharedDataFixture(backend, QStringLiteral("keys_test"), QString::fromLatin1(kNumberedTables), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        // If the scope were ignored, numbering would go on from 91 and key 1 would be missing from
        // the result.
        AddVisit(*TestSession().gDataConnection, QStringLiteral("222222222"), 90);
        // The session's connection was only needed for seeding. Closing it leaves the two
        // workstations as the only ones competing for the database.
        rtnCloseDatabase(TestSession());
        constexpr int rowsEach = 15;
        const QString client = QStringLiteral("111111111");
        const KeyScope scope{QStringLiteral("SocSecNo"), client};
        CheckTwoWorkstations(connect, rowsEach, [&](Connection& c, bool useRecordset) {
            if (useRecordset) {
                Recordset rs;
                rs.Open(QStringLiteral("SELECT * FROM Visits WHERE SocSecNo = ?"), c, adOpenKeyset, adLockOptimistic, {client});
                rs.AddNew();
                rs.SetValue(QStringLiteral("SocSecNo"), client);
                // The scope is passed along although the record set already selects this client,
                // because the key is numbered from the named table and scope. The start value 1
                // applies to whichever workstation stores the first row.
                return UpdateWithGeneratedID(rs, c, QStringLiteral("Visits"), QStringLiteral("Sequence"), 1, scope);
            }
            return InsertWithGeneratedID(
                c, QStringLiteral("Visits"), QStringLiteral("Sequence"), [&](qint32 k) { AddVisit(c, client, k); }, 1, scope);
        });
    }

    void twoWorkstationsGetDistinctKeys_data()
    {
        QTest::addColumn<QString>("backend");
        AddRowsPerBackend([](const QString& b, const QByteArray& s) { QTest::newRow("one database" + s) << b; });
    }
    void twoWorkstationsGetDistinctKeys()
    {
        // Two connections on one database store rows at the same time, one
        // through a record set and one through a statement.
        QFETCH(QString, backend);
        TestFolder folder;
        const QString connect = OpenSharedDataFixture(backend, QStringLiteral("keys_test"), QString::fromLatin1(kNumberedTables), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server");
        // No employer is seeded, so the shared run has to produce exactly the keys 1 to 50.
        rtnCloseDatabase(TestSession());
        constexpr int rowsEach = 25;
        CheckTwoWorkstations(connect, rowsEach, [](Connection& c, bool useRecordset) {
            if (useRecordset) {
                Recordset rs;
                // Rows saved through the record set carry 'A' and those from the statement 'B',
                // but both draw on one sequence because no scope is given.
                rs.Open(QStringLiteral("SELECT * FROM Employers WHERE SocSecNo = 'A'"), c, adOpenKeyset, adLockOptimistic);
                rs.AddNew();
                rs.SetValue(QStringLiteral("SocSecNo"), QStringLiteral("A"));
                return UpdateWithGeneratedID(rs, c, QStringLiteral("Employers"), QStringLiteral("EmployerID"));
            }
            return InsertWithGeneratedID(c, QStringLiteral("Employers"), QStringLiteral("EmployerID"), [&](qint32 k) {
                c.Execute(QStringLiteral("INSERT INTO Employers (EmployerID, SocSecNo) VALUES (?, 'B')"), {k});
            });
        });
        // The session's connection was closed before the run, so a new one does the counting. It
        // shows that 50 rows were really stored, where the helper only saw the keys that were
        // returned.
        Connection check;
        check.Open(connect);
        QCOMPARE(Count(check, QStringLiteral("SELECT COUNT(*) FROM Employers")), long(2 * rowsEach));
    }
};

// Supplies main() and runs the slots of the class. As the class is declared in a .cpp file, the
// code that moc generates for it has to be included here, after the declaration.
QTEST_MAIN(TestTableKeys)
#include "tst_table_keys.moc"
