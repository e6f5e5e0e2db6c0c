// What the program makes on disk is for the owner and the owner's group
// only, whatever umask it was started with: the settings folders and files,
// the folder of the server passwords, and the Updates folder from which the
// update script runs.
#include "platform/system/PrivateFiles.h"
#include "platform/system/ServerSecrets.h"
#include "platform/system/SettingsStore.h"
#include "services/VersionInfo.h"
#include "startup/TestDatabaseStatus.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

namespace {

// The mode bits of a path (0 when it is missing).
int Mode(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return int(info.st_mode & 07777);
}

QString Octal(int mode) { return QString::number(mode, 8); }

} // namespace

class TestPrivateFiles : public QObject {
    Q_OBJECT

    mode_t m_umask = 0;
    std::unique_ptr<TestFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_umask = ::umask(0);  // the most permissive caller
    }

    void cleanup()
    {
        ::umask(m_umask);
        SettingsStore::SetRoot(QString());
        ServerSecrets::SetFolder(QString());
        m_folder.reset();
    }

    void settingsFoldersAndFiles()
    {
        const QString root = m_folder->Path() + QStringLiteral("home/config/intake");
        SettingsStore::SetRoot(root);
        SettingsStore::SaveSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR"),
                                   QStringLiteral("/srv/intake"));
        SettingsStore::SetMachineValue(QStringLiteral("SOFTWARE/Center/Intake/3.10"), QStringLiteral("Key Press Time"), 1);
        for (const QString& folder : {m_folder->Path() + QStringLiteral("home"), m_folder->Path() + QStringLiteral("home/config"),
                                      root, root + QStringLiteral("/user")})
            QCOMPARE(Octal(Mode(folder)), QStringLiteral("770"));
        QCOMPARE(Octal(Mode(root + QStringLiteral("/user/Intake.ini"))), QStringLiteral("660"));
        QCOMPARE(Octal(Mode(root + QStringLiteral("/machine.ini"))), QStringLiteral("660"));
        // A later write keeps them so.
        SettingsStore::SaveSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("DDIR"),
                                   QStringLiteral("/opt/intake"));
        QCOMPARE(Octal(Mode(root + QStringLiteral("/user/Intake.ini"))), QStringLiteral("660"));
        QCOMPARE(SettingsStore::GetSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR")),
                 QStringLiteral("/srv/intake"));
    }

    // Files the toolkit writes for the program (the file dialogs' folder
    // history in QtProject.conf) are kept from others as the program's own.
    void toolkitFilesOnceStarted()
    {
        KeepNewFilesFromOthers();
        const QString history = m_folder->Path() + QStringLiteral("config/QtProject.conf");
        {
            QSettings settings(history, QSettings::IniFormat);
            settings.setValue(QStringLiteral("FileDialog/history"), QStringList{QStringLiteral("/srv/intake/reports")});
        }
        QCOMPARE(Octal(Mode(history)), QStringLiteral("660"));
        QFile report(m_folder->Path() + QStringLiteral("Intake.PDF"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        QCOMPARE(Octal(Mode(report.fileName())), QStringLiteral("660"));
    }

    // The version information beside the program, written anew.
    void versionInformation()
    {
        const QString program = m_folder->Path() + QStringLiteral("Intake");
        QVERIFY(WriteFileVersionInfo(program));
        QCOMPARE(Octal(Mode(VersionSidecarPath(program))), QStringLiteral("660"));
        QVERIFY(WriteFileVersionInfo(program));
        QCOMPARE(Octal(Mode(VersionSidecarPath(program))), QStringLiteral("660"));
    }

    void serverPasswordFolder()
    {
        const QString folder = m_folder->Path() + QStringLiteral("secrets/intake");
        ServerSecrets::SetFolder(folder);
        ServerSecrets::Store(QStringLiteral("db.example"), QStringLiteral("intake"), QStringLiteral("ann"),
                             QStringLiteral("s3cret"));
        QCOMPARE(Mode(folder) & 07, 0);
        QCOMPARE(Mode(m_folder->Path() + QStringLiteral("secrets")) & 07, 0);
        QCOMPARE(Octal(Mode(folder + QStringLiteral("/server-credentials.ini"))), QStringLiteral("600"));
    }

    // The Updates folder is made for owner and group, and one that an
    // earlier version left open to everybody is closed.
    void updatesFolder_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("made now") << false;
        QTest::newRow("left open before") << true;
    }
    void updatesFolder()
    {
        QFETCH(bool, existing);
        const QString program = m_folder->Path() + QStringLiteral("program/");
        QVERIFY(QDir().mkpath(program));
        if (existing) {
            QVERIFY(QDir().mkpath(program + QStringLiteral("Updates")));
            QVERIFY(::chmod(QFile::encodeName(program + QStringLiteral("Updates")).constData(), 0777) == 0);
        }
        gProgramFolder = program;
        QString folder;
        CreateUpdateFolder(folder);
        QCOMPARE(folder, program + QStringLiteral("Updates/"));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(Mode(folder) & 07, 0);
        QCOMPARE(Mode(folder) & 0770, 0770);
    }
};

QTEST_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"
