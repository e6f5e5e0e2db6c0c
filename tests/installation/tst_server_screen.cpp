// The server installation screen driven as an administrator drives it, on
// temporary folders standing for the share, the setup media and this
// workstation's program folder: who may open it, the checks of Save, a new
// installation from the main menu's command, a run that fails, an update
// held by another workstation's connection (No tries again, Cancel puts
// everything back), and Return with the main menu's status test running again.
#include "app/ScreenList.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "databases/StartupSeams.h"
#include "forms/window/FormSetup.h"
#include "installation/ServerInstallation.h"
#include "installation/frmServer.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/system/Clock.h"
#include "platform/system/Pause.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/SharedSettingsRow.h"
#include "services/CloseDatabases.h"
#include "services/ProgramTerminated.h"
#include "services/VersionInfo.h"
#include "shell/MainMenu.h"
#include "state/DataAccessState.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "support/FormTesting.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace platform;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString VersionOf(const QString& databasePath)
{
    Connection db;
    db.Open(JetConnection(databasePath));
    Recordset rs;
    OpenSharedSettingsRow(rs, db, QStringLiteral("Version"));
    return rs.Eof() ? QStringLiteral("<no row>") : rs.Value(QStringLiteral("Version")).toString();
}

// The administrator at the message boxes: RULE answers the boxes it knows,
// every other box takes its default button. Every prompt is kept.
class Administrator {
public:
    using Rule = std::function<std::optional<int>(const MessageRequest&)>;
    explicit Administrator(Rule rule = {}) : m_rule(std::move(rule))
    {
        MessageBoxService::SetAnswerer([this](const MessageRequest& request) {
            prompts << request.prompt;
            if (m_rule)
                if (const std::optional<int> answer = m_rule(request))
                    return *answer;
            return MessageBoxService::DefaultAnswer(request.style);
        });
    }
    ~Administrator() { MessageBoxService::SetAnswerer({}); }
    int Count(const QString& start) const
    {
        int n = 0;
        for (const QString& prompt : prompts)
            n += prompt.startsWith(start) ? 1 : 0;
        return n;
    }
    QStringList prompts;

private:
    Rule m_rule;
};

bool IsMoveQuestion(const MessageRequest& request)
{
    return request.prompt.contains(QLatin1String("during attempt to update database"));
}

frmServer* Screen() { return qobject_cast<frmServer*>(ScreenRegistry::Find(QStringLiteral("frmServer"))); }

// A folder typed into the media list and taken with Enter.
void ChooseMedia(frmServer* screen, const QString& folder)
{
    QComboBox* list = List(screen, "cboSourceDrive");
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClicks(list, folder);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();  // Enter moves on to the next field
}

QPushButton* NextButton(frmServer* screen) { return screen->findChild<QPushButton*>(QStringLiteral("cmdNext")); }
QRadioButton* Option(frmServer* screen, int i)
{
    return screen->findChild<QRadioButton*>(QStringLiteral("optType_%1").arg(i));
}

} // namespace

class ServerScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScopedClock> m_clock;
    QString m_program;
    QString m_share;
    QString m_media;

    MainMenu* Menu() { return qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu"))); }
    QTimer* MenuTimer() { return Menu()->findChild<QTimer*>(QStringLiteral("Timer1")); }
    QString ShareDatabase() const { return m_share + QStringLiteral("IntakeDB.mdb"); }

    // The main menu's server command with Yes to its question; the screen it shows.
    frmServer* OpenFromMainMenu()
    {
        {
            Administrator yes;
            Menu()->cmdServer_Click();
        }
        frmServer* screen = Screen();
        if (screen && !QTest::qWaitForWindowExposed(screen))
            qWarning("screen not exposed");
        return screen;
    }

    // The share holds an installation of an older release than this workstation's.
    QString InstallOlderRelease()
    {
        {
            Administrator goesAhead;
            ServerInstallation run(TestSession());
            run.FolderText = m_share.chopped(1);
            run.SourceDrive = m_media;
            run.CreateFleList(m_media);
            run.rtnNewInstallation();
            if (run.Outcome != 0)
                qWarning("the first installation failed: %s", qPrintable(goesAhead.prompts.join(u'\n')));
        }
        const QString older = ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()) - 1);
        WriteFile(VersionSidecarPath(m_share + QStringLiteral("Intake")), "ProductVersion=" + older.toUtf8() + '\n');
        Connection db;
        db.Open(JetConnection(ShareDatabase()));
        db.Execute(QStringLiteral("UPDATE INIFile SET Version = ?"), {older});
        return older;
    }

private slots:
    void initTestCase()
    {
        SetPauseScale(0);
        RegisterScreens(TestSession());
    }

    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_program = m_folder->Path();
        gIniSettings = IniSettings();
        gUseINIFile = false;
        TestSession().gDataConnect.clear();
        gProviderIndex = -1;
        gDatabaseFolder.clear();
        gProgramFolder = m_program;
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Intake");
        SettingsStore::SetRoot(m_program + QStringLiteral("settings"));
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        gControlDBPath = m_program + QStringLiteral("Intake.CFG");
        gNetworkFolder.clear();
        gSourceFolder.clear();
        gDataChanged = false;
        TestSession().gUserAccess = {9, 0};
        gTestDatabaseStatus = nullptr;
        m_clock = std::make_unique<ScopedClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));

        // This workstation's program with its version; the share; the media.
        WriteFile(m_program + QStringLiteral("Intake"), "program build 1");
        QVERIFY(WriteFileVersionInfo(m_program + QStringLiteral("Intake")));
        m_share = m_program + QStringLiteral("share/");
        QVERIFY(QDir().mkpath(m_share));
        m_media = m_program + QStringLiteral("media/");
        WriteFile(m_media + QStringLiteral("Setup"), "setup program");
        WriteFile(m_media + QStringLiteral("Layout.bin"), "disk layout: DATA1.CAB.");
        WriteFile(m_media + QStringLiteral("DATA1.CAB"), "cabinet");
        WriteFile(m_media + QStringLiteral("Disk1/readme.txt"), "read me");

        MainMenu* menu = Menu();
        QVERIFY(menu);
        menu->show();
        menu->Form_Activate();
        QVERIFY(MenuTimer()->isActive());
    }

    void cleanup()
    {
        ScreenRegistry::UnloadAll();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock.reset();
        m_folder.reset();
    }

    // Only an administrator installs: the command and the screen itself refuse others.
    void othersAreRefused_data()
    {
        QTest::addColumn<bool>("fromMainMenu");
        QTest::newRow("the main menu's command") << true;
        QTest::newRow("the screen shown by name") << false;
    }
    void othersAreRefused()
    {
        QFETCH(bool, fromMainMenu);
        TestSession().gUserAccess[0] = 1;
        Administrator provider;
        if (fromMainMenu)
            Menu()->cmdServer_Click();
        else
            ScreenRegistry::Show(QStringLiteral("frmServer"));
        Settle();
        QCOMPARE(provider.prompts, QStringList{QStringLiteral("This menu selection is not currently available")});
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmServer")));
        QVERIFY(Menu()->isVisible());
        QVERIFY(MenuTimer()->isActive());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    // Save checks the folder, its reach, the media, the setup program and the
    // type in turn; the first fault is told, keeps the focus and nothing is copied.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("folder");  // <share> and <program> stand for the test's folders
        QTest::addColumn<QString>("media");
        QTest::addColumn<int>("type");        // the option button set, -1 for none
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString invalid = QStringLiteral("Invalid or Missing Server Directory specified\r\nPlease ensure you have "
                                               "specified the folder where the server's share is mounted for the server "
                                               "installation\r\n(/mnt/server/Intake)");
        const QString networkName = QStringLiteral("' is the network name of the share\r\nPlease mount the share on this "
                                                   "workstation (or have Information Services mount it) and specify the "
                                                   "folder where it is mounted\r\n(/mnt/server/Intake)");
        QTest::newRow("a drive letter") << "C:\\Intake" << "<program>media" << 0 << invalid << "txtServerDirectory";
        QTest::newRow("a network name") << "\\\\fileserver\\intake" << "<program>media" << 0
                                        << "'\\\\fileserver\\intake" + networkName << "txtServerDirectory";
        QTest::newRow("a network name with slashes") << "//fileserver/intake" << "<program>media" << 0
                                                     << "'//fileserver/intake" + networkName << "txtServerDirectory";
        QTest::newRow("no folder") << "" << "<program>media" << 0 << invalid << "txtServerDirectory";
        QTest::newRow("a share that cannot be reached")
            << "<program>gone/Intake" << "<program>media" << 0
            << "Server Directory does not exist\r\nSpecify another location or contact Information Services to create "
               "the directory for the server installation"
            << "txtServerDirectory";
        QTest::newRow("no media") << "<share>" << "" << 0 << "Invalid or Missing Source Drive specification\r\n"
                                  << "cboSourceDrive";
        QTest::newRow("media without the setup program")
            << "<share>" << "<program>settings" << 1
            << "Unable to find the program '<program>settings/SETUP'\r\nPlease ensure you have the correct disk and/or "
               "location specified"
            << "cboSourceDrive";
        QTest::newRow("no type") << "<share>" << "<program>media" << -1
                                 << "You must specify if this is a new installation or an update to an existing installation."
                                 << "";
    }
    void saveChecks()
    {
        QFETCH(QString, folder);
        QFETCH(QString, media);
        QFETCH(int, type);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const auto place = [this](QString text) {
            return text.replace(QStringLiteral("<share>"), m_share.chopped(1)).replace(QStringLiteral("<program>"), m_program);
        };
        QVERIFY(QDir().mkpath(m_program + QStringLiteral("settings")));
        Administrator admin;
        auto* screen = qobject_cast<frmServer*>(ScreenRegistry::Show(QStringLiteral("frmServer")));
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QVERIFY(!NextButton(screen)->isEnabled());  // nothing given yet
        if (type >= 0)
            QTest::mouseClick(Option(screen, type), Qt::LeftButton);
        Type(screen, "txtServerDirectory", place(folder));
        if (!media.isEmpty())
            ChooseMedia(screen, place(media));
        QCOMPARE(NextButton(screen)->isEnabled(), !folder.isEmpty() && !media.isEmpty());
        // Save from the toolbar, offered once something changed.
        QVERIFY(Click(screen, "save"));
        QCOMPARE(admin.prompts, QStringList{place(message)});
        if (!focus.isEmpty())
            QCOMPARE(screen->focusWidget()->objectName(), focus);
        QVERIFY(screen->isVisible());
        QVERIFY(QDir(m_share).isEmpty());
    }

    // A run that fails after Save's checks passed (the share already holds a
    // Setup folder) is told, then the error of the installation; the screen
    // stays with Save taken away until the folder is typed again. Entering
    // the folder and the media shows their hints.
    void failedRunKeepsTheScreen()
    {
        QVERIFY(QDir().mkpath(m_share + QStringLiteral("Setup")));
        WriteFile(m_share + QStringLiteral("Setup/kept.txt"), "an earlier try");
        Administrator admin;
        auto* screen = qobject_cast<frmServer*>(ScreenRegistry::Show(QStringLiteral("frmServer")));
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QTest::mouseClick(Option(screen, 0), Qt::LeftButton);

        auto* folder = Box(screen, "txtServerDirectory");
        folder->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(StatusPanelText(screen, 1), QStringLiteral("Enter the folder where the share is mounted (e.g. /mnt/server/Intake)"));
        Type(screen, "txtServerDirectory", m_share.chopped(1));
        List(screen, "cboSourceDrive")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(StatusPanelText(screen, 1), QStringLiteral("Please select the location of the media that contains the Intake"));
        ChooseMedia(screen, m_media.chopped(1));

        QVERIFY(Click(screen, "save"));
        QCOMPARE(admin.prompts,
                 (QStringList{QStringLiteral("You are about to create a new Server Installation for the Intake\r\nDo you want to continue"),
                              QStringLiteral("The Server Directory already holds a folder 'Setup'\r\nRemove it or specify another "
                                             "network location"),
                              QStringLiteral("Error during Server Installation.\r\nPlease contact Information Services")}));
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->focusWidget(), folder);
        QVERIFY(!Enabled(screen, "save"));
        QVERIFY(!NextButton(screen)->isEnabled());
        QCOMPARE(QDir(m_share + QStringLiteral("Setup")).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
        QVERIFY(!QFileInfo::exists(m_share + QStringLiteral("IntakeDB.mdb")));

        // Another folder typed: Save is offered again.
        Type(screen, "txtServerDirectory", m_program + QStringLiteral("other"));
        QVERIFY(Enabled(screen, "save"));
        QVERIFY(NextButton(screen)->isEnabled());
        QCOMPARE(admin.prompts.size(), 3);
    }

    // A new installation from the main menu's command: the share filled, the
    // folders kept, the main menu back with its status test running.
    void newInstallationFromTheMainMenu()
    {
        frmServer* screen = OpenFromMainMenu();
        QVERIFY(screen && screen->isVisible());
        QVERIFY(!Menu()->isVisible());
        QVERIFY(!MenuTimer()->isActive());
        QVERIFY(Option(screen, 0)->isChecked());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());  // no share yet: nothing to let go of

        Type(screen, "txtServerDirectory", m_share.chopped(1));
        ChooseMedia(screen, m_media.chopped(1));
        auto* files = screen->findChild<QListWidget*>(QStringLiteral("lstFiles"));
        QCOMPARE(files->count(), 4);  // the three files of the root and the one in Disk1
        QCOMPARE(Box(screen, "txtFileCount")->text(), QStringLiteral("4"));
        QVERIFY(NextButton(screen)->isEnabled());

        // When the installation is complete the last entry copied is the one selected.
        QString selectedAtTheEnd;
        const QString lastEntry = files->item(files->count() - 1)->text();
        Administrator admin([&](const MessageRequest& request) -> std::optional<int> {
            if (request.prompt.startsWith(QLatin1String("Server Installation is complete!")) && files->currentItem())
                selectedAtTheEnd = files->currentItem()->text();
            return std::nullopt;
        });
        NextButton(screen)->click();
        QCOMPARE(selectedAtTheEnd, lastEntry);
        QCOMPARE(admin.Count(QStringLiteral("You are about to create a new Server Installation for the Intake")), 1);
        QVERIFY2(admin.prompts.last().startsWith(QStringLiteral("Server Installation is complete!")),
                 qPrintable(admin.prompts.join(u'\n')));
        Settle();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmServer")));
        QVERIFY(Menu()->isVisible());
        QVERIFY(MenuTimer()->isActive());

        for (const char* file : {"Setup/Setup", "Setup/Disk1/readme.txt", "Intake", "IntakeDB.mdb", "Intake.CFG"})
            QVERIFY2(QFileInfo::exists(m_share + QLatin1String(file)), file);
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source")), ShareDatabase());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("SDIR")), m_media);
    }

    // An update while another workstation holds the shared database: the
    // move asks; No tries again (and goes on once the workstation has let
    // go), Cancel ends the program with the database as it was.
    void updateHeldByAnotherWorkstation_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No tries again") << int(vbNo);
        QTest::newRow("Cancel puts it back") << int(vbCancel);
    }
    void updateHeldByAnotherWorkstation()
    {
        QFETCH(int, answer);
        const QString older = InstallOlderRelease();
        const QString newer = ServerInstallation::FormatReleaseValue(ParseVersionNumber(ProgramVersionText()));
        const QString backup = m_share + QStringLiteral("IX20261215.MDB");
        auto other = std::make_unique<Connection>();
        other->Open(JetConnection(ShareDatabase()));

        frmServer* screen = OpenFromMainMenu();
        QVERIFY(screen);
        QVERIFY(!TestSession().gDataConnection || !TestSession().gDataConnection->IsOpen());  // the main menu let go of the share
        QVERIFY(Option(screen, 1)->isChecked());
        QCOMPARE(Box(screen, "txtServerDirectory")->text(), m_share.chopped(1));
        QVERIFY(NextButton(screen)->isEnabled());  // the folders of the last installation
        screen->Installation().MoveIntervalMs = 1;

        int asked = 0;
        Administrator admin([&](const MessageRequest& request) -> std::optional<int> {
            if (!IsMoveQuestion(request))
                return std::nullopt;
            ++asked;
            // While the question is up the database is where it was, marked for maintenance.
            if (!QFileInfo::exists(ShareDatabase()) || QFileInfo::exists(backup) || VersionOf(ShareDatabase()) != "0.0")
                return int(vbCancel);
            if (answer == vbNo)
                other.reset();  // the workstation logs off
            return answer;
        });
        if (answer == vbNo) {
            NextButton(screen)->click();
            QCOMPARE(asked, 1);
            QCOMPARE(admin.Count(QStringLiteral("Error  70 during attempt to update database (001)\r\nDatabase may be in use")), 1);
            QVERIFY2(admin.prompts.last().startsWith(QStringLiteral("Server Installation Update is complete!")),
                     qPrintable(admin.prompts.join(u'\n')));
            QCOMPARE(VersionOf(ShareDatabase()), newer);
            QCOMPARE(VersionOf(backup), QStringLiteral("0.0"));
            Settle();
            QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmServer")));
            QVERIFY(MenuTimer()->isActive());
        } else {
            QVERIFY_THROWS_EXCEPTION(ProgramTerminated, screen->RunCommand(RecordForm::Command::Save));
            other.reset();
            QCOMPARE(asked, 1);
            QVERIFY(admin.prompts.last().startsWith(QStringLiteral("Critical Error: ")));
            QVERIFY(admin.prompts.last().endsWith(QStringLiteral("Server Update cancelled by user")));
            QCOMPARE(VersionOf(ShareDatabase()), older);
            QVERIFY(!QFileInfo::exists(backup));
        }
    }

    // Return asks about unsaved changes; kept, the screen stays. Left, the
    // main menu comes back with its status test and its data connection.
    void returnToTheMainMenu()
    {
        SettingsStore::SaveSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"), m_share);
        frmServer* screen = OpenFromMainMenu();
        QVERIFY(screen);
        QVERIFY(!TestSession().gDataConnection || !TestSession().gDataConnection->IsOpen());  // let go of while the screen is open
        QVERIFY(!MenuTimer()->isActive());
        Type(screen, "txtServerDirectory", m_program + QStringLiteral("other"));

        Administrator admin([](const MessageRequest& request) -> std::optional<int> {
            return request.prompt.startsWith(QLatin1String("The changes that you are currently working on"))
                ? std::optional<int>(vbNo)
                : std::nullopt;
        });
        QVERIFY(Click(screen, "return"));
        QCOMPARE(admin.prompts.size(), 1);
        Settle();
        QVERIFY(Screen() && Screen()->isVisible());
        QVERIFY(!MenuTimer()->isActive());

        MessageBoxService::SetAnswerer([](const MessageRequest&) { return int(vbYes); });
        QVERIFY(Click(screen, "return"));
        MessageBoxService::SetAnswerer({});
        Settle();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmServer")));
        QVERIFY(Menu()->isVisible());
        QVERIFY(MenuTimer()->isActive());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }
};

QTEST_MAIN(ServerScreenTest)
#include "tst_server_screen.moc"
