// A data database with a damaged table, met by the data layer on SQLite and
// on the MariaDB server: the file opens and the other tables read; a read or
// a write of the damaged table fails as a damaged database (an error from
// around the program that the screens tell and go on from), naming the table
// where the engine names it. On SQLite the table's pages, or the index its
// client's rows are found through, hold garbage; on the server the table's
// engine file is gone.
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "support/DamagedTables.h"
#include "support/ScreenWalk.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

#include <optional>

#include <sqlite3.h>

using namespace platform;

namespace {

// What SQLite itself answers for SQL on the file at PATH: its primary result
// code, and the rows read before it.
std::pair<int, int> SqliteAnswer(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int rows = 0;
    sqlite3_stmt* statement = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        rows += code == SQLITE_ROW ? 1 : 0;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return {code == SQLITE_DONE ? SQLITE_OK : code & 0xff, rows};
}

// The failure the data layer raises for SQL, or none.
std::optional<DataError> Failure(Connection& connection, const QString& sql)
{
    try {
        Recordset rs;
        rs.Open(sql, connection, adOpenStatic, adLockReadOnly);
        while (!rs.Eof())
            rs.MoveNext();
    } catch (const DataError& e) {
        return e;
    }
    return std::nullopt;
}

std::optional<DataError> WriteFailure(Connection& connection, const QString& sql)
{
    try {
        connection.Execute(sql);
    } catch (const DataError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

class TestDamagedFile : public QObject {
    Q_OBJECT

public:
    explicit TestDamagedFile(QString backend) : m_backend(std::move(backend)) {}

private:
    QString m_backend;
    TestFolder m_folder;
    QString m_connect;
    QString m_pristine;

    bool Sqlite() const { return m_backend == QLatin1String("sqlite"); }
    QString Path() const { return QRegularExpression(QStringLiteral("Data Source=([^;]+)")).match(m_connect).captured(1); }

private slots:
    void initTestCase()
    {
        m_connect = FixtureConnection(m_backend, QStringLiteral("damaged_file"),
                                      ShippedStatements("data.sql") + QString::fromUtf8(walk::kRows), m_folder);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server");
        if (Sqlite()) {
            m_pristine = m_folder.Path() + QStringLiteral("pristine.db");
            QVERIFY(QFile::copy(Path(), m_pristine));
        }
    }

    // The engine's own answers, one case per row: its native number and text.
    void classified_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("native");
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("table");
        QTest::newRow("file: a damaged page") << false << 11 << "database disk image is malformed" << err::DamagedDatabase << "";
        QTest::newRow("file: a damaged index") << false << 779 << "database disk image is malformed" << err::DamagedDatabase << "";
        QTest::newRow("file: the text alone") << false << 0 << "database disk image is malformed Unable to fetch row"
                                              << err::DamagedDatabase << "";
        QTest::newRow("file: a page of no database") << false << 26 << "file is not a database" << err::DamagedDatabase << "";
        QTest::newRow("file: locked is not damaged") << false << 5 << "database is locked" << err::LockedByOtherUser << "";
        QTest::newRow("server: crashed") << true << 1194
                                         << "Table './intake/districts' is marked as crashed and should be repaired"
                                         << err::DamagedDatabase << "districts";
        QTest::newRow("server: crashed, repair failed")
            << true << 1195 << "Table 'casenotes' is marked as crashed and last (automatic?) repair failed"
            << err::DamagedDatabase << "casenotes";
        QTest::newRow("server: tablespace gone") << true << 1814 << "Tablespace has been discarded for table `intake`"
                                                 << err::DamagedDatabase << "intake";
        QTest::newRow("server: tablespace missing") << true << 1812
                                                    << "Tablespace is missing for table `intake_test`.`vspjar`."
                                                    << err::DamagedDatabase << "vspjar";
        QTest::newRow("server: key file") << true << 1034 << "Incorrect key file for table 'placements'; try to repair it"
                                          << err::DamagedDatabase << "placements";
        QTest::newRow("server: engine's index") << true << 1030
                                                << "Got error 126 \"Index is corrupted\" from storage engine Aria"
                                                << err::DamagedDatabase << "";
        QTest::newRow("server: engine's full disk") << true << 1030
                                                    << "Got error 28 \"No space left on device\" from storage engine InnoDB"
                                                    << err::DiskFull << "";
    }
    void classified()
    {
        if (!Sqlite())
            QSKIP("once");
        QFETCH(bool, server);
        QFETCH(int, native);
        QFETCH(QString, text);
        QFETCH(long, number);
        QFETCH(QString, table);
        const DataError error(ErrorNumberOf(ClassifyEngineError(server ? Backend::MariaDB : Backend::SQLite, native, text)),
                              text);
        QCOMPARE(error.Number(), number);
        QCOMPARE(Connection::DamagedTable(error), table);
        QCOMPARE(IsEnvironmentFailure(error), true);
        if (number == err::DamagedDatabase)
            QVERIFY2(Connection::FailureInPlainWords(error).contains(table.isEmpty() ? QStringLiteral("Part of the data database is damaged")
                                                                                     : u'\'' + table + QStringLiteral("' of the data database is damaged")),
                     qPrintable(Connection::FailureInPlainWords(error)));
    }

    // Each table damaged in turn: the file opens, the other tables read,
    // and the damaged table's reads and writes fail as a damaged database.
    void damagedTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("index");
        QTest::addColumn<QString>("key");  // the column its client's rows are found by
        for (const char* table : {"Intake", "CaseNotes", "StateAuthorization", "VSPOST", "Districts"}) {
            const QString key = QLatin1String(table) == QLatin1String("Districts") ? QStringLiteral("DistNo") : QStringLiteral("SocSecNo");
            QTest::newRow((QByteArray(table) + " pages").constData()) << table << false << key;
            QTest::newRow((QByteArray(table) + " index").constData()) << table << true << key;
        }
    }
    void damagedTable()
    {
        QFETCH(QString, table);
        QFETCH(bool, index);
        QFETCH(QString, key);
        if (index && !Sqlite())
            QSKIP("the server's table is unreadable as a whole");
        const QString value = key == QLatin1String("DistNo") ? QStringLiteral("10") : QStringLiteral("'111223333'");
        const QString other = table == QLatin1String("Intake") ? QStringLiteral("DRCounselors") : QStringLiteral("Intake");
        if (Sqlite()) {
            QFile::remove(Path());
            QVERIFY(QFile::copy(m_pristine, Path()));
            const QString damaged = damage::Damage(Path(), table, index ? damage::Kind::Index : damage::Kind::TablePages);
            QVERIFY2(!damaged.isEmpty(), qPrintable(table));
            // SQLite itself: the file opens, the other tables read, and the
            // table fails (a full scan still reads past a damaged index).
            QCOMPARE(SqliteAnswer(Path(), "SELECT count(*) FROM sqlite_master").first, SQLITE_OK);
            QCOMPARE(SqliteAnswer(Path(), qPrintable(QStringLiteral("SELECT * FROM ") + other)).first, SQLITE_OK);
            const auto scan = SqliteAnswer(Path(), qPrintable(QStringLiteral("SELECT * FROM %1 NOT INDEXED").arg(table)));
            QCOMPARE(scan.first, index ? SQLITE_OK : SQLITE_CORRUPT);
            if (index)
                QVERIFY(scan.second > 0);
            QCOMPARE(SqliteAnswer(Path(), qPrintable(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(table, key, value))).first,
                     SQLITE_CORRUPT);
        }
        Connection connection;
        connection.Open(m_connect);
        if (!Sqlite()) {
            QSqlQuery q(connection.Database());
            const QString name = table.toLower();
            QVERIFY(q.exec(QStringLiteral("RENAME TABLE %1 TO %1_kept").arg(name)));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE %1 LIKE %1_kept").arg(name)));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE %1 DISCARD TABLESPACE").arg(name)));
        }
        const auto mend = qScopeGuard([&] {
            if (Sqlite())
                return;
            QSqlQuery q(connection.Database());
            q.exec(QStringLiteral("DROP TABLE %1").arg(table.toLower()));
            q.exec(QStringLiteral("RENAME TABLE %1_kept TO %1").arg(table.toLower()));
        });
        QVERIFY(!Failure(connection, QStringLiteral("SELECT * FROM ") + other));
        const QString where = QStringLiteral(" WHERE %1 = %2").arg(key, value);
        // (A count of the rows reads an index, not the table: it still works.)
        const QStringList reads{QStringLiteral("SELECT * FROM ") + table + where,
                                QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + key};
        for (const QString& sql : reads) {
            const std::optional<DataError> failed = Failure(connection, sql);
            QVERIFY2(failed, qPrintable(sql));
            QCOMPARE(failed->Number(), err::DamagedDatabase);
            QCOMPARE(Connection::DamagedTable(*failed).toLower(), Sqlite() ? QString() : table.toLower());
        }
        const std::optional<DataError> write = WriteFailure(connection, QStringLiteral("UPDATE %1 SET %2 = %2%3").arg(table, key, where));
        QVERIFY(write);
        QCOMPARE(write->Number(), err::DamagedDatabase);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return RunOnEachBackend<TestDamagedFile>(argc, argv);
}

#include "tst_damaged_file.moc"
