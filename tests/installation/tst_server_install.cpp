// The server installation on temporary folders standing for the share, the
// setup media and this workstation's program folder: a new installation, an
// update with the shared database's upgrade (backup, compaction, version
// stamped last), the upgrade waiting for a second connection, a failing copy
// and Cancel leaving the database as it was, a failed compaction keeping the
// database whole, an update cut short at each step and the next start
// finishing or undoing it, the modes of what is written under any umask, a
// second run's media without a layout file, the backup names of one busy
// day, and the upgrade of a server database and its update cut short at
// each step, finished or undone at the next start; only an administrator's
// name and password answer for an update cut short.
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/InterruptedUpdate.h"
#include "databases/ServerUpdateRecord.h"
#include "databases/SharedDatabaseFiles.h"
#include "databases/StartupSeams.h"
#include "installation/ServerInstallation.h"
#include "installation/ServerUpgrade.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "rules/SharedSettingsRow.h"
#include "services/CloseDatabases.h"
#include "services/NetworkUpdate.h"
#include "services/PasswordHash.h"
#include "services/ProgramTerminated.h"
#include "services/VersionInfo.h"
#include "startup/InterruptedUpdateCheck.h"
#include "startup/StartupSequence.h"
#include "startup/TestDatabaseStatus.h"
#include "startup/UpdateProgressWindow.h"
#include "startup/frmLDBUsers.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/sharing/UserRoster.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/FormTesting.h"
#include "support/TestParts.h"
#include "installation/ServerUpdateTesting.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>

using namespace platform;
using namespace update_testing;

namespace {

// Every table of the SQLite database at PATH with its rows (sorted), and
// the engine's own check of the file: what "the same database" means here.
QString DatabaseContents(const QString& path)
{
    Connection db;
    db.Open(JetConnection(path));
    QSqlQuery check = db.RunNative(QStringLiteral("PRAGMA integrity_check"), {}, true);
    QStringList contents{QStringLiteral("integrity: ") + (check.next() ? check.value(0).toString() : QString())};
    QSqlQuery tables = db.RunNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite%' ORDER BY name"),
                                    {}, true);
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM [") + table + u']', db, adOpenStatic, adLockReadOnly);
        QStringList rows = Rows(rs).split(u'|');
        rows.sort();
        contents << table + QStringLiteral(": ") + rows.join(u'|');
    }
    return contents.join(u'\n');
}

// The process ended at a step of the update.
struct PowerCut {};

// The database file LIVE as a write cut short leaves it (the process ended,
// as by a power cut, inside a transaction): changed pages already written
// into the file, the pages they replaced in the hot journal beside it. The
// transaction runs on a copy whose two files are taken while it is open.
void LeaveHotJournal(const QString& live)
{
    const QString scratch = live + QStringLiteral(".writing");
    const QString connection = QStringLiteral("hot-journal");
    QFile::remove(scratch);
    QVERIFY(QFile::copy(live, scratch));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(scratch);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA cache_size=2")));  // changed pages spill into the file at once
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QVERIFY(q.exec(QStringLiteral("UPDATE Intake SET LastName = 'Rodriguez-Villanueva', FirstName = 'Maria Guadalupe'")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE SiteNotes (Body TEXT)")));
        for (int i = 0; i < 300; ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO SiteNotes VALUES (hex(randomblob(1500)))")));
        QVERIFY(QFileInfo(scratch + QStringLiteral("-journal")).size() > 0);
        QVERIFY(QFile::remove(live));
        QVERIFY(QFile::copy(scratch, live));
        QFile::remove(live + QStringLiteral("-journal"));
        QVERIFY(QFile::copy(scratch + QStringLiteral("-journal"), live + QStringLiteral("-journal")));
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile::remove(scratch);
}

bool IsMoveQuestion(const MessageRequest& request)
{
    return request.prompt.contains(QLatin1String("during attempt to update database"));
}


} // namespace

// The names of the shared database's backups, and release values as text.
class BackupNameTest : public QObject {
    Q_OBJECT

private slots:
    void backupNames_data()
    {
        QTest::addColumn<QString>("exeName");
        QTest::addColumn<int>("earlierBackups");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of the day") << "CaseLog" << 0 << "CL20261215.MDB";
        QTest::newRow("second of the day") << "CaseLog" << 1 << "CL20261215A.MDB";
        QTest::newRow("27th of the day") << "CaseLog" << 26 << "CL20261215Z.MDB";
        QTest::newRow("28th of the day") << "CaseLog" << 27 << "CL2026121527.MDB";
        QTest::newRow("one capital") << "Notes" << 0 << "NX20261215.MDB";
        QTest::newRow("no capital") << "notes2" << 0 << "XX20261215.MDB";
        QTest::newRow("first two capitals") << "CaseLogPlus" << 0 << "CL20261215.MDB";
    }

    void backupNames()
    {
        QFETCH(QString, exeName);
        QFETCH(int, earlierBackups);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        const QString base = BackupBaseName(exeName, QDate(2026, 12, 15));
        // Earlier backups of the day, in lower case: names match in any case.
        for (int i = 0; i < earlierBackups; ++i) {
            const QString name = FreeBackupName(folder.path(), base);
            WriteFile(folder.path() + u'/' + name.toLower(), "backup");
        }
        QCOMPARE(FreeBackupName(folder.path(), base), expected);
    }

    void releaseValues()
    {
        QCOMPARE(ServerInstallation::FormatReleaseValue(2010042), QStringLiteral("2.1.42"));
        QCOMPARE(ServerInstallation::FormatReleaseValue(1000000), QStringLiteral("1.0.0"));
        QCOMPARE(ServerInstallation::FormatReleaseValue(2010000), QStringLiteral("2.1.0"));
        QCOMPARE(ServerInstallation::FormatReleaseValue(10042), QStringLiteral("0.1.42"));
    }

};

class ServerInstallTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScopedClock> m_clock;
    std::unique_ptr<SignOns> m_signOns;  // the administrator, unless a case says otherwise
    QString m_share;
    QString m_media;

    QString ShareConnect() const { return JetConnection(m_share + QStringLiteral("IntakeDB.mdb")); }
    QString Backup(const QString& suffix = {}) const { return m_share + QStringLiteral("IX20261215") + suffix + QStringLiteral(".MDB"); }

    // The installation as the screen hands it over: the typed folder (no
    // trailing separator), the media folder and its listing.
    void Prepare(ServerInstallation& run, bool update)
    {
        run.FolderText = m_share.chopped(1);
        run.SourceDrive = m_media;
        run.IsUpdate = update;
        run.MoveIntervalMs = 1;
        run.CreateFleList(m_media);
    }

    void InstallNew()
    {
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, false);
        run.rtnNewInstallation();
        QCOMPARE(run.Outcome, 0);
    }

    // The share holds an older release than this workstation's.
    QString MakeShareOlder()
    {
        const QString older = ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()) - 1);
        WriteFile(VersionSidecarPath(m_share + QStringLiteral("Intake")), "ProductVersion=" + older.toUtf8() + '\n');
        SetSetting(ShareConnect(), QStringLiteral("Version"), older);
        return older;
    }

    void AddClient()
    {
        Connection db;
        db.Open(ShareConnect());
        db.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) "
                                  "VALUES ('111223333', 'Ann', 'Adams', 1, #01/02/2020#)"));
    }

    QString NewVersion() const
    {
        return ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        const QString program = m_folder->Path();
        const QString programDatabase =
            StartFormTest(QStringLiteral("sqlite"), QStringLiteral("IntakeDB"), ShippedStatements("data.sql"), *m_folder);
        QVERIFY(!programDatabase.isEmpty());
        GiveUsersPasswords(programDatabase);
        m_signOns = std::make_unique<SignOns>();
        gProviderIndex = 2;
        OpenControlFile(*m_folder);
        gControlDBPath = program + QStringLiteral("Intake.CFG");
        gScreenTitle = QStringLiteral("Server Installation");
        gNetworkFolder.clear();
        gSourceFolder.clear();
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));

        // This workstation's program folder: the program with its version
        // file, help and pictures beside the databases.
        WriteFile(program + QStringLiteral("Intake"), "program build 1");
        QVERIFY(WriteFileVersionInfo(program + QStringLiteral("Intake")));
        WriteFile(program + QStringLiteral("Intake.html"), "<html>help</html>");
        WriteFile(program + QStringLiteral("Logo.jpg"), "picture");
        WriteFile(program + QStringLiteral("notes.txt"), "not carried");

        m_share = program + QStringLiteral("share/");
        QVERIFY(QDir().mkpath(m_share));
        m_media = program + QStringLiteral("media/");
        WriteFile(m_media + QStringLiteral("Setup"), "setup program");
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: Data1.cab. data1.cab.");
        WriteFile(m_media + QStringLiteral("DATA1.CAB"), "cabinet");
        WriteFile(m_media + QStringLiteral("Disk1/readme.txt"), "read me");
        QFile::setPermissions(m_media + QStringLiteral("DATA1.CAB"), QFile::ReadOwner | QFile::ReadGroup);
    }

    void cleanup()
    {
        rtnCloseDatabase(TestSession());
        gControlDB.reset();
        gControlConnection.reset();
        m_clock.reset();
        m_signOns.reset();
        m_folder.reset();
    }

    void newInstallationCopiesAndPointsAtTheShare()
    {
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, false);
        run.rtnNewInstallation();
        QCOMPARE(run.Outcome, 0);
        QVERIFY(op.Shown(QStringLiteral("You are about to create a new Server Installation for the Intake")));
        QVERIFY(op.prompts.last().startsWith(QStringLiteral("Server Installation is complete!")));
        QVERIFY(op.LastOffersClientHelp());

        for (const char* file : {"Setup/Setup", "Setup/Layout.bin", "Setup/DATA1.CAB", "Setup/Disk1/readme.txt", "Intake",
                                 "IntakeDB.mdb", "Intake.html", "Logo.jpg", "Intake.CFG", "manifest.sha256"})
            QVERIFY2(QFileInfo::exists(m_share + QLatin1String(file)), file);
        QVERIFY(!QFileInfo::exists(m_share + QStringLiteral("notes.txt")));
        QVERIFY(QFileInfo(m_share + QStringLiteral("Setup/DATA1.CAB")).isWritable());

        // The workstations' update reads the manifest and the version file.
        const QHash<QString, QString> manifest = ReadUpdateManifest(m_share + QStringLiteral("manifest.sha256"));
        for (const char* file : {"Intake", "Intake.html", "Setup/Setup", "Setup/Disk1/readme.txt"})
            QCOMPARE(manifest.value(QLatin1String(file)), FileSha256(m_share + QLatin1String(file)));
        ReadFileVersionInfo(m_share + QStringLiteral("Intake"));
        QCOMPARE(gFileVersionInfo[7], ProgramVersionText());

        // This workstation and the control database now use the share.
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source")), m_share + QStringLiteral("IntakeDB.mdb"));
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QVERIFY(gIniSettings.dbConnect.contains(m_share + QStringLiteral("IntakeDB.mdb")));
        // The file on the share is the network database, whatever its path looks like.
        QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Network Database"));
        QCOMPARE(DatabaseLabel(1), m_share + QStringLiteral("IntakeDB.mdb"));
    }

    // Media on two disks: the second disk's own files (its cabinet, its
    // folder) are copied as well as the first's, each disk listed as it is
    // when its copy starts, and the entry being copied is the one shown.
    // Also when the screen listed disk 2 (the media folder last used held
    // it) and the operator put disk 1 in before choosing New Installation.
    void twoDiskInstallationCopiesBothDisks_data()
    {
        QTest::addColumn<bool>("listedOnDisk2");
        QTest::newRow("listed on disk 1") << false;
        QTest::newRow("listed on disk 2") << true;
    }
    void twoDiskInstallationCopiesBothDisks()
    {
        QFETCH(bool, listedOnDisk2);
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: Data1.cab, Data2.cab.");
        const QString first = m_media + QStringLiteral("DATA1.CAB|") + m_media + QStringLiteral("Layout.bin|") + m_media
            + QStringLiteral("Setup|") + m_media + QStringLiteral("Disk1/readme.txt");
        const QString second = m_media + QStringLiteral("DATA2.CAB|") + m_media + QStringLiteral("Disk2/Employment Services|")
            + m_media + QStringLiteral("Disk2/Employment Services/Job Coach Guide.txt");
        const QString disk1 = m_folder->Path() + QStringLiteral("disk1");
        QVERIFY(QDir().rename(m_media, disk1));
        const auto insertDisk2 = [&] {
            QDir(m_media).removeRecursively();
            WriteFile(m_media + QStringLiteral("DATA2.CAB"), "second cabinet");
            WriteFile(m_media + QStringLiteral("Disk2/Employment Services/Job Coach Guide.txt"), "guide");
        };
        const auto insertDisk1 = [&] {
            QDir(m_media).removeRecursively();
            QVERIFY(QDir().rename(disk1, m_media));
        };
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!request.prompt.startsWith(QLatin1String("Please insert installation disk number 2")))
                return std::nullopt;
            // The operator takes disk 1 out and puts disk 2 in.
            insertDisk2();
            return vbOK;
        });
        ServerInstallation run(TestSession());
        if (listedOnDisk2) {
            insertDisk2();
            Prepare(run, false);
            QCOMPARE(run.lstFiles.join(u'|'), second);
            insertDisk1();
        } else {
            insertDisk1();
            Prepare(run, false);
        }
        QStringList shown;   // the entry shown as being copied, each time
        QStringList listed;  // the list as each disk gives it
        run.copyingEntry = [&](qsizetype index) { shown << run.lstFiles.value(index); };
        run.filesListed = [&] { listed << run.lstFiles.join(u'|'); };
        run.rtnNewInstallation();
        QCOMPARE(run.Outcome, 0);
        QVERIFY(op.Shown(QStringLiteral("Please insert installation disk number 2 in drive ") + m_media));
        QVERIFY(op.prompts.last().startsWith(QStringLiteral("Server Installation is complete!")));

        for (const char* file : {"Setup/Setup", "Setup/Layout.bin", "Setup/DATA1.CAB", "Setup/Disk1/readme.txt",
                                 "Setup/DATA2.CAB", "Setup/Disk2/Employment Services/Job Coach Guide.txt"})
            QVERIFY2(QFileInfo::exists(m_share + QLatin1String(file)), file);
        QCOMPARE(ReadFile(m_share + QStringLiteral("Setup/DATA1.CAB")), QByteArray("cabinet"));
        QCOMPARE(ReadFile(m_share + QStringLiteral("Setup/DATA2.CAB")), QByteArray("second cabinet"));
        QCOMPARE(listed, (QStringList{first, second}));
        QCOMPARE(run.FileCountText, QStringLiteral("3"));
        QCOMPARE(shown, (first + u'|' + second).split(u'|'));
        const QHash<QString, QString> manifest = ReadUpdateManifest(m_share + QStringLiteral("manifest.sha256"));
        for (const char* file : {"Setup/DATA1.CAB", "Setup/Setup", "Setup/DATA2.CAB"})
            QCOMPARE(manifest.value(QLatin1String(file)), FileSha256(m_share + QLatin1String(file)));
    }

    // A disk taken out while it is copied (an entry listed is gone when its
    // turn comes): the installation is not complete and names what is missing.
    void diskTakenOutWhileCopiedIsNotComplete()
    {
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, false);
        const QString guide = m_media + QStringLiteral("Disk1/readme.txt");
        run.copyingEntry = [&](qsizetype index) {
            if (index == 0)
                QFile::remove(guide);
        };
        run.rtnNewInstallation();
        QCOMPARE(run.Outcome, -1);
        QVERIFY(!op.Shown(QStringLiteral("Server Installation is complete!")));
        QVERIFY(op.Shown(QStringLiteral("The following could not be copied to the Server:\r\n") + guide));
        QVERIFY(!QFileInfo::exists(m_share + QStringLiteral("Intake.CFG")));  // this workstation was not pointed there
    }

    void newInstallationRefusals()
    {
        // A share with files, and media with a "Setup" folder already on the share.
        {
            WriteFile(m_share + QStringLiteral("left.txt"), "x");
            Operator op;
            ServerInstallation run(TestSession());
            Prepare(run, false);
            run.rtnNewInstallation();
            QCOMPARE(run.Outcome, -1);
            QVERIFY(op.Shown(QStringLiteral("Server Directory contains data")));
            QFile::remove(m_share + QStringLiteral("left.txt"));
        }
        {
            QVERIFY(QDir().mkpath(m_share + QStringLiteral("Setup")));
            Operator op;
            ServerInstallation run(TestSession());
            Prepare(run, false);
            run.rtnNewInstallation();
            QCOMPARE(run.Outcome, -1);
            QVERIFY(op.Shown(QStringLiteral("The Server Directory already holds a folder 'Setup'")));
            QVERIFY(!QFileInfo::exists(m_share + QStringLiteral("Intake")));
        }
    }

    // The screen keeps one run while it is loaded: a later run reads the
    // disk count again from the media it is given, never the last one's.
    void secondRunWithoutLayoutIsRefused()
    {
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, false);
        QVERIFY(run.DetermineDiskCount());
        QCOMPARE(run.DiskCount, qint16(1));
        QVERIFY(QFile::remove(m_media + QStringLiteral("Layout.bin")));
        QVERIFY(!run.DetermineDiskCount());
        QVERIFY(op.Shown(QStringLiteral("Unable to determine the number of installation disks from '") + m_media
                         + QStringLiteral("Layout.bin'")));
        QCOMPARE(run.DiskCount, qint16(0));
    }

    void updateBacksUpCompactsAndStampsLast()
    {
        InstallNew();
        MakeShareOlder();
        SetSetting(ShareConnect(), QStringLiteral("ContractNumber"), QStringLiteral("kept"));
        WriteFile(m_folder->Path() + QStringLiteral("Intake"), "program build 2");

        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, true);
        run.rtnUpdateInstallation();
        QCOMPARE(run.Outcome, 0);
        QVERIFY(op.Shown(QStringLiteral("You are about to update your Server Installation for the Intake to version ")
                         + NewVersion()));
        QVERIFY(op.prompts.last().startsWith(QStringLiteral("Server Installation Update is complete!")));
        QVERIFY(op.LastOffersClientHelp());

        QCOMPARE(SettingOf(ShareConnect()), NewVersion());
        QCOMPARE(SettingOf(ShareConnect(), QStringLiteral("ContractNumber")), QStringLiteral("kept"));
        QCOMPARE(SettingOf(JetConnection(Backup())), QStringLiteral("0.0"));
        QCOMPARE(ReadFile(m_share + QStringLiteral("Intake")), QByteArray("program build 2"));
        QCOMPARE(ReadUpdateManifest(m_share + QStringLiteral("manifest.sha256")).value(QStringLiteral("Intake")),
                 FileSha256(m_share + QStringLiteral("Intake")));

        // A second update on the same day keeps the first backup.
        MakeShareOlder();
        ServerInstallation again(TestSession());
        Prepare(again, true);
        again.rtnUpdateInstallation();
        QCOMPARE(again.Outcome, 0);
        QVERIFY(QFileInfo::exists(Backup()));
        QVERIFY(QFileInfo::exists(Backup(QStringLiteral("A"))));
    }

    // An update that rebuilds a table (an older import error log) names, in
    // its completion message, the site's own view it could not keep working
    // (it also reads a table the site dropped), tells the Database menu's
    // own item, and still completes.
    void updateNamesTheSiteViewItCouldNotKeep()
    {
        InstallNew();
        MakeShareOlder();
        {
            Connection share;
            share.Open(ShareConnect());
            for (const char* statement :
                 {"DROP TABLE ErrorTable",
                  "CREATE TABLE ErrorTable (SocSecNo TEXT(9), ErrorCode SHORT, ErrorField TEXT(50), ErrorValue TEXT(255))",
                  "INSERT INTO ErrorTable VALUES ('123456789', 12, 'Marital', 'X')",
                  "CREATE TABLE Referrals (SocSecNo TEXT(9), Agency TEXT(60))",
                  "CREATE VIEW vErrorReferrals AS SELECT ErrorTable.SocSecNo, ErrorField, Agency FROM ErrorTable "
                  "INNER JOIN Referrals ON ErrorTable.SocSecNo = Referrals.SocSecNo",
                  "DROP TABLE Referrals"})
                share.Execute(QString::fromLatin1(statement));
        }
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, true);
        run.rtnUpdateInstallation();
        QCOMPARE(run.Outcome, 0);
        const QString done = op.prompts.last();
        QVERIFY2(done.startsWith(QStringLiteral("Server Installation Update is complete!")), qPrintable(done));
        QVERIFY2(done.contains(QStringLiteral("Be sure to select 'Change Database Location...' from the 'Database' pull-down menu")),
                 qPrintable(done));
        QVERIFY2(done.contains(QStringLiteral("The update could not keep these objects of the site's own:\r\n"
                                              "view vErrorReferrals (")),
                 qPrintable(done));
        QVERIFY2(done.contains(QStringLiteral("Referrals)")), qPrintable(done));
        QCOMPARE(SettingOf(ShareConnect()), NewVersion());
        Connection share;
        share.Open(ShareConnect());
        Recordset rs;
        rs.Open(QStringLiteral("SELECT SocSecNo, ErrorField, ErrorID FROM ErrorTable"), share, adOpenStatic, adLockReadOnly);
        QCOMPARE(Rows(rs), QStringLiteral("123456789,Marital,1"));  // rebuilt, its row kept
    }

    // What the installation and the update write on the share (folders,
    // copies, the manifest and version file, the control database, the
    // backup and the compacted database) is for the owner and the group
    // only, whatever the umask; the workstations' update trusts the manifest.
    void writtenFilesAreOwnerAndGroupOnly_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
    }
    void writtenFilesAreOwnerAndGroupOnly()
    {
        QFETCH(int, mask);
        const mode_t before = ::umask(static_cast<mode_t>(mask));
        auto restore = qScopeGuard([before] { ::umask(before); });
        // Media and program files readable by everyone, as a mounted image gives them.
        for (const QString& file : {m_media + QStringLiteral("Setup"), m_media + QStringLiteral("Disk1/readme.txt"),
                                    m_folder->Path() + QStringLiteral("Intake.html")})
            QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther));
        InstallNew();
        MakeShareOlder();
        WriteFile(m_folder->Path() + QStringLiteral("Intake"), "program build 2");
        {
            Operator op;
            ServerInstallation run(TestSession());
            Prepare(run, true);
            run.rtnUpdateInstallation();
            QCOMPARE(run.Outcome, 0);
        }
        QVERIFY(QFileInfo::exists(Backup()));
        const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QStringList open;
        QDirIterator it(m_share, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFile::permissions(path) & others)
                open << path.mid(m_share.size()) + QStringLiteral(" %1").arg(int(QFile::permissions(path)), 0, 16);
        }
        QVERIFY2(open.isEmpty(), qPrintable(open.join(u'\n')));
    }

    void updateRefusedWithoutTwoVersions()
    {
        InstallNew();
        QFile::remove(VersionSidecarPath(m_share + QStringLiteral("Intake")));
        const QString before = SettingOf(ShareConnect());
        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, true);
        run.rtnUpdateInstallation();
        QCOMPARE(run.Outcome, -1);
        QVERIFY(op.Shown(QStringLiteral("Unable to compare the version installed on the Server")));
        QCOMPARE(SettingOf(ShareConnect()), before);
    }

    void updateWaitsWhileAnotherConnectionHoldsTheDatabase()
    {
        InstallNew();
        MakeShareOlder();
        auto other = std::make_unique<Connection>();  // another workstation
        other->Open(ShareConnect());
        int asked = 0;
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!IsMoveQuestion(request))
                return std::nullopt;
            ++asked;
            // The database is still where it was, and its version says maintenance.
            if (!QFileInfo::exists(m_share + QStringLiteral("IntakeDB.mdb")) || QFileInfo::exists(Backup()))
                return vbCancel;
            other.reset();  // the workstation logs off; retry
            return vbNo;
        });
        ServerInstallation run(TestSession());
        Prepare(run, true);
        run.rtnUpdateInstallation();
        QCOMPARE(asked, 1);
        QVERIFY(op.Shown(QStringLiteral("Error  70 during attempt to update database (001)\r\nDatabase may be in use")));
        QCOMPARE(run.Outcome, 0);
        QVERIFY(QFileInfo::exists(Backup()));
        QCOMPARE(SettingOf(ShareConnect()), NewVersion());
    }

    void failingCopyIsReportedAndTheVersionStays()
    {
        InstallNew();
        const QString older = MakeShareOlder();
        // Something on the share stands where a program file must go.
        QFile::remove(m_share + QStringLiteral("Intake.html"));
        QVERIFY(QDir().mkpath(m_share + QStringLiteral("Intake.html/inside")));

        Operator op;
        ServerInstallation run(TestSession());
        Prepare(run, true);
        run.rtnUpdateInstallation();
        QCOMPARE(run.Outcome, -1);
        QVERIFY(op.Shown(QStringLiteral("The following could not be copied to the Server:")));
        QVERIFY(op.prompts.filter(QStringLiteral("Intake.html")).size() == 1);
        QVERIFY(!op.Shown(QStringLiteral("Server Installation Update is complete!")));
        QCOMPARE(SettingOf(ShareConnect()), older);
        QVERIFY(QFileInfo::exists(Backup()));
    }

    // The compaction writes a copy of the backup under a work name; when that
    // fails (here a folder stands where the work file goes), the live
    // database stays whole under its name with the old version, nothing of
    // the program is copied, and the operator is told.
    void failedCompactionPutsTheDatabaseBack()
    {
        InstallNew();
        const QString older = MakeShareOlder();
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        {
            Connection db;
            db.Open(ShareConnect());
            db.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) "
                                      "VALUES ('111223333', 'Ann', 'Adams', 1, #01/02/2020#)"));
        }
        const QString before = DatabaseContents(live);
        QVERIFY(before.startsWith(QStringLiteral("integrity: ok\n")));
        QVERIFY(before.contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        WriteFile(m_folder->Path() + QStringLiteral("Intake"), "program build 2");

        Operator op([](const MessageRequest& request) -> std::optional<int> {
            // The error report's own question: no log viewer in a test.
            return request.prompt.startsWith(QLatin1String("Unexpected Error")) ? std::optional<int>(vbCancel)
                                                                                 : std::nullopt;
        });
        ServerInstallation run(TestSession());
        Prepare(run, true);
        bool compacted = false;
        run.status = [&](const QString& text) {
            if (text != QLatin1String("Compacting Database..."))
                return;
            compacted = true;
            QVERIFY(QFileInfo(live).isFile());  // kept under its name while it is compacted
            QVERIFY(QFileInfo::exists(Backup()));
            QVERIFY(QDir().mkpath(m_share + QStringLiteral("DBTemp.mdb/inside")));
        };
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, run.rtnUpdateInstallation());
        QVERIFY(compacted);
        QVERIFY2(op.Shown(QStringLiteral("Unexpected Error in UpdateNetworkDatabase")),
                 qPrintable(op.prompts.join(u'\n')));
        QVERIFY(!op.Shown(QStringLiteral("Server Installation Update is complete!")));

        const QFileInfo file(live);
        QVERIFY(file.isFile());
        QVERIFY(!file.isSymLink());
        QCOMPARE(SettingOf(ShareConnect()), older);
        QCOMPARE(DatabaseContents(live), before);
        QCOMPARE(ReadFile(m_share + QStringLiteral("Intake")), QByteArray("program build 1"));
    }

    // The update cut short at each of its steps (the process ended, as by a
    // power cut; here the status line of the step throws): the live name
    // still holds the whole database, and the next start says what happened
    // and finishes or undoes the update at the answer.
    void cutShortUpdateLeavesTheLiveDatabaseWhole_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("told");
        QTest::addColumn<bool>("hotJournal");
        const char* steps[] = {"Informing all users to logoff application...", "Compacting Database...",
                               "Putting the compacted Database in place...", "Updating Database Structure...",
                               "Copying Program Execution Files...", "Updating Database Version ID..."};
        // Each row in one of the program's CTest entries (TestParts.h).
        auto row = [](const QString& name, const char* step, bool finish, bool told, bool hotJournal) {
            if (TestPartTakesRow())
                QTest::newRow(qPrintable(name)) << QString::fromLatin1(step) << finish << told << hotJournal;
        };
        row(QStringLiteral("before the version reset"), "Updating Network Database...", true, false, false);
        row(QStringLiteral("before the version reset, hot journal"), "Updating Network Database...", true, false, true);
        // The setup media are copied before the database is touched.
        row(QStringLiteral("copying the setup media"), "Copying Setup Files...", true, false, false);
        for (const char* step : steps) {
            const QString name = QString::fromLatin1(step);
            row(name + QStringLiteral(" finished"), step, true, true, false);
            row(name + QStringLiteral(" undone"), step, false, true, false);
            // Ended in the middle of a write: the live file's journal is hot.
            row(name + QStringLiteral(" finished, hot journal"), step, true, true, true);
            row(name + QStringLiteral(" undone, hot journal"), step, false, true, true);
        }
    }
    void cutShortUpdateLeavesTheLiveDatabaseWhole()
    {
        QFETCH(QString, step);
        QFETCH(bool, finish);
        QFETCH(bool, told);
        QFETCH(bool, hotJournal);
        InstallNew();
        const QString older = MakeShareOlder();
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        AddClient();
        {
            // Rows the compaction moves about: the compacted file differs from its backup page by page.
            Connection db;
            db.Open(ShareConnect());
            db.Execute(QStringLiteral("CREATE TABLE SiteArchive (Body MEMO)"));
            for (int i = 0; i < 40; ++i)
                db.Execute(QStringLiteral("INSERT INTO SiteArchive (Body) VALUES (?)"), {QString(4000, QChar(u'a' + i % 26))});
            db.Execute(QStringLiteral("DELETE FROM SiteArchive WHERE Body LIKE 'a%' OR Body LIKE 'c%'"));
        }
        WriteFile(m_folder->Path() + QStringLiteral("Intake"), "program build 2");
        {
            Operator op;
            ServerInstallation run(TestSession());
            Prepare(run, true);
            run.status = [&](const QString& text) {
                if (text == step)
                    throw PowerCut();
            };
            QVERIFY_THROWS_EXCEPTION(PowerCut, run.rtnUpdateInstallation());
        }
        rtnCloseDatabase(TestSession());
        QVERIFY(QFileInfo(live).isFile());
        QVERIFY(!QFileInfo::exists(m_share + QStringLiteral("DBTemp.mdb")) || step.startsWith(QLatin1String("Putting")));
        const QString whole = DatabaseContents(live);
        QVERIFY2(whole.startsWith(QStringLiteral("integrity: ok\n")), qPrintable(whole));
        QVERIFY(whole.contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        if (hotJournal)
            LeaveHotJournal(live);
        // Ended while it wrote a copy: the backup's copy (after the users
        // were told) or the compaction left part of the work file, and the
        // compaction its journal too.
        const QString work = m_share + QStringLiteral("DBTemp.mdb");
        if (step.startsWith(QLatin1String("Informing")) || step.startsWith(QLatin1String("Compacting")))
            WriteFile(work, ReadFile(live).left(3 * 4096));
        if (step.startsWith(QLatin1String("Compacting")))
            WriteFile(work + QStringLiteral("-journal"), QByteArray(512, '\x7f'));

        // The next start.
        TestSession().gDataConnect = ShareConnect();
        gScreenTitle = QStringLiteral("Client Intake - Initialization");
        const QString question = QStringLiteral("An update of the shared database '") + live + QStringLiteral("' was cut short");
        QString questionTitle;
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (request.prompt.startsWith(question)) {
                questionTitle = request.title;
                return finish ? vbYes : vbNo;
            }
            return std::nullopt;
        });
        // The finish's or undo's progress window, as it shows its steps.
        QString progressTitle;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == QLatin1String("frmUpdateProgress") && window->isVisible())
                    progressTitle = window->windowTitle();
        });
        look.start(0);
        CheckInterruptedUpdate(TestSession().gDataConnect);
        look.stop();
        QCOMPARE(op.Shown(question), told);
        if (told) {
            QCOMPARE(questionTitle, QStringLiteral("Client Intake - Initialization"));
            QCOMPARE(progressTitle, questionTitle);
        }
        if (told)
            QVERIFY(op.Shown(finish ? QStringLiteral("The update of the shared database was finished.")
                                    : QStringLiteral("The update of the shared database was undone.")));
        QCOMPARE(SettingOf(ShareConnect()), finish && told ? NewVersion() : older);
        const QString after = DatabaseContents(live);
        QVERIFY2(after.startsWith(QStringLiteral("integrity: ok\n")), qPrintable(after));
        QVERIFY(after.contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        QVERIFY(!after.contains(QStringLiteral("Rodriguez-Villanueva")));  // the write cut short is gone
        QVERIFY(!after.contains(QStringLiteral("SiteNotes")));
        QCOMPARE(after.section(QStringLiteral("SiteArchive: "), 1).section(u'\n', 0, 0).split(u'|').size(), 36);
        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-journal")));
        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-update")));
        if (told) {
            QVERIFY(!QFileInfo::exists(work));
            QVERIFY(!QFileInfo::exists(work + QStringLiteral("-journal")));
        }
        // Nothing is left to tell at the start after.
        op.prompts.clear();
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.prompts.isEmpty(), qPrintable(op.prompts.join(u'\n')));
    }

    // An update cut short left the live name empty (or missing) beside a
    // fresh backup of an older structure (no ErrorCodes, ZipCodes or name
    // index) marked "0.0": with the update's record (this release's update)
    // or without one (an older release's). Finish brings it to this
    // release's structure and version. Undo puts the backup back exactly as
    // it was with the recorded version, which the older-release check then
    // catches; without a record there is no version to put back, and undo
    // is not offered: the database stays as it was found.
    void olderCutShortUpdateIsFinishedOrUndone_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("recorded");
        for (const bool recorded : {false, true})
            for (const bool missing : {false, true})
                for (const bool finish : {true, false})
                    if (TestPartTakesRow())  // each row in one of the program's CTest entries
                        QTest::addRow("%s, %s, %s", missing ? "missing" : "empty", recorded ? "recorded" : "no record",
                                      finish ? "finished" : "undone")
                            << finish << missing << recorded;
    }
    void olderCutShortUpdateIsFinishedOrUndone()
    {
        QFETCH(bool, finish);
        QFETCH(bool, missing);
        QFETCH(bool, recorded);
        InstallNew();
        const QString older = MakeShareOlder();
        AddClient();
        {
            Connection db;
            db.Open(ShareConnect());
            db.RunNative(QStringLiteral("DROP INDEX IX_Intake_Name"), {}, true);
            db.Execute(QStringLiteral("DROP TABLE ErrorCodes"));
            db.Execute(QStringLiteral("DROP TABLE ZipCodes"));
        }
        SetSetting(ShareConnect(), QStringLiteral("Version"), QStringLiteral("0.0"));
        rtnCloseDatabase(TestSession());
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        QVERIFY(QFile::rename(live, Backup()));
        if (!missing)
            WriteFile(live, {});
        if (recorded) {
            UpdateRecordHold record;  // let go unremoved, as by the process's end
            record.Begin(live, {older, NewVersion(), Backup()});
        }
        const QByteArray backup = ReadFile(Backup());
        // The backup as undo must put it back: the recorded version in it.
        const QString expected = m_share + QStringLiteral("expected.db");
        QVERIFY(QFile::copy(Backup(), expected));
        SetSetting(JetConnection(expected), QStringLiteral("Version"), older);
        const QString expectedContents = DatabaseContents(expected);
        QVERIFY(!expectedContents.contains(QStringLiteral("\nErrorCodes: ")));

        TestSession().gDataConnect = ShareConnect();
        const QString question = QStringLiteral("An update of the shared database '") + live + QStringLiteral("' was cut short");
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (request.prompt.startsWith(question))
                return finish ? vbYes : vbNo;
            return std::nullopt;
        });
        if (!finish && !recorded) {
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, CheckInterruptedUpdate(TestSession().gDataConnect));
            QVERIFY(op.prompts.last().contains(QStringLiteral("The update cannot be undone: nothing records the version "
                                                              "the database had before it.\r\nRespond 'YES' to finish the "
                                                              "update\r\nRespond 'NO' to exit the program")));
            QVERIFY(!op.Shown(QStringLiteral("The update of the shared database was undone.")));
            QCOMPARE(QFileInfo::exists(live), !missing);
            QCOMPARE(QFileInfo(live).size(), 0);
            QCOMPARE(ReadFile(Backup()), backup);
            return;
        }
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY(op.Shown(question + QStringLiteral(": the database ") + (missing ? "is missing" : "is empty")
                         + QStringLiteral(" under its own name and whole under the backup name '") + Backup() + u'\''));
        QVERIFY(op.Shown(finish ? QStringLiteral("The update of the shared database was finished.")
                                : QStringLiteral("The update of the shared database was undone.")));
        const QString contents = DatabaseContents(live);
        QVERIFY2(contents.startsWith(QStringLiteral("integrity: ok\n")), qPrintable(contents));
        QVERIFY(contents.contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        if (finish) {
            QCOMPARE(SettingOf(ShareConnect()), NewVersion());
            QVERIFY(contents.contains(QStringLiteral("\nErrorCodes: 1,")));
        } else {
            QCOMPARE(contents, expectedContents);
            QCOMPARE(SettingOf(ShareConnect()), older);
            // The older-release check catches it: the update is offered again.
            QCOMPARE(CompareDatabaseVersion(older, ProgramVersion()), VersionAction::Maintenance);
            QVERIFY(SplitVersion(older).major > 0);
        }
        QCOMPARE(ReadFile(Backup()), backup);
        QCOMPARE(QFile::permissions(live) & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-update")));
        op.prompts.clear();
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY(op.prompts.isEmpty());
    }

    // The next start after an update cut short while it compacted, at a
    // caseworker's workstation or an administrator's: the answer is taken
    // only from an administrator's name and password; a caseworker is
    // refused and the program ends with the reason, the database as it was.
    // After a finish that was cut short once it had stamped the new version,
    // the question says the workstations are let in, and a caseworker may go on.
    void onlyAnAdministratorAnswersTheQuestion_data()
    {
        using SignOnList = QList<QPair<QString, QString>>;
        QTest::addColumn<SignOnList>("signOns");
        QTest::addColumn<bool>("stamped");
        QTest::addColumn<bool>("done");
        const QPair<QString, QString> admin{QStringLiteral("ADMIN"), kAdminPassword};
        const QPair<QString, QString> caseworker{kCaseworker, kCaseworkerPassword};
        const QPair<QString, QString> guessed{QStringLiteral("ADMIN"), kCaseworkerPassword};
        QTest::newRow("administrator") << SignOnList{admin} << false << true;
        QTest::newRow("caseworker") << SignOnList{caseworker, caseworker, caseworker} << false << false;
        QTest::newRow("caseworker, then administrator") << SignOnList{caseworker, admin} << false << true;
        QTest::newRow("guessed password, then cancelled") << SignOnList{guessed} << false << false;
        QTest::newRow("stamped, caseworker") << SignOnList{caseworker, caseworker, caseworker} << true << false;
        QTest::newRow("stamped, administrator") << SignOnList{admin} << true << true;
    }
    void onlyAnAdministratorAnswersTheQuestion()
    {
        using SignOnList = QList<QPair<QString, QString>>;
        QFETCH(SignOnList, signOns);
        QFETCH(bool, stamped);
        QFETCH(bool, done);
        InstallNew();
        MakeShareOlder();
        AddClient();
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        {
            Operator op;
            ServerInstallation run(TestSession());
            Prepare(run, true);
            run.status = [&](const QString& text) {
                if (text == QLatin1String("Compacting Database..."))
                    throw PowerCut();
            };
            QVERIFY_THROWS_EXCEPTION(PowerCut, run.rtnUpdateInstallation());
        }
        rtnCloseDatabase(TestSession());
        if (stamped)
            SetSetting(ShareConnect(), QStringLiteral("Version"), NewVersion());
        const QString before = DatabaseContents(live);

        TestSession().gDataConnect = ShareConnect();
        SignOns people(signOns);
        const QString question = QStringLiteral("An update of the shared database '") + live + QStringLiteral("' was cut short");
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            return request.prompt.startsWith(question) ? std::optional<int>(vbYes) : std::nullopt;
        });
        if (done || stamped)
            CheckInterruptedUpdate(TestSession().gDataConnect);
        else
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, CheckInterruptedUpdate(TestSession().gDataConnect));
        QVERIFY(op.Shown(question));
        QVERIFY(op.prompts.first().contains(QStringLiteral("Only an administrator may finish the update or undo it: an "
                                                           "administrator's user name and password are asked for next.")));
        QCOMPARE(op.prompts.first().contains(QStringLiteral("every workstation is refused")), !stamped);
        QCOMPARE(op.prompts.first().contains(QStringLiteral("the database is whole and reads V") + NewVersion()
                                             + QStringLiteral(", so the workstations are let in")),
                 stamped);
        const qsizetype refusals = op.prompts.filter(QStringLiteral("That is not the user name and password of an active "
                                                                     "administrator.")).size();
        QCOMPARE(refusals, qsizetype(std::count_if(signOns.begin(), signOns.end(), [](const auto& given) {
                     return given.first != QLatin1String("ADMIN") || given.second != kAdminPassword;
                 })));
        QCOMPARE(op.Shown(QStringLiteral("The update of the shared database was finished.")), done);
        QCOMPARE(op.Shown(QStringLiteral("The update of the shared database was neither finished nor undone: only an "
                                         "administrator may do that.")),
                 !done);
        if (done) {
            QCOMPARE(SettingOf(ShareConnect()), NewVersion());
            QVERIFY(!QFileInfo::exists(live + QStringLiteral("-update")));
            return;
        }
        // Nothing was changed, and the next start asks again.
        QCOMPARE(DatabaseContents(live), before);
        QVERIFY(QFileInfo::exists(live + QStringLiteral("-update")));
        op.prompts.clear();
        SignOns nobody{QList<QPair<QString, QString>>()};
        if (stamped)
            CheckInterruptedUpdate(TestSession().gDataConnect);
        else
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, CheckInterruptedUpdate(TestSession().gDataConnect));
        QVERIFY(op.Shown(question));
    }

    // A program folder's own database whose update was cut short: the live
    // file emptied, the update's record and its backup beside it. The start
    // tells of the update before the empty file is judged as no data
    // database, and the finished database is the one the start opens.
    void programFolderDatabaseIsCheckedBeforeItIsJudged()
    {
        const QString live = gProgramFolder + QStringLiteral("IntakeDB.mdb");
        QVERIFY(QFileInfo(live).isFile());
        {
            Connection db;
            db.Open(JetConnection(live));
            db.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName, EnteredBy, EntryDate) "
                                      "VALUES ('123456789', 'Maria Guadalupe', 'Rodriguez-Villanueva', 1, #03/04/98#)"));
        }
        const QString old = SettingOf(JetConnection(live));
        SetSetting(JetConnection(live), QStringLiteral("Version"), QStringLiteral("0.0"));
        const QString backup = gProgramFolder + QStringLiteral("IX20261215.MDB");
        QVERIFY(QFile::copy(live, backup));
        {
            UpdateRecordHold record;
            record.Begin(live, {old, NewVersion(), backup});
        }
        WriteFile(live, {});

        InstallStartupServices(TestSession());
        const auto uninstall = qScopeGuard([] {
            gCheckInterruptedUpdate = {};
            gShowDatabaseDialog = {};
            gTestDatabaseStatus = {};
            gLoginAndSetAccess = {};
        });
        gIniSettings.dbConnect.clear();
        TestSession().gDataConnect.clear();
        gProviderIndex = 0;
        const QString question = QStringLiteral("An update of the shared database '") + live + QStringLiteral("' was cut short");
        Operator op;
        GetDefaultDatabase(TestSession());
        QVERIFY2(op.prompts.value(0).startsWith(question), qPrintable(op.prompts.join(u'\n')));
        QVERIFY(op.Shown(QStringLiteral("The update of the shared database was finished.")));
        QVERIFY2(op.prompts.filter(QStringLiteral("is not a ")).isEmpty(), qPrintable(op.prompts.join(u'\n')));
        QCOMPARE(gProviderIndex, 2);
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), live);
        QVERIFY(DatabaseContents(live).contains(QStringLiteral("Rodriguez-Villanueva")));
        QCOMPARE(SettingOf(JetConnection(live)), NewVersion());
        QVERIFY(!QFileInfo::exists(live + QStringLiteral("-update")));
    }


    // Finishing or undoing a database of some size takes a while: the window
    // shows each of the update's steps and how far a copy has come. The
    // part of a copy the cut-short update was writing goes first.
    void finishAndUndoShowTheirSteps_data()
    {
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("finished") << true
                                  << QStringList{"Compacting Database...", "Putting the compacted Database in place...",
                                                 "Updating Database Structure...", "Checking the Database..."};
        QTest::newRow("undone") << false
                                << QStringList{"Copying the backup of the Database...",
                                               "Putting the backup of the Database in place...",
                                               "Updating Database Version ID...", "Checking the Database..."};
    }
    void finishAndUndoShowTheirSteps()
    {
        QFETCH(bool, finish);
        QFETCH(QStringList, steps);
        InstallNew();
        MakeShareOlder();
        AddClient();
        {
            // Some megabytes of case notes: the copy is measured as it goes.
            Connection db;
            db.Open(ShareConnect());
            db.Execute(QStringLiteral("CREATE TABLE SiteArchive (Body MEMO)"));
            db.BeginTrans();
            for (int i = 0; i < 20000; ++i)
                db.Execute(QStringLiteral("INSERT INTO SiteArchive (Body) VALUES (?)"),
                           {QStringLiteral("Rodriguez-Villanueva, Maria Guadalupe: note %1 ").arg(i).repeated(6)});
            db.CommitTrans();
        }
        const QString before = SettingOf(ShareConnect());
        SetSetting(ShareConnect(), QStringLiteral("Version"), QStringLiteral("0.0"));
        rtnCloseDatabase(TestSession());
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        QVERIFY(QFile::rename(live, Backup()));
        WriteFile(live, {});
        {
            // The update's record of the version it began from: undo puts it back.
            UpdateRecordHold hold;
            hold.Begin(live, {before, NewVersion(), Backup()});
        }
        // The backup's copy was cut short: part of the work file is left.
        const QString work = m_share + QStringLiteral("DBTemp.mdb");
        WriteFile(work, ReadFile(Backup()).left(5 * 4096));
        WriteFile(work + QStringLiteral("-journal"), QByteArray(512, '\x7f'));

        const InterruptedUpdate found = FindInterruptedUpdate(live, {});
        QCOMPARE(int(found.kind), int(InterruptedUpdate::Kind::DatabaseAside));
        UpdateProgressWindow window(QStringLiteral("Finishing the update of the shared database '") + live + u'\'');
        QStringList shown;
        QList<int> measured;
        const UpdateSteps show = window.Steps();
        const UpdateSteps record = [&](const QString& step, int percent) {
            if (shown.isEmpty() || shown.last() != step)
                shown << step;
            if (step == steps.first())
                measured << percent;
            show(step, percent);
        };
        if (finish)
            FinishInterruptedUpdate(found, {}, NewVersion(), record);
        else
            UndoInterruptedUpdate(found, {}, record);
        QCOMPARE(shown, steps);
        QVERIFY2(measured.size() >= 3, qPrintable(QString::number(measured.size())));  // the bar moved in between
        QCOMPARE(measured.first(), 0);
        QCOMPARE(measured.last(), 100);
        QVERIFY(std::is_sorted(measured.begin(), measured.end()));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblStep"))->text(), steps.last());
        QVERIFY(window.isVisible());
        QVERIFY(!QFileInfo::exists(work));
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("-journal")));
        const QString contents = DatabaseContents(live);
        QVERIFY2(contents.startsWith(QStringLiteral("integrity: ok\n")), qPrintable(contents));
        QVERIFY(contents.contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        QCOMPARE(SettingOf(JetConnection(live)), finish ? NewVersion() : before);
        if (const QString png = qEnvironmentVariable("INTAKE_GRAB_DIR"); !png.isEmpty())
            window.grab().save(png + QStringLiteral("/update_progress_") + (finish ? "finish" : "undo") + QStringLiteral(".png"));
    }

    // Without the update's record, a live name that lost its database is
    // taken for an update cut short only beside a backup that update made:
    // marked "0.0" and a few days old. A six-month-old backup, or a copy the
    // site made under a backup's name, is left alone: no question, nothing
    // put in place or stamped.
    void startupClaimsNoUpdateFromAnotherBackup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("marked");
        QTest::newRow("six months old") << QStringLiteral("IX20260615.MDB") << true;
        QTest::newRow("the site's own copy") << QStringLiteral("IX20261215.MDB") << false;
    }
    void startupClaimsNoUpdateFromAnotherBackup()
    {
        QFETCH(QString, name);
        QFETCH(bool, marked);
        InstallNew();
        MakeShareOlder();
        AddClient();
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        if (marked)
            SetSetting(ShareConnect(), QStringLiteral("Version"), QStringLiteral("0.0"));
        rtnCloseDatabase(TestSession());
        QVERIFY(QFile::copy(live, m_share + name));
        const QByteArray backup = ReadFile(m_share + name);
        WriteFile(live, {});  // emptied by another cause

        TestSession().gDataConnect = ShareConnect();
        Operator op;
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.prompts.isEmpty(), qPrintable(op.prompts.join(u'\n')));
        QCOMPARE(QFileInfo(live).size(), 0);
        QCOMPARE(ReadFile(m_share + name), backup);
    }

    // Two backups of one day: the later name is the later backup, whatever
    // the files' times say; the question names its date and age.
    void startupTakesTheLaterBackupOfOneDay()
    {
        InstallNew();
        MakeShareOlder();
        SetSetting(ShareConnect(), QStringLiteral("Version"), QStringLiteral("0.0"));
        rtnCloseDatabase(TestSession());
        const QString live = m_share + QStringLiteral("IntakeDB.mdb");
        QVERIFY(QFile::copy(live, Backup()));  // the day's first update, before the client came
        AddClient();
        rtnCloseDatabase(TestSession());
        QVERIFY(QFile::rename(live, Backup(QStringLiteral("A"))));
        QFile first(Backup());
        QVERIFY(first.open(QIODevice::ReadWrite));
        QVERIFY(first.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
        first.close();
        m_clock->Set(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));  // the start two days on

        TestSession().gDataConnect = ShareConnect();
        const QString question = QStringLiteral("An update of the shared database '") + live + QStringLiteral("' was cut short");
        Operator op;
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.Shown(question + QStringLiteral(": the database is missing under its own name and whole under the "
                                                     "backup name '")
                          + Backup(QStringLiteral("A")) + QStringLiteral("' (made 12/15/2026, 2 days ago).")),
                 qPrintable(op.prompts.join(u'\n')));
        QVERIFY(DatabaseContents(live).contains(QStringLiteral("Intake: 111223333,1,2020-01-02")));
        QCOMPARE(SettingOf(ShareConnect()), NewVersion());
    }

    void cancelRestoresTheOldVersionAndFile()
    {
        InstallNew();
        const QString older = MakeShareOlder();
        Connection other;
        other.Open(ShareConnect());
        Operator op([](const MessageRequest& request) -> std::optional<int> {
            return IsMoveQuestion(request) ? std::optional<int>(vbCancel) : std::nullopt;
        });
        ServerInstallation run(TestSession());
        Prepare(run, true);
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, run.rtnUpdateInstallation());
        other.Close();
        QVERIFY(op.Shown(QStringLiteral("Critical Error: ")));
        QVERIFY(op.prompts.last().endsWith(QStringLiteral("Server Update cancelled by user")));
        QCOMPARE(SettingOf(ShareConnect()), older);
        QVERIFY(!QFileInfo::exists(Backup()));
    }
};

// The upgrade of a database on the MariaDB server: no file to move, the
// version reset and then stamped.
class ServerDatabaseUpgradeTest : public QObject {
    Q_OBJECT

private slots:
    void stampsTheVersionOnTheServer()
    {
        TestFolder folder;
        const QString connect =
            StartFormTest(QStringLiteral("mariadb"), QStringLiteral("server_upgrade"), ShippedStatements("data.sql"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        gProviderIndex = 5;
        ServerInstallation run(TestSession());
        run.FolderText = folder.Path();
        QVERIFY(run.UpdateNetworkDatabase());
        QCOMPARE(SettingOf(connect), QStringLiteral("0.0"));
        QCOMPARE(run.OldVersion(), QStringLiteral("3.10.0"));
        run.StampVersion(QStringLiteral("3.11.0"));
        QCOMPARE(SettingOf(connect), QStringLiteral("3.11.0"));
        QVERIFY(QDir(folder.Path()).entryList({QStringLiteral("*.MDB")}, QDir::Files).isEmpty());
    }

    // An update of a server database ended at each of its steps (the
    // process ended, as by a power cut): after the version reset, at the
    // structure step, inside a table's rebuild (its work table left), before
    // the version stamp; with the update's record, or without one as an
    // older release leaves it. The next start tells of it, and the
    // administrator's answer finishes it (this release's structure and
    // version) or undoes it (the recorded version back); either way no work
    // table and no record is left, and nothing is asked at the start after.
    // Without a record undo is not offered and nothing changes.
    void cutShortServerUpdateIsFinishedOrUndone_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("recorded");
        for (const char* step : {"Informing all users to logoff application...", "Updating Database Structure...",
                                 "inside the rebuild", "Updating Database Version ID..."})
            for (const bool finish : {true, false})
                QTest::addRow("%s %s", step, finish ? "finished" : "undone") << QString::fromLatin1(step) << finish << true;
        // What an older release's update leaves: a bare "0.0", no record, no work tables.
        QTest::newRow("version reset only, no record, finished")
            << QStringLiteral("Informing all users to logoff application...") << true << false;
        QTest::newRow("version reset only, no record, undone")
            << QStringLiteral("Informing all users to logoff application...") << false << false;
        QTest::newRow("inside the rebuild, no record, finished") << QStringLiteral("inside the rebuild") << true << false;
        QTest::newRow("inside the rebuild, no record, undone") << QStringLiteral("inside the rebuild") << false << false;
    }
    void cutShortServerUpdateIsFinishedOrUndone()
    {
        QFETCH(QString, step);
        QFETCH(bool, finish);
        QFETCH(bool, recorded);
        TestFolder folder;
        const QString connect =
            StartFormTest(QStringLiteral("mariadb"), QStringLiteral("server_upgrade"), ShippedStatements("data.sql"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        gProviderIndex = 5;
        GiveUsersPasswords(connect);
        SignOns admin;
        const QString older = QStringLiteral("3.9.0");
        const QString rows = QStringLiteral("SELECT SocSecNo, ErrorCode, ErrorValue FROM ErrorTable");
        {
            // An older release's structure: no ErrorCodes or ZipCodes, an
            // older import error log, the notes' date index on other columns.
            Connection db;
            db.Open(connect);
            for (const char* statement :
                 {"DROP TABLE ErrorCodes", "DROP TABLE ZipCodes", "DROP TABLE ErrorTable", "DROP INDEX IX_CaseNotes_Date ON CaseNotes",
                  "CREATE INDEX IX_CaseNotes_Date ON CaseNotes (SocSecNo, [Date])",
                  "CREATE TABLE ErrorTable (SocSecNo TEXT(9), ErrorCode SHORT, ErrorField TEXT(50), ErrorValue TEXT(255))",
                  "INSERT INTO ErrorTable (SocSecNo, ErrorCode, ErrorField, ErrorValue) "
                  "VALUES ('111223333', 12, 'Marital', 'Separated-Reconciling')"})
                db.Execute(QString::fromLatin1(statement));
        }
        SetSetting(connect, QStringLiteral("Version"), older);
        const QString structureBefore = ServerStructure(connect);
        {
            Operator op;
            ServerInstallation run(TestSession());
            run.FolderText = folder.Path();
            run.status = [&](const QString& text) {
                if (step == QLatin1String("inside the rebuild") && text == QLatin1String("Updating Database Structure...")) {
                    // The rebuild's first statements: its work table made and filled.
                    Connection db;
                    db.Open(connect);
                    db.Execute(QStringLiteral("CREATE TABLE ErrorTable_Upgrade (ErrorID COUNTER, SocSecNo TEXT(20))"));
                    db.Execute(QStringLiteral("INSERT INTO ErrorTable_Upgrade (SocSecNo) VALUES ('111223333')"));
                    throw PowerCut();
                }
                if (text == step)
                    throw PowerCut();
            };
            QVERIFY_THROWS_EXCEPTION(PowerCut, {
                if (run.UpdateNetworkDatabase())
                    run.StampVersion(ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText())));
            });
        }
        QCOMPARE(SettingOf(connect), QStringLiteral("0.0"));
        if (!recorded) {
            Connection db;
            db.Open(connect);
            RemoveServerUpdateRecord(db);
        }
        const QStringList left = ServerLeftovers(connect);
        QCOMPARE(left.contains(QStringLiteral("ErrorTable_Upgrade")), step == QLatin1String("inside the rebuild"));
        QCOMPARE(left.contains(QStringLiteral("UpdateRecord")), recorded);

        // The next start.
        const QString question = QStringLiteral("An update of the shared database 'server_upgrade");
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (request.prompt.startsWith(question))
                return finish ? vbYes : vbNo;
            return std::nullopt;
        });
        const QString newVersion = ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()));
        if (!finish && !recorded) {
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, CheckInterruptedUpdate(TestSession().gDataConnect));
            QVERIFY(op.prompts.first().contains(QStringLiteral("The update cannot be undone")));
            QCOMPARE(ServerLeftovers(connect), left);
            QCOMPARE(SettingOf(connect), QStringLiteral("0.0"));
            return;
        }
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.Shown(question), qPrintable(op.prompts.join(u'\n')));
        QVERIFY(op.prompts.first().contains(QStringLiteral("every workstation is refused until the update is finished or undone.")));
        QCOMPARE(op.prompts.first().contains(QStringLiteral("It left its work tables ErrorTable_Upgrade")),
                 step == QLatin1String("inside the rebuild"));
        QVERIFY(op.Shown(finish ? QStringLiteral("The update of the shared database was finished.")
                                : QStringLiteral("The update of the shared database was undone.")));
        QCOMPARE(ServerLeftovers(connect), QStringList());
        QCOMPARE(SettingOf(connect), finish ? newVersion : older);
        Connection after;
        after.Open(connect);
        QCOMPARE(after.TableExists(QStringLiteral("ErrorCodes")), finish);
        QCOMPARE(RowsOf(after, rows), QStringLiteral("111223333,12,Separated-Reconciling"));
        if (finish) {
            QVERIFY(after.Schema(QStringLiteral("ErrorTable")).Column(QStringLiteral("ErrorID")));
            QCOMPARE(after.Engine().IndexColumns(after, QStringLiteral("CaseNotes"), QStringLiteral("IX_CaseNotes_Date")),
                     QStringList{QStringLiteral("Date")});
        } else {
            // Undone is the database as it was: the update's tables, indexes
            // and columns gone, the earlier form of an index made anew.
            QCOMPARE(ServerStructure(connect), structureBefore);
            QCOMPARE(CompareDatabaseVersion(older, ProgramVersion()), VersionAction::Maintenance);
        }
        op.prompts.clear();
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.prompts.isEmpty(), qPrintable(op.prompts.join(u'\n')));
    }

    // A killed update's statement that the server still runs (its session
    // has not yet found the program gone): the next start says so, not "no
    // update is running", and the finish shows its wait for it, then ends
    // the update as usual. The statement is held by a lock the test keeps
    // until the wait is on the screen.
    void statementStillRunningIsToldAndWaitedFor()
    {
        TestFolder folder;
        const QString connect =
            StartFormTest(QStringLiteral("mariadb"), QStringLiteral("server_upgrade"), ShippedStatements("data.sql"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        gProviderIndex = 5;
        GiveUsersPasswords(connect);
        SignOns admin;
        StatementStillRunning running(connect);
        const InterruptedUpdate found = FindInterruptedServerUpdate(connect);
        QCOMPARE(found.stillRunning.size(), 1);
        QVERIFY2(found.stillRunning.first().startsWith(QStringLiteral("INSERT INTO ErrorTable_Upgrade (SocSecNo) SELECT")),
                 qPrintable(found.stillRunning.first()));

        QString waitShown;
        const auto releaseWhenWaitShown = [&] {
            WhenWaitShown([&](QWidget*, const QString& step) {
                waitShown = step;
                running.Release();
            });
        };
        const QString question = QStringLiteral("An update of the shared database 'server_upgrade");
        Operator op([&](const MessageRequest& request) -> std::optional<int> {
            if (!request.prompt.startsWith(question))
                return std::nullopt;
            QTimer::singleShot(0, releaseWhenWaitShown);
            return vbYes;
        });
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.Shown(question), qPrintable(op.prompts.join(u'\n')));
        QVERIFY2(op.prompts.first().contains(QStringLiteral(" and the server still runs its INSERT INTO ErrorTable_Upgrade")),
                 qPrintable(op.prompts.first()));
        QVERIFY(!op.prompts.first().contains(QStringLiteral("no update is running")));
        QVERIFY2(waitShown.contains(QStringLiteral("s for the update's statement still running on the server: INSERT INTO "
                                                   "ErrorTable_Upgrade")),
                 qPrintable(waitShown));
        QVERIFY(op.Shown(QStringLiteral("The update of the shared database was finished.")));
        QCOMPARE(ServerLeftovers(connect), QStringList());
        QCOMPARE(SettingOf(connect), QStringLiteral("3.10.0"));
    }

    // While an update of the server database runs (its record held by its
    // session), a start finds maintenance, not an update cut short, and a
    // second update cannot begin; once its session ends, the start tells of it.
    void runningServerUpdateIsLeftToRun()
    {
        TestFolder folder;
        const QString connect =
            StartFormTest(QStringLiteral("mariadb"), QStringLiteral("server_upgrade"), ShippedStatements("data.sql"), folder);
        if (connect.isEmpty())
            QSKIP("no MariaDB test server (INTAKE_TEST_MYSQL)");
        GiveUsersPasswords(connect);
        auto running = std::make_unique<ServerUpdateRecordHold>();
        running->Begin(connect, {QStringLiteral("3.9.0"), QStringLiteral("3.10.0"), {}});
        SetSetting(connect, QStringLiteral("Version"), QStringLiteral("0.0"));
        ServerUpdateRecordHold second;
        QVERIFY_THROWS_EXCEPTION(DataError, second.Begin(connect, {QStringLiteral("0.0"), QStringLiteral("3.10.0"), {}}));
        Operator op;
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY2(op.prompts.isEmpty(), qPrintable(op.prompts.join(u'\n')));
        running.reset();  // its session ends
        SignOns admin;
        CheckInterruptedUpdate(TestSession().gDataConnect);
        QVERIFY(op.Shown(QStringLiteral("An update of the shared database 'server_upgrade")));
        QCOMPARE(SettingOf(connect), QStringLiteral("3.10.0"));
        QCOMPARE(ServerLeftovers(connect), QStringList());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BackupNameTest names;
    ServerInstallTest files;
    ServerDatabaseUpgradeTest server;
    return ExecTest(&names, argc, argv)
        + ExecTest(&files, argc, argv,
                   {QStringLiteral("cutShortUpdateLeavesTheLiveDatabaseWhole"), QStringLiteral("olderCutShortUpdateIsFinishedOrUndone")})
        + ExecTest(&server, argc, argv);
}

#include "tst_server_install.moc"
