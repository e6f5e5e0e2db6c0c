// The update puts a new copy of the shared file database in place of the
// live file. A journal that a write cut short left beside the live file is
// first rolled back into it, so the live file stays whole when the new copy
// then fails to take its name; a journal that a writer on another
// workstation still holds is left to that writer, and the copy refused.
#include "databases/ConnectStrings.h"
#include "databases/SharedDatabaseFiles.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using platform::DataError;

namespace {

// Runs STATEMENTS on the open connection DB; the first failure fails the test.
void Run(QSqlDatabase& db, const QStringList& statements)
{
    QSqlQuery q(db);
    for (const QString& statement : statements)
        QVERIFY2(q.exec(statement), qPrintable(statement + u' ' + q.lastError().text()));
}

// A live database as sites keep it: clients with long and quoted names and
// enough case notes that a write touches many pages.
void MakeLive(const QString& path)
{
    const QString name = QStringLiteral("make-live");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        Run(db, {QStringLiteral("PRAGMA journal_mode=DELETE"),
                 QStringLiteral("CREATE TABLE Intake (SocSecNo TEXT PRIMARY KEY, LastName TEXT, FirstName TEXT, FirstDate TEXT)"),
                 QStringLiteral("CREATE TABLE CaseNotes (Sequence INTEGER PRIMARY KEY, SocSecNo TEXT, Body TEXT)"),
                 QStringLiteral("INSERT INTO Intake VALUES ('111223333', 'Rodriguez-Villanueva', 'Maria Guadalupe', '01/02/98')"),
                 QStringLiteral("INSERT INTO Intake VALUES ('222334444', 'O''Brien', 'Patrick', NULL)"),
                 QStringLiteral("BEGIN")});
        QSqlQuery note(db);
        QVERIFY(note.prepare(QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Body) VALUES (?, ?)")));
        for (int i = 0; i < 200; ++i) {
            note.addBindValue(i % 2 ? QStringLiteral("111223333") : QStringLiteral("222334444"));
            note.addBindValue(QStringLiteral("Met with the client about the job club, week %1. ").arg(i).repeated(20));
            QVERIFY(note.exec());
        }
        Run(db, {QStringLiteral("COMMIT")});
    }
    QSqlDatabase::removeDatabase(name);
}

// A write that changes every client and adds notes, with its changed pages
// spilled into the file at once (the journal holds what they replaced).
QStringList SpillingWrite()
{
    QStringList statements{QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("PRAGMA cache_size=2"),
                           QStringLiteral("BEGIN"), QStringLiteral("UPDATE Intake SET LastName = 'Nguyen', FirstName = 'Thi'"),
                           QStringLiteral("UPDATE CaseNotes SET Body = upper(Body)")};
    for (int i = 0; i < 100; ++i)
        statements << QStringLiteral("INSERT INTO CaseNotes (SocSecNo, Body) VALUES ('111223333', hex(randomblob(1500)))");
    return statements;
}

// The live file as a write cut short (a power cut inside a transaction)
// leaves it: changed pages already in the file, the pages they replaced in
// the hot journal beside it. The write runs on a copy whose two files are
// taken while it is open.
void LeaveHotJournal(const QString& live)
{
    const QString scratch = live + QStringLiteral(".writing");
    const QString name = QStringLiteral("hot-journal");
    QVERIFY(QFile::copy(live, scratch));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(scratch);
        QVERIFY(db.open());
        Run(db, SpillingWrite());
        QVERIFY(QFileInfo(scratch + QStringLiteral("-journal")).size() > 0);
        QVERIFY(QFile::remove(live));
        QVERIFY(QFile::copy(scratch, live));
        QVERIFY(QFile::copy(scratch + QStringLiteral("-journal"), live + QStringLiteral("-journal")));
        Run(db, {QStringLiteral("ROLLBACK")});
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile::remove(scratch);
}

// The file's integrity, clients and notes, read as the next workstation does.
QString Contents(const QString& path)
{
    const QString name = QStringLiteral("contents");
    QStringList lines;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            return QStringLiteral("<no database>");
        for (const QString& sql :
             {QStringLiteral("PRAGMA integrity_check"),
              QStringLiteral("SELECT SocSecNo || ',' || LastName || ',' || FirstName || ',' || ifnull(FirstDate, '<null>') "
                             "FROM Intake ORDER BY SocSecNo"),
              QStringLiteral("SELECT count(*) || ' notes, ' || sum(length(Body)) FROM CaseNotes")}) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                return q.lastError().text();
            while (q.next())
                lines << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return lines.join(u'\n');
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LeftoverJournalTest : public QObject {
    Q_OBJECT

private slots:
    // The new copy cannot take the live name after the hot journal was
    // dealt with: the live file is whole, as before the write cut short,
    // and no journal is left beside it.
    void failedRenameAfterHotJournalLeavesLiveWhole_data()
    {
        QTest::addColumn<bool>("workIsFolder");
        QTest::newRow("work file gone") << false;
        QTest::newRow("a folder under the work file's name") << true;
    }
    void failedRenameAfterHotJournalLeavesLiveWhole()
    {
        QFETCH(bool, workIsFolder);
        QTemporaryDir share;
        QVERIFY(share.isValid());
        const QString live = share.filePath(QStringLiteral("IntakeDB.mdb"));
        MakeLive(live);
        const QString whole = Contents(live);
        QVERIFY2(whole.startsWith(QStringLiteral("ok\n111223333,Rodriguez-Villanueva,Maria Guadalupe,01/02/98\n"
                                                 "222334444,O'Brien,Patrick,<null>\n200 notes, ")),
                 qPrintable(whole));
        const QByteArray wholeBytes = Bytes(live);
        LeaveHotJournal(live);
        QVERIFY(QFileInfo(live + QStringLiteral("-journal")).size() > 0);
        QVERIFY(Bytes(live) != wholeBytes);  // the cut write's pages are in the file

        const QString work = UpdateWorkFile(live);
        QFile::remove(work);
        if (workIsFolder)
            QVERIFY(QDir().mkdir(work));
        QVERIFY_THROWS_EXCEPTION(DataError, PutInPlace(work, live));

        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-journal")));
        QCOMPARE(Bytes(live), wholeBytes);
        QCOMPARE(Contents(live), whole);
    }

    // A writer on another workstation holds the live file with its journal:
    // the new copy is refused, the writer's journal stays, and its write
    // still commits into the live file.
    void writerHoldingTheLockKeepsItsJournal()
    {
        QTemporaryDir share;
        QVERIFY(share.isValid());
        const QString live = share.filePath(QStringLiteral("IntakeDB.mdb"));
        MakeLive(live);
        const QString work = CopyToWorkFile(live, live);
        const int busyTimeout = platform::Connection::BusyTimeoutMs;
        platform::Connection::BusyTimeoutMs = 100;  // the refusal need not wait out a real writer
        const auto restore = qScopeGuard([busyTimeout] { platform::Connection::BusyTimeoutMs = busyTimeout; });
        const QString name = QStringLiteral("writer");
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            writer.setDatabaseName(live);
            QVERIFY(writer.open());
            Run(writer, SpillingWrite());
            const QByteArray journal = Bytes(live + QStringLiteral("-journal"));
            QVERIFY(!journal.isEmpty());

            QVERIFY_THROWS_EXCEPTION(DataError, PutInPlace(work, live));

            QCOMPARE(Bytes(live + QStringLiteral("-journal")), journal);
            QVERIFY(QFileInfo::exists(work));  // still waiting to take the name
            Run(writer, {QStringLiteral("COMMIT")});
            writer.close();
        }
        QSqlDatabase::removeDatabase(name);
        const QString written = Contents(live);
        QVERIFY2(written.startsWith(QStringLiteral("ok\n111223333,Nguyen,Thi,01/02/98\n222334444,Nguyen,Thi,<null>\n300 notes, ")),
                 qPrintable(written));
    }
};

QTEST_GUILESS_MAIN(LeftoverJournalTest)

#include "tst_leftover_journal.moc"
