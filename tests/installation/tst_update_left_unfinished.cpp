// An update of the server installation that stops half way leaves the
// site's older shared database exactly as it was (its tables, their
// definitions and rows, its version) and no record of an update behind:
// the operator leaving at the request for disk 2, the program files failing
// to copy (the backup taken back), and another workstation reading the file
// database as the update starts (the in-use question, before anything is
// changed; cancelled, or answered once the reader let go). The share's
// program is replaced only once everything else is on the share. On both
// engines where the case applies.
#include "databases/ServerUpdateRecord.h"
#include "databases/SharedDatabaseFiles.h"
#include "installation/ServerInstallation.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "services/CloseDatabases.h"
#include "services/ProgramTerminated.h"
#include "services/VersionInfo.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/FormTesting.h"
#include "installation/ServerUpdateTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <optional>

using namespace platform;
using update_testing::Operator;
using update_testing::ReadFile;
using update_testing::WriteFile;

namespace {

// Every table of the database with its definition (indexes included) and
// its rows sorted, and every index: what "exactly as it was" means here.
QString Snapshot(const QString& connect)
{
    Connection db;
    db.Open(connect);
    const bool file = db.GetBackend() == Backend::SQLite;
    QStringList parts;
    QSqlQuery objects = db.RunNative(
        file ? QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite%' ORDER BY type, name")
             : QStringLiteral("SELECT 'table', TABLE_NAME, '' FROM INFORMATION_SCHEMA.TABLES "
                              "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"),
        {}, true);
    QStringList tables;
    while (objects.next()) {
        // Each session of the program on a server notes itself there.
        if (objects.value(1).toString().compare(QLatin1String("WorkstationSessions"), Qt::CaseInsensitive) == 0)
            continue;
        QString definition = objects.value(2).toString();
        if (objects.value(0).toString() == QLatin1String("table"))
            tables << objects.value(1).toString();
        parts << objects.value(0).toString() + u' ' + objects.value(1).toString() + u' ' + definition;
    }
    for (const QString& table : std::as_const(tables)) {
        if (!file) {
            QSqlQuery create = db.RunNative(QStringLiteral("SHOW CREATE TABLE `") + table + u'`', {}, true);
            // The next counter value is no part of the definition.
            parts << (create.next() ? create.value(1).toString().remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")))
                                    : QStringLiteral("<no definition>"));
        }
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM [") + table + u']', db, adOpenStatic, adLockReadOnly);
        QStringList rows = Rows(rs).split(u'|');
        rows.sort();
        parts << table + QStringLiteral(": ") + rows.join(u'|');
    }
    return parts.join(u'\n');
}

const QString kInUse = QStringLiteral("Error  70 during attempt to update database (001)\r\nDatabase may be in use");

} // namespace

class UpdateLeftUnfinishedTest : public FormTestCase {
    Q_OBJECT

public:
    using FormTestCase::FormTestCase;

private:
    bool File() const { return m_backend == QLatin1String("sqlite"); }
    QString Live() const { return m_share + QStringLiteral("IntakeDB.mdb"); }
    QString NewVersion() const
    {
        return ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()));
    }
    // No record of an update: beside the file, or in the server database.
    bool UpdateRecordLeft()
    {
        if (File())
            return QFileInfo::exists(UpdateRecordPath(Live()));
        Connection db;
        db.Open(m_connect);
        return db.TableExists(QStringLiteral("UpdateRecord"))
            && db.RunNative(QStringLiteral("SELECT * FROM UpdateRecord"), {}, true).next();
    }
    // The dated backups an update makes (the live database's name ends in ".mdb").
    QStringList Backups() const
    {
        return QDir(m_share).entryList({QStringLiteral("*.MDB")}, QDir::Files | QDir::CaseSensitive);
    }

    ServerInstallation* Run()
    {
        m_run = std::make_unique<ServerInstallation>(TestSession());
        m_run->FolderText = m_share.chopped(1);
        m_run->SourceDrive = m_media;
        m_run->IsUpdate = true;
        m_run->MoveIntervalMs = 1;
        m_run->CreateFleList(m_media);
        return m_run.get();
    }

    std::unique_ptr<TestFolder> m_program;
    QString m_share;
    QString m_media;
    QString m_before;
    std::unique_ptr<ServerInstallation> m_run;
    std::unique_ptr<ScopedClock> m_clock;

private slots:
    void init()
    {
        m_program = std::make_unique<TestFolder>();
        const QString program = m_program->Path();
        // The share's database of an older release, as a site keeps it: no
        // ErrorCodes, ZipCodes or name index yet, the notes' date index on
        // other columns, the older import error log,
        // a client with a long name and an unknown birth date.
        m_connect = StartFormTest(m_backend, File() ? QStringLiteral("IntakeDB") : QStringLiteral("update_unfinished"),
                                  ShippedStatements("data.sql"), *m_program);
        if (m_connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        gProviderIndex = File() ? 2 : 5;
        OpenControlFile(*m_program);
        gControlDBPath = program + QStringLiteral("Intake.CFG");
        gScreenTitle = QStringLiteral("Server Installation");
        gNetworkFolder.clear();
        gSourceFolder.clear();
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
        m_share = program + QStringLiteral("share/");
        m_media = program + QStringLiteral("media/");
        QVERIFY(QDir().mkpath(m_share + QStringLiteral("Setup")));  // as the installation made it
        if (File()) {
            QVERIFY(QFile::rename(program + QStringLiteral("IntakeDB.mdb"), Live()));
            m_connect = JetConnection(Live());
            TestSession().gDataConnect = m_connect;
        }
        {
            Connection db;
            db.Open(m_connect);
            for (const char* index : {"IX_Intake_Name ON Intake", "IX_CaseNotes_Date ON CaseNotes"})
                db.RunNative(QStringLiteral("DROP INDEX ") + (File() ? QString::fromLatin1(index).section(u' ', 0, 0) : QString::fromLatin1(index)),
                             {}, true);
            // The notes' date index as an earlier release made it.
            db.Execute(QStringLiteral("CREATE INDEX IX_CaseNotes_Date ON CaseNotes (SocSecNo, [Date])"));
            for (const char* statement :
                 {"DROP TABLE ErrorCodes", "DROP TABLE ZipCodes", "DROP TABLE ErrorTable",
                  "CREATE TABLE ErrorTable (SocSecNo TEXT(9), ErrorCode SHORT, ErrorField TEXT(50), ErrorValue TEXT(255))",
                  "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                  "VALUES ('602118844', 22, 'Birthdate', '3/5/--')",
                  "INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) "
                  "VALUES ('602118844', 'Maria Guadalupe', 'Rodriguez-Villanueva', 1, #03/05/1998#)",
                  "UPDATE INIFile SET Version = '3.9.0'"})
                db.Execute(QString::fromLatin1(statement));
        }
        m_before = Snapshot(m_connect);
        QVERIFY(m_before.contains(QStringLiteral("Rodriguez-Villanueva")));
        QVERIFY(!m_before.contains(QStringLiteral("ErrorCodes")));

        // The share's program of the older release, this workstation's of
        // this one, and setup media on two disks.
        WriteFile(m_share + QStringLiteral("Intake"), "program build 1");
        WriteFile(VersionSidecarPath(m_share + QStringLiteral("Intake")), "ProductVersion=3.9.0\n");
        WriteFile(program + QStringLiteral("Intake"), "program build 2");
        QVERIFY(WriteFileVersionInfo(program + QStringLiteral("Intake")));
        WriteFile(program + QStringLiteral("Intake.html"), "<html>help</html>");
        WriteFile(m_media + QStringLiteral("Setup"), "setup program");
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: Data1.cab, Data2.cab.");
        WriteFile(m_media + QStringLiteral("DATA1.CAB"), "cabinet");
    }

    void cleanup()
    {
        m_run.reset();
        rtnCloseDatabase(TestSession());
        gControlDB.reset();
        gControlConnection.reset();
        m_clock.reset();
        gNetworkFolder.clear();
        m_program.reset();
    }

    // The operator cancels the request for disk 2 and leaves the
    // installation unfinished: the shared database was never touched.
    void exitWithoutCompletingLeavesTheDatabase()
    {
        Operator op([](const MessageRequest& request) -> std::optional<int> {
            if (request.prompt.startsWith(QLatin1String("Please insert installation disk number 2")))
                return vbCancel;
            return std::nullopt;
        });
        ServerInstallation* run = Run();
        run->rtnUpdateInstallation();
        QCOMPARE(run->Outcome, int(vbYes));
        QVERIFY(op.Shown(QStringLiteral("The Server Installation process has not been completed")));
        QVERIFY(!op.Shown(QStringLiteral("Server Installation Update is complete!")));
        QCOMPARE(Snapshot(m_connect), m_before);
        QVERIFY(!UpdateRecordLeft());
        QCOMPARE(Backups(), QStringList());
        QCOMPARE(ReadFile(m_share + QStringLiteral("Intake")), QByteArray("program build 1"));
    }

    // A program file that cannot be written on the share (a folder stands
    // where the help file goes) after the database was brought up to date:
    // the database goes back to the backup, and the share keeps its program
    // and version file, which are written only once everything else is there.
    void failedProgramCopyPutsTheDatabaseBack()
    {
        if (!File())
            QSKIP("the server database's undo of its rebuilt tables is the server backup's");
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: Data1.cab.");
        QVERIFY(QDir().mkpath(m_share + QStringLiteral("Intake.html/inside")));
        Operator op;
        ServerInstallation* run = Run();
        bool upToDate = false;
        run->status = [&](const QString& text) {
            if (text.startsWith(QLatin1String("Copying Program Execution Files")) && !upToDate) {
                upToDate = true;
                QVERIFY(Snapshot(m_connect).contains(QStringLiteral("ErrorCodes")));  // the new structure is in
            }
        };
        run->rtnUpdateInstallation();
        QVERIFY2(upToDate, qPrintable(op.prompts.join(u'\n')));
        QCOMPARE(run->Outcome, -1);
        QVERIFY(op.Shown(QStringLiteral("The following could not be copied to the Server:")));
        QCOMPARE(Snapshot(m_connect), m_before);
        QVERIFY(!UpdateRecordLeft());
        QCOMPARE(ReadFile(m_share + QStringLiteral("Intake")), QByteArray("program build 1"));
        QCOMPARE(ReadFile(VersionSidecarPath(m_share + QStringLiteral("Intake"))), QByteArray("ProductVersion=3.9.0\n"));
    }

    // Another workstation is reading the file database (its read transaction
    // open) as the update starts: the in-use question comes at once, before
    // the version is reset. Cancel ends the program with the database as it
    // was and no record; No once the reader has let go runs the update.
    void readerAtTheStartIsTheDatabaseInUse_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("cancelled") << false;
        QTest::newRow("retried once the reader let go") << true;
    }
    void readerAtTheStartIsTheDatabaseInUse()
    {
        QFETCH(bool, retry);
        if (!File())
            QSKIP("a reader holds no lock against a write on the server");
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: Data1.cab.");
        auto reader = std::make_unique<QSqlQuery>();
        const QString name = QStringLiteral("other-workstation");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(Live());
            QVERIFY(other.open());
            *reader = QSqlQuery(other);
            QVERIFY(reader->exec(QStringLiteral("BEGIN")));
            QVERIFY(reader->exec(QStringLiteral("SELECT LastName FROM Intake")));
            QVERIFY(reader->next());
        }
        auto letGo = [&] {
            if (!reader)
                return;
            reader->finish();
            reader->exec(QStringLiteral("COMMIT"));
            reader.reset();
            QSqlDatabase::database(name).close();
        };
        int asked = 0;
        QString versionWhileAsked;
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!request.prompt.startsWith(kInUse.left(30)))
                return std::nullopt;
            ++asked;
            versionWhileAsked = Snapshot(m_connect) == m_before ? QStringLiteral("as it was") : QStringLiteral("changed");
            if (!retry)
                return vbCancel;
            letGo();
            return vbNo;
        });
        ServerInstallation* run = Run();
        if (retry) {
            run->rtnUpdateInstallation();
            QCOMPARE(run->Outcome, 0);
            QVERIFY(op.Shown(QStringLiteral("Server Installation Update is complete!")));
            Connection db;
            db.Open(m_connect);
            QVERIFY(db.TableExists(QStringLiteral("ErrorCodes")));
            Recordset rs;
            rs.Open(QStringLiteral("SELECT Version FROM INIFile"), db, adOpenStatic, adLockReadOnly);
            QCOMPARE(rs.Value(QStringLiteral("Version")).toString(), NewVersion());
        } else {
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, run->rtnUpdateInstallation());
            QVERIFY(op.prompts.last().endsWith(QStringLiteral("Server Update cancelled by user")));
            letGo();
            QCOMPARE(Snapshot(m_connect), m_before);
            QCOMPARE(Backups(), QStringList());
            QCOMPARE(ReadFile(m_share + QStringLiteral("Intake")), QByteArray("program build 1"));
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(asked, 1);
        QVERIFY(op.Shown(kInUse));
        QCOMPARE(versionWhileAsked, QStringLiteral("as it was"));
        QVERIFY(!op.Shown(QStringLiteral("Unexpected Error")));
        QVERIFY(!UpdateRecordLeft());
    }
};

INTAKE_TEST_MAIN_EACH_BACKEND(UpdateLeftUnfinishedTest)

#include "tst_update_left_unfinished.moc"
