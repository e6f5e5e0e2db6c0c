// What each engine's class says of its engine holds on that engine: the
// statements it gives run there and do what they are for (a probe that reads
// nothing, an insert of defaults, a comparison that matches Null, a read that
// keeps another workstation's write out), and what it says the engine does
// (definitions taken back by a rollback, its index catalogue, its file) is
// what the engine does.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/recordset/Recordset.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

using namespace platform;

namespace {

const char* kFixture = R"sql(
CREATE TABLE Counselors (
  CounselorID COUNTER,
  LastName TEXT(60),
  District TEXT(20) DEFAULT 'Central',
  CONSTRAINT PK_Counselors PRIMARY KEY (CounselorID)
);
CREATE INDEX IX_CounselorsLastName ON Counselors (LastName);
INSERT INTO Counselors (LastName, District) VALUES ('Rodriguez-Villanueva, Maria Guadalupe', 'North');
INSERT INTO Counselors (LastName, District) VALUES ('O''Brien-Castellanos, Bartholomew', NULL);
INSERT INTO Counselors (LastName, District) VALUES (NULL, NULL);
)sql";

long long CountOf(Connection& c, const QString& sql, const QVariantList& parameters = {})
{
    QSqlQuery q = c.Run(sql, parameters, true);
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

class TestDatabaseEngine : public QObject {
    Q_OBJECT

    TestFolder m_folder;
    int m_serial = 0;

    // The fixture opened on the backend of the current row; false to skip.
    bool OpenFixture(Connection& c, QString* connect = nullptr)
    {
        QFETCH(QString, backend);
        const QString text = FixtureConnection(backend, QStringLiteral("engine_%1").arg(++m_serial),
                                               QString::fromUtf8(kFixture), m_folder);
        if (text.isEmpty())
            return false;
        c.Open(text);
        if (connect)
            *connect = text;
        return true;
    }

    static void Backends()
    {
        QTest::addColumn<QString>("backend");
        AddRowsPerBackend([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow(QByteArray(backend.toLatin1() + suffix).constData()) << backend;
        });
    }

private slots:
    void theConnectionsEngineIsItsDriver_data() { Backends(); }
    void theConnectionsEngineIsItsDriver()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        QCOMPARE(c.Database().driverName(), c.Engine().QtDriver());
        QCOMPARE(&DatabaseEngine::For(c.GetBackend()), &c.Engine());
    }

    // The probe answers without a row on a live connection; on the file
    // database it reads the file's tables, so a table gone from the file
    // makes it fail rather than pass unnoticed.
    void theProbeReadsNothing_data() { Backends(); }
    void theProbeReadsNothing()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        const QString probe = c.Engine().ProbeStatement(QStringLiteral("Counselors"), QStringLiteral("LastName"));
        QSqlQuery q = c.Run(probe, {}, true);
        if (c.Engine().DatabaseFile(c.Database()).isEmpty()) {
            QVERIFY(q.next());  // the server's SELECT 1
        } else {
            QVERIFY(!q.next());
            c.Execute(QStringLiteral("DROP TABLE Counselors"));
            QVERIFY_THROWS_EXCEPTION(DataError, c.Run(probe, {}, true));
        }
    }

    void insertOfDefaultsGivesEveryColumnItsDefault_data() { Backends(); }
    void insertOfDefaultsGivesEveryColumnItsDefault()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        QCOMPARE(c.Execute(c.Engine().InsertDefaults(c.QuoteName(QStringLiteral("Counselors")))), 1LL);
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM Counselors")), 4LL);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CounselorID, LastName, District FROM Counselors ORDER BY CounselorID DESC"), c);
        QCOMPARE(rs.Value(0).toInt(), 4);
        QVERIFY(rs.Value(1).isNull());
        QCOMPARE(rs.Value(2).toString(), QStringLiteral("Central"));
    }

    // The optimistic check compares each original value with this: a Null
    // read must find the row that still holds Null, a value only its own row.
    void nullSafeEqualsMatchesNullAndValues_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QVariant>("district");
        QTest::addColumn<long long>("rows");
        AddRowsPerBackend([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow("null" + suffix) << backend << QVariant() << 2LL;
            QTest::newRow("a value" + suffix) << backend << QVariant(QStringLiteral("North")) << 1LL;
            QTest::newRow("another case" + suffix) << backend << QVariant(QStringLiteral("NORTH")) << 1LL;
            QTest::newRow("no such value" + suffix) << backend << QVariant(QStringLiteral("West")) << 0LL;
        });
    }
    void nullSafeEqualsMatchesNullAndValues()
    {
        QFETCH(QVariant, district);
        QFETCH(long long, rows);
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        QSqlQuery q = c.RunNative(QStringLiteral("SELECT COUNT(*) FROM ") + c.QuoteName(QStringLiteral("Counselors"))
                                      + QStringLiteral(" WHERE ") + c.QuoteName(QStringLiteral("District"))
                                      + c.Engine().NullSafeEquals(),
                                  {district}, true);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), rows);
    }

    // What the engine says of a rollback after CREATE TABLE is what it does.
    void definitionsInTransactionsIsTrue_data() { Backends(); }
    void definitionsInTransactionsIsTrue()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        c.BeginTrans();
        c.Execute(QStringLiteral("CREATE TABLE WorkCounselors (CounselorID LONG, LastName TEXT(60))"));
        c.RollbackTrans();
        QCOMPARE(c.TableExists(QStringLiteral("WorkCounselors")), !c.Engine().DefinitionsInTransactions());
    }

    void indexCatalogue_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("columns");
        AddRowsPerBackend([](const QString& backend, const QByteArray& suffix) {
            QTest::newRow("as written" + suffix) << backend << "Counselors" << "IX_CounselorsLastName" << "LastName";
            QTest::newRow("other case" + suffix) << backend << "COUNSELORS" << "ix_counselorslastname" << "LastName";
            QTest::newRow("two columns, in their order" + suffix)
                << backend << "Counselors" << "IX_CounselorsDistrictName" << "District,LastName";
            QTest::newRow("no such index" + suffix) << backend << "Counselors" << "IX_CounselorsDistrict" << "";
            QTest::newRow("no such table" + suffix) << backend << "Districts" << "IX_CounselorsLastName" << "";
        });
    }
    void indexCatalogue()
    {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(QString, columns);
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        c.RunNative(QStringLiteral("CREATE INDEX IX_CounselorsDistrictName ON Counselors (District, LastName)"), {}, true);
        const std::optional<QStringList> found = c.Engine().IndexColumns(c, table, index);
        QVERIFY(found);
        QCOMPARE(found->join(u','), columns);
        QCOMPARE(c.Engine().HasIndex(c, table, index), !columns.isEmpty());
    }

    // A table swapped for its work copy: the copy's rows under the table's
    // name, the table's under the old name, the work name gone; when the old
    // name is taken, neither table is renamed.
    void swapTablesRenamesBothOrNeither_data() { Backends(); }
    void swapTablesRenamesBothOrNeither()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        const QString work = QStringLiteral("Counselors Upgrade");  // a blank: the names are quoted
        c.Execute(QStringLiteral("CREATE TABLE [Counselors Upgrade] (CounselorID LONG, LastName TEXT(60), District TEXT(20))"));
        c.Execute(QStringLiteral("INSERT INTO [Counselors Upgrade] (CounselorID, LastName) VALUES (7, 'Nguyen-Whitfield, Theodora')"));
        c.Execute(QStringLiteral("CREATE TABLE Counselors_Taken (CounselorID LONG)"));
        QVERIFY_THROWS_EXCEPTION(DataError, c.Engine().SwapTables(c, QStringLiteral("Counselors"), work, QStringLiteral("Counselors_Taken")));
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM Counselors")), 3LL);
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM [Counselors Upgrade]")), 1LL);
        QVERIFY(!c.InTransaction());

        c.Engine().SwapTables(c, QStringLiteral("Counselors"), work, QStringLiteral("Counselors_Older"));
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM Counselors WHERE LastName = ?"), {QStringLiteral("Nguyen-Whitfield, Theodora")}), 1LL);
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM Counselors")), 1LL);
        QCOMPARE(CountOf(c, QStringLiteral("SELECT COUNT(*) FROM Counselors_Older")), 3LL);
        QVERIFY(!c.TableExists(work));
    }

    // A table changed by a statement the engine runs in its own words (an
    // update's rebuild, a swap of tables) is read again, not from the
    // definitions the connection held.
    void changedDefinitionsReadAgain_data() { Backends(); }
    void changedDefinitionsReadAgain()
    {
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        QVERIFY(!c.Schema(QStringLiteral("Counselors")).Column(QStringLiteral("Extension")));
        c.RunNative(QStringLiteral("  alter TABLE ") + c.QuoteName(QStringLiteral("Counselors"))
                        + QStringLiteral(" ADD Extension VARCHAR(10)"),
                    {}, true);
        QVERIFY(c.Schema(QStringLiteral("Counselors")).Column(QStringLiteral("Extension")));
        c.Execute(QStringLiteral("CREATE TABLE Counselors_Upgrade (CounselorID LONG, Region TEXT(20))"));
        c.Engine().SwapTables(c, QStringLiteral("Counselors"), QStringLiteral("Counselors_Upgrade"), QStringLiteral("Counselors_Older"));
        const TableSchema& swapped = c.Schema(QStringLiteral("Counselors"));
        QVERIFY(swapped.Column(QStringLiteral("Region")));
        QVERIFY(!swapped.Column(QStringLiteral("Extension")));
    }

    void databaseFile_data() { Backends(); }
    void databaseFile()
    {
        QFETCH(QString, backend);
        Connection c;
        if (!OpenFixture(c))
            QSKIP("no MariaDB test server");
        const QString file = c.Engine().DatabaseFile(c.Database());
        if (backend == QLatin1String("mariadb")) {
            QVERIFY(file.isEmpty());
            QVERIFY(c.Engine().KeepsSessionList());
        } else {
            QCOMPARE(QFileInfo(file).canonicalFilePath(),
                     QFileInfo(m_folder.Path() + QStringLiteral("engine_%1.mdb").arg(m_serial)).canonicalFilePath());
            QVERIFY(!c.Engine().KeepsSessionList());
        }
    }

    // Inside a transaction the locking read keeps a second workstation's
    // write out until the first one ends; outside one it locks nothing.
    void lockingReadKeepsOthersOut_data() { Backends(); }
    void lockingReadKeepsOthersOut()
    {
        QFETCH(QString, backend);
        Connection first;
        QString connect;
        if (!OpenFixture(first, &connect))
            QSKIP("no MariaDB test server");
        const int busy = Connection::BusyTimeoutMs;
        Connection::BusyTimeoutMs = 200;
        Connection second;
        second.Open(connect);
        Connection::BusyTimeoutMs = busy;
        if (backend == QLatin1String("mariadb"))
            second.RunNative(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"), {}, true);
        const QString read = QStringLiteral("SELECT MAX(CounselorID) FROM Counselors");
        const QString insert = QStringLiteral("INSERT INTO Counselors (LastName) VALUES ('Nguyen-Whitfield, Anastasia')");

        QCOMPARE(first.LockingRead(QStringLiteral("Counselors"), read + u';'), read);

        first.BeginTrans();
        QCOMPARE(CountOf(first, first.LockingRead(QStringLiteral("Counselors"), read)), 3LL);
        QVERIFY_THROWS_EXCEPTION(DataError, second.Execute(insert));
        first.CommitTrans();
        QCOMPARE(second.Execute(insert), 1LL);
        QCOMPARE(CountOf(first, QStringLiteral("SELECT COUNT(*) FROM Counselors")), 4LL);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseEngine)
#include "tst_database_engine.moc"
