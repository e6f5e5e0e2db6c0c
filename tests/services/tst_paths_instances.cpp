// Registry values, version information, file paths and the hand-over to a
// copy of the program that is already running.
#include "services/ErrorReport.h"
#include "startup/Instances.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "services/Registry.h"
#include "services/UncPaths.h"
#include "services/VersionInfo.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "platform/data/functions/VbFunctions.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QTest>
#include <QWidget>

#include <unistd.h>

using platform::SettingsStore;

namespace {
// The process id keeps two test runs on one machine from answering each other's names. In process
// 4242, "first" gives intake-test-first-4242.
QString UniqueName(const QString& what)
{
    return QStringLiteral("intake-test-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}
} // namespace

// The globals that tell the program where it lives are set afresh in init, and cleanup puts them
// out of use again. QtTest runs that pair around each test function and around each data row, so a
// row starts with an empty folder and an empty registry.
class TestPathsInstances : public QObject {
    Q_OBJECT

    TestFolder* m_folder = nullptr;
    // What gBringToFront held before the tests ran. Two tests replace it with a lambda that refers
    // to a local counter, which is gone once the test returns, so cleanup has to put this one
    // back. firstCopyComesToTheFront depends on the default.
    std::function<void()> m_defaultBringToFront;

private slots:
    void initTestCase() { m_defaultBringToFront = gBringToFront; }
    void init()
    {
        m_folder = new TestFolder;
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        gScreenTitle = QStringLiteral("Client Intake - Server Installation");
        // The registry lives below the test folder, so nothing written here reaches the settings
        // of the user who runs the tests.
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("registry"));
        ResetRunLog();
    }
    void cleanup()
    {
        ResetRunLog();
        SettingsStore::SetRoot(QString());
        // Stopping belongs here and not at the end of each test, because a failed QVERIFY leaves
        // the test function at once and the listener would still be there for the next one.
        StopInstanceListener();
        gBringToFront = m_defaultBringToFront;
        delete m_folder;
        m_folder = nullptr;
        gProgramFolder.clear();
    }

    void registryRoundTrip_data()
    {
        // The root travels as a plain unsigned, which QtTest can store without registering a type.
        // The test casts it back to RegistryRoot.
        QTest::addColumn<unsigned>("root");
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        const unsigned machine = HKEY_LOCAL_MACHINE;
        const unsigned types = HKEY_CLASSES_ROOT;
        QTest::newRow("string") << machine << QStringLiteral("Key Press Time") << int(REG_SZ) << QStringLiteral("1")
                                << QStringLiteral("1");
        // Text that resembles a typed entry must come back letter for letter and not be turned
        // into the number 1.
        QTest::newRow("string that looks typed")
            << machine << QStringLiteral("Note") << int(REG_SZ) << QStringLiteral("dword:00000001") << QStringLiteral("dword:00000001");
        // Numbers are read back as hexadecimal text padded to eight digits: 261 is 256 + 5, hence
        // 105.
        QTest::newRow("number 261") << machine << QStringLiteral("Count") << int(REG_DWORD) << QStringLiteral("261")
                                    << QStringLiteral("&h00000105");
        // The test body sets INTAKE_TEST_HOME, so that name is replaced on reading. A variable
        // that is not set keeps its percent signs.
        QTest::newRow("expandable string")
            << machine << QStringLiteral("Path") << int(REG_EXPAND_SZ) << QStringLiteral("%INTAKE_TEST_HOME%/bin %UNKNOWN_X%")
            << QStringLiteral("/home/test/bin %UNKNOWN_X%");
        QTest::newRow("default value of a file type") << types << QString() << int(REG_SZ) << QStringLiteral("AcroExch.Document")
                                                      << QStringLiteral("AcroExch.Document");
    }
    void registryRoundTrip()
    {
        QFETCH(unsigned, root);
        QFETCH(QString, valueName);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, read);
        qputenv("INTAKE_TEST_HOME", "/home/test");
        const auto r = static_cast<RegistryRoot>(root);
        const QString key = QStringLiteral("SOFTWARE\\Vocational\\Intake\\3.10.0000");
        QString value;
        // The value must be missing before the write, otherwise the later read would prove
        // nothing.
        QVERIFY(!GetRegistryValue(r, key, valueName, value));
        // The write gets a copy because SetRegistryValue can change its argument, as
        // registryWriteRefused shows, and written is needed again below.
        QString toWrite = written;
        QVERIFY(SetRegistryValue(r, key, valueName, toWrite, type));
        // The old text makes sure that the read really replaces what the caller passed in.
        value = QStringLiteral("stale");
        QVERIFY(GetRegistryValue(r, key, valueName, value));
        QCOMPARE(value, read);
        // Val understands the &h form, so a caller gets 261 back from &h00000105.
        if (type == REG_DWORD)
            QCOMPARE(platform::vb::Val(value).toInt(), written.toInt());
        // The other root does not see it.
        const auto other = r == HKEY_LOCAL_MACHINE ? HKEY_CLASSES_ROOT : HKEY_LOCAL_MACHINE;
        // value still holds the text just read, so this also shows that a failed read empties the
        // caller's string.
        QVERIFY(!GetRegistryValue(other, key, valueName, value));
        QCOMPARE(value, QString());
    }

    void registryWriteRefused()
    {
        // Permission bits do not hold back the superuser, so the refusal could not be brought
        // about.
        if (geteuid() == 0)
            QSKIP("the superuser may write anywhere");
        const QString root = m_folder->Path() + QStringLiteral("readonly");
        QVERIFY(QDir().mkpath(root));
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SettingsStore::SetRoot(root);
        QString value = QStringLiteral("1");
        QVERIFY(!SetRegistryValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\X"), QStringLiteral("Key Press Time"), value, REG_SZ));
        // A refused write reports false and also empties the string that was passed in.
        QCOMPARE(value, QString());
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void parseVersionNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // The number is major * 1000000 + minor * 10000 + patch, here 3000000 + 10000 + 12.
        // Leading zeros do not count, and a missing part counts as 0.
        QTest::newRow("program form") << QStringLiteral("3.01.0012") << 3010012;
        QTest::newRow("two parts") << QStringLiteral("3.1") << 3010000;
        QTest::newRow("fourth part ignored") << QStringLiteral("2.10.5.7") << 2100005;
        QTest::newRow("no points") << QStringLiteral("7") << 7000000;
        QTest::newRow("empty") << QString() << 0;
        // Blanks before a part are skipped and reading stops at the first letter, which leaves 3,
        // 2 and 1.
        QTest::newRow("blanks and trailing letters") << QStringLiteral(" 3. 2x.1") << 3020001;
        // 3000 * 1000000 is above 2147483647, the largest int, and the answer is then 0 and not a
        // wrapped number.
        QTest::newRow("too large for 32 bits") << QStringLiteral("3000.0.0") << 0;
        QTest::newRow("compiled-in version") << ProgramVersionText()
                                             << INTAKE_VERSION_MAJOR * 1000000 + INTAKE_VERSION_MINOR * 10000 + INTAKE_VERSION_PATCH;
    }
    void parseVersionNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(ParseVersionNumber(text), number);
    }

    // ReadFileVersionInfo fills the global gFileVersionInfo. Slot 0 is the company and slot 7 the
    // product version. When nothing can be read, these slots hold the names of their entries
    // instead, while slot 8 shows its name even after a good read.
    void fileVersionInfo()
    {
        ScriptedMessages shown;
        // The running program answers with its compiled-in version.
        ReadFileVersionInfo(QCoreApplication::applicationFilePath());
        QCOMPARE(gFileVersionInfo[7], ProgramVersionText());
        QCOMPARE(gFileVersionInfo[0], CompanyText());
        QCOMPARE(gFileVersionInfo[8], QStringLiteral("OLESelfRegister"));

        // A copy on the network share answers through its sidecar.
        const QString copy = m_folder->Path() + QStringLiteral("Intake");
        // An empty file is enough, since the answer comes from the sidecar written beside it.
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(WriteFileVersionInfo(copy));
        ReadFileVersionInfo(copy);
        QCOMPARE(gFileVersionInfo[7], ProgramVersionText());
        QCOMPARE(gFileVersionInfo[8], QStringLiteral("OLESelfRegister"));
        // No message may have been shown so far, because the checks below count the prompts from
        // 0.
        QVERIFY(shown.Prompts().isEmpty());

        // Without a sidecar: the names stay and the user is told.
        QVERIFY(QFile::remove(VersionSidecarPath(copy)));
        // The values from the read before must not survive: the slots go back to the entry names.
        ReadFileVersionInfo(copy);
        QCOMPARE(gFileVersionInfo[7], QStringLiteral("ProductVersion"));
        QCOMPARE(gFileVersionInfo[0], QStringLiteral("CompanyName"));
        QCOMPARE(shown.Prompts().value(0),
                 QStringLiteral("No Version information is available for file '") + copy
                     + QStringLiteral("'\r\nPlease ensure that the proper file name was entered.\r\n"
                                      "You will be given an opportunity to enter the information manually"));
        QCOMPARE(shown.Shown().value(0).style, int(vbOKOnly | vbInformation));

        // A sidecar without any version string.
        QFile sidecar(VersionSidecarPath(copy));
        QVERIFY(sidecar.open(QIODevice::WriteOnly));
        sidecar.write("# nothing here\n");
        sidecar.close();
        ReadFileVersionInfo(copy);
        // This is the second message of the test, hence index 1. A sidecar that exists but holds
        // no version string gets a different text from a missing one.
        QCOMPARE(shown.Prompts().value(1), QStringLiteral("VerQueryValue failed."));
        QCOMPARE(gFileVersionInfo[7], QStringLiteral("ProductVersion"));
    }

    void shortFilePath()
    {
        const QString path = m_folder->Path() + QStringLiteral("Update.exe");
        QVERIFY(!QFile::exists(path));
        // The call creates the missing file, empty, and hands the path back unchanged.
        QCOMPARE(GetShortFilePath(path), path);
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);

        ScriptedMessages shown;
        const QString impossible = m_folder->Path() + QStringLiteral("no such folder/Update.exe");
        // The parent folder does not exist, so the file cannot be created. The user is shown the
        // error with the path, and the program ends by exception.
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, GetShortFilePath(impossible));
        QVERIFY(shown.Prompts().value(0).startsWith(QStringLiteral("Unexpected Error in GetShortFilePath:'") + impossible
                                                    + QStringLiteral("'\r\n")));
    }

    // None of these paths has another network form to offer, so each must come back exactly as
    // given.
    void uncNameOfLocalPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("data/IntakeDB.mdb");
        QTest::newRow("already a network form") << QStringLiteral("//server/share/IntakeDB.mdb");
        QTest::newRow("local disk") << QDir::tempPath() + QStringLiteral("/IntakeDB.mdb");
    }
    void uncNameOfLocalPaths()
    {
        QFETCH(QString, path);
        QCOMPARE(GetUNCName(path), path);
    }

    // Both copies are played by this one process: it listens on a name and then calls
    // ActivatePrevInstance with it, as a second copy would on starting.
    void secondCopyHandsOver()
    {
        int broughtToFront = 0;
        gBringToFront = [&] { ++broughtToFront; };
        const QString name = UniqueName(QStringLiteral("first"));
        QVERIFY(StartInstanceListener(name));

        // A copy whose name nobody listens on goes on starting.
        ActivatePrevInstance(UniqueName(QStringLiteral("nobody")));

        // Caught by hand, since the exit code matters too: handing over is a normal end, not an
        // error.
        try {
            ActivatePrevInstance(name);
            QFAIL("the second copy went on");
        } catch (const ProgramTerminated& end) {
            QCOMPARE(end.ExitCode(), 0);
        }
        // The listener hears of the call through the event loop, which QTRY_COMPARE keeps running
        // while it waits.
        QTRY_COMPARE(broughtToFront, 1);
    }

    void firstCopyComesToTheFront()
    {
        // gBringToFront is left at its default here, and that default is expected to restore the
        // loaded MainMenu.
        platform::ScreenRegistry::Register(QStringLiteral("MainMenu"), [] { return new QWidget; });
        QWidget* menu = platform::ScreenRegistry::Load(QStringLiteral("MainMenu"));
        menu->showMinimized();
        QVERIFY(menu->isMinimized());
        const QString name = UniqueName(QStringLiteral("front"));
        QVERIFY(StartInstanceListener(name));
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, ActivatePrevInstance(name));
        QTRY_VERIFY(!menu->isMinimized());
        QVERIFY(menu->isVisible());
        platform::ScreenRegistry::UnloadAll();
    }

    void listenerTakesOverOnlyAStaleName()
    {
        // A name another copy still answers on is not taken.
        QLocalServer other;
        const QString busy = UniqueName(QStringLiteral("busy"));
        QVERIFY(other.listen(busy));
        // The other server is still listening, so the name must be refused and left to it.
        QVERIFY(!StartInstanceListener(busy));
        other.close();

        // A name left behind by a copy that ended without cleaning up is.
        const QString stale = UniqueName(QStringLiteral("stale"));
        QLocalServer crashed;
        QVERIFY(crashed.listen(stale));
        const QString socketPath = crashed.fullServerName();
        // Leave the socket file behind as a crash would: move it aside, close, put it back.
        QVERIFY(QFile::exists(socketPath));
        // QLocalServer deletes its socket file on closing. Under the other name the file escapes
        // that, and the second rename leaves a socket file on which nobody accepts.
        QVERIFY(QFile::rename(socketPath, socketPath + QStringLiteral(".kept")));
        crashed.close();
        QVERIFY(QFile::rename(socketPath + QStringLiteral(".kept"), socketPath));
        QVERIFY(StartInstanceListener(stale));
        int broughtToFront = 0;
        // Set after the listener has started, so the handler has to be looked up when the call
        // arrives.
        gBringToFront = [&] { ++broughtToFront; };
        QVERIFY_THROWS_EXCEPTION(ProgramTerminated, ActivatePrevInstance(stale));
        QTRY_COMPARE(broughtToFront, 1);
    }
};

QTEST_MAIN(TestPathsInstances)
#include "tst_paths_instances.moc"
