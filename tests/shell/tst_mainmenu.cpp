// The main menu: frames and menus by user type, the administrator's rights
// after each sign-on, the status-test timer, the commands that open other
// screens, the database and server-installation commands, and Exit.
#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "state/FormState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "shell/MainMenu.h"
#include "forms/template/RecordForm.h"
#include "startup/frmLogoff.h"
#include "state/DataAccessState.h"
#include "startup/StartupSequence.h"
#include "app/ScreenList.h"
#include "databases/StartupSeams.h"
#include "startup/TestDatabaseStatus.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using platform::ScreenRegistry;

namespace {

// A login screen that signs in a user of the type given and returns at once.
int g_nextUserType = 9;
// A sign-on reads g_nextUserType only when the dialog comes up, so a test sets that variable
// before it calls LoginAndSetAccess. The type goes into gUserAccess[0], the slot from which the
// menu's rights are checked throughout these tests.
class FakeLogin : public QDialog {
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // The zero timer puts accept() off until the event loop turns again. Accepting inside
        // showEvent would close the dialog while it is still being shown, and a dialog run with
        // exec() would not yet have a loop to end. With this as the context object, the call
        // lapses if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            TestSession().gUserID = 1;
            TestSession().gUserAccess[0] = g_nextUserType;
            accept();
        });
    }
};

// Counts the moments the provider's and the administrator's frames are in
// sight together: a window on a display grows at once to hold both, and
// keeps that width.
class BothFramesWatch : public QObject {
public:
    // Both frames are watched because the overlap begins with whichever of them is shown second.
    // The watcher must exist before the window is first shown, or it would miss the first Show
    // events.
    BothFramesWatch(QWidget* provider, QWidget* administration) : m_frames{provider, administration}
    {
        for (QWidget* frame : m_frames)
            frame->installEventFilter(this);
    }
    int together = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The count goes up when a frame gets its Show event while neither frame is hidden. A
        // child of a hidden window gets that event only once the window is shown, so switching
        // frames behind a hidden menu counts only if both are still unhidden when it appears.
        if (event->type() == QEvent::Show && !m_frames[0]->isHidden() && !m_frames[1]->isHidden())
            ++together;
        // Returning false passes the event on, so the frame still handles its own showing.
        return false;
    }

private:
    // Not owned: the frames belong to the menu, and Qt drops the event filter by itself when the
    // watcher goes out of scope.
    QWidget* m_frames[2];
};

// A screen that other subsystems provide later, standing in for the test.
QWidget* Stand_in() { return new QWidget; }

// Runs WORK from inside an event loop, as the program runs its commands.
void RunInEventLoop(const std::function<void()>& work)
{
    // The loop level matters for deleteLater(): Qt ties a deferred deletion to the loop level at
    // which it was asked for. Work run here therefore meets the same deletion timing as a command
    // started from the running program. quit() comes after work() has returned, so exec() hands
    // back control with the work complete, and the two references captured stay valid until then.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        work();
        loop.quit();
    });
    loop.exec();
}

} // namespace

// Nearly all the state under test is global, so init() builds a new folder, databases and settings
// for every test and data row, and cleanup() takes them down. g_nextUserType is not reset there;
// the tests that change it set it back to 9 at their end.
class TestMainMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Lives from init() to cleanup(). Tests read Prompts() to check which boxes appeared, and an
    // empty Shown() proves that a command ran without any box.
    std::unique_ptr<ScriptedMessages> m_messages;

    // The pointer is not owned by the test: the window ends with ScreenRegistry::Unload or with
    // UnloadAll in cleanup(). After an Unload the next call makes a new menu, which the label
    // tests rely on.
    MainMenu* Menu() { return qobject_cast<MainMenu*>(ScreenRegistry::Load(QStringLiteral("MainMenu"))); }
    // Uses isHidden() and not isVisible(), because many tests never show the menu window and a
    // child of an unshown window is never visible. isHidden() tells only whether the frame itself
    // was hidden. A name that is not found also gives false.
    static bool Shown(QWidget* window, const char* name)
    {
        auto* child = window->findChild<QWidget*>(QString::fromLatin1(name));
        return child && !child->isHidden();
    }

private slots:
    void initTestCase()
    {
        platform::SetPauseScale(0);
        RegisterScreens(TestSession());
    }

    // The order counts: the folder must exist before the paths and the settings root point into
    // it, and both database files must be built before OpenControlDatabase looks for them. The
    // network folder, the changed-data flag and the user's rights are cleared after the opening,
    // so nothing it leaves in them reaches the test.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        gIniSettings = IniSettings();
        gUseINIFile = false;
        TestSession().gDataConnect.clear();
        gProviderIndex = -1;
        gDatabaseFolder.clear();
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        platform::SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        m_messages = std::make_unique<ScriptedMessages>();
        // Zero means success. This one call also has to open the data database, which the next
        // check confirms through the session's connection.
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        gNetworkFolder.clear();
        gDataChanged = false;
        TestSession().gUserAccess = {0, 0};
        gTestDatabaseStatus = nullptr;
        gShowDatabaseDialog = nullptr;
        // Replaces whatever RegisterScreens put under this name, so a sign-on in a test ends
        // without anyone typing.
        ScreenRegistry::Register(QStringLiteral("frmLogin"), [] { return static_cast<QWidget*>(new FakeLogin); });
    }

    // Runs even after a test that stopped at a failed check. The screens go first, while the
    // databases they may use are still open. The status test, the dialog and the end-of-program
    // handler are then put back, because the lambdas tests store there refer to local variables
    // that no longer exist.
    void cleanup()
    {
        ScreenRegistry::UnloadAll();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        m_messages.reset();
        gTestDatabaseStatus = nullptr;
        gShowDatabaseDialog = nullptr;
        gEndProgram = DefaultEndProgram;
        // No event loop runs between two tests, so windows waiting for a deferred deletion are
        // deleted here and cannot live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* name : {"frmUsers", "frmIntake", "frmReports", "frmServer"})
            ScreenRegistry::Register(QString::fromLatin1(name), nullptr);
    }

    // The provider's frame goes with type 1 and the administrator's with type 9; types 2, 3, 7 and
    // 8 have neither. Cases is visible for 1, 2, 8 and 9 but not for 3 and 7. Tools is visible
    // only to type 9, and only while there is no client.
    void framesAndMenusByUserType_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("withClient");
        QTest::addColumn<bool>("provider");
        QTest::addColumn<bool>("administration");
        QTest::addColumn<bool>("cases");
        QTest::addColumn<bool>("adminMenu");
        QTest::addColumn<bool>("tools");
        QTest::newRow("provider 1") << 1 << false << true << false << true << false << false;
        QTest::newRow("type 3") << 3 << false << false << false << false << false << false;
        QTest::newRow("type 7") << 7 << false << false << false << false << false << false;
        QTest::newRow("administrator, no client yet") << 9 << false << false << true << true << true << true;
        QTest::newRow("administrator with a client") << 9 << true << false << true << true << true << false;
        QTest::newRow("type 2") << 2 << false << false << false << true << false << false;
        QTest::newRow("type 8 with a client") << 8 << true << false << false << true << false << false;
    }
    void framesAndMenusByUserType()
    {
        QFETCH(int, userType);
        QFETCH(bool, withClient);
        // One row in the Intake table is what makes a client exist. For type 9 it turns the
        // expected Tools value from true to false; for type 8 Tools is hidden anyway.
        if (withClient)
            TestSession().gDataConnection->Execute(QStringLiteral("INSERT INTO Intake (SocSecNo) VALUES (?)"), {QStringLiteral("123456789")});
        MainMenu* menu = Menu();
        QVERIFY(menu);
        // A previous user of another kind must leave nothing behind.
        TestSession().gUserAccess[0] = userType == 9 ? 1 : 9;
        // The first activation sets up the other kind of user and the second the one under test.
        // For type 3, for example, the menu is first laid out for type 9, so the administrator's
        // frame has been shown and must be hidden again; the type 9 rows start from type 1.
        menu->Form_Activate();
        TestSession().gUserAccess[0] = userType;
        menu->Form_Activate();

        QTEST(Shown(menu, "fraProvider"), "provider");
        QTEST(Shown(menu, "fraAdministration"), "administration");
        QVERIFY(Shown(menu, "Frame2"));
        QTEST(MenuItem(menu, QStringLiteral("mnuCases"))->isVisible(), "cases");
        // The Admin menu stays in sight for every type and is only greyed out, while Cases and
        // Tools are hidden altogether. That is why this item is tested twice, once for visibility
        // and once for being enabled.
        QVERIFY(MenuItem(menu, QStringLiteral("mnuAdmin"))->isVisible());
        QTEST(MenuItem(menu, QStringLiteral("mnuAdmin"))->isEnabled(), "adminMenu");
        QTEST(MenuItem(menu, QStringLiteral("mnuTools"))->isVisible(), "tools");
        QCOMPARE(MessageTitle(menu), QStringLiteral("Main Menu"));  // the title of its boxes
        QCOMPARE(gDefaultStatusText, QStringLiteral("Please press a command button or select an function from the menu bar"));
        QCOMPARE(StatusPanelText(menu, 1), gDefaultStatusText);
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // The order 9, 1, 9, 3 makes the rights go and come back, so a right that is only ever given,
    // or only ever taken, is caught. The buttons, menus and administrator's frame must be right
    // straight after LoginAndSetAccess; the provider's frame and Cases are checked only after the
    // next Form_Activate().
    void administratorRightsFollowEachSignOn()
    {
        MainMenu* menu = Menu();
        auto* server = menu->findChild<QToolButton*>(QStringLiteral("cmdServer"));
        QVERIFY(server);
        for (int type : {9, 1, 9, 3}) {
            g_nextUserType = type;
            LoginAndSetAccess(TestSession());
            const bool administrator = type == 9;
            QCOMPARE(TestSession().gUserAccess[0], type);
            QCOMPARE(server->isEnabled(), administrator);
            QCOMPARE(MenuItem(menu, QStringLiteral("mnuDatabase"))->isEnabled(), administrator);
            QCOMPARE(MenuItem(menu, QStringLiteral("mnuAdmin"))->isEnabled(), administrator);
            QCOMPARE(Shown(menu, "fraAdministration"), administrator);
            menu->Form_Activate();
            QCOMPARE(Shown(menu, "fraProvider"), type == 1);
            // This holds for the types in this list, 1, 3 and 9. Adding type 7 to the loop would
            // break it, as Cases is hidden for that type too.
            QCOMPARE(MenuItem(menu, QStringLiteral("mnuCases"))->isVisible(), type != 3);
        }
        g_nextUserType = 9;
    }

    // The window keeps its size whoever signs on after whom: the frames of
    // every user type fit the window as it opened, and a long database
    // location is cut at the edge (read whole in its tip), never widening it.
    void windowKeepsItsSizeAcrossSignOns()
    {
        // The window opens for a provider, so the size taken as the reference is measured with the
        // provider's frame up. The administrator's frame then has to fit into it.
        g_nextUserType = 1;
        LoginAndSetAccess(TestSession());
        MainMenu* menu = Menu();
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->Form_Activate();
        // Layout requests are posted events. Without this pass the size could be read before the
        // layout has settled, and later comparisons would be made against a passing value.
        QCoreApplication::processEvents();
        const QSize opened = menu->size();
        for (int type : {9, 1, 3, 9, 7, 9}) {
            g_nextUserType = type;
            LoginAndSetAccess(TestSession());
            menu->Form_Activate();
            QCoreApplication::processEvents();  // the layout's pending requests
            QCOMPARE(Shown(menu, "fraAdministration"), type == 9);
            QCOMPARE(menu->size(), opened);
            // Every button of the frames shown is whole inside the window.
            for (QToolButton* button : menu->findChildren<QToolButton*>())
                if (button->isVisible())
                    QVERIFY2(menu->rect().contains(QRect(button->mapTo(menu, QPoint(0, 0)), button->size())),
                             qPrintable(button->objectName()));
        }
        // Far longer than the label has room for. A label that asked for its full text width would
        // push the window wider, which the size check below would catch.
        const QString location = QStringLiteral("//REGIONAL-FILESERVER-NORTHEAST/VOCATIONAL-REHABILITATION-SERVICES/"
                                                "CLIENT-INTAKE-AND-CASE-MANAGEMENT/SHARED-DATABASES/INTAKEDB.MDB");
        SetDatabaseLabel(1, location);
        QCoreApplication::processEvents();
        QCOMPARE(menu->size(), opened);
        QCOMPARE(menu->findChild<QLabel*>(QStringLiteral("lblDatabase_1"))->toolTip(), location);
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty())
            menu->grab().save(shot + QStringLiteral("/MainMenu-administrator-long-location.png"));
        g_nextUserType = 9;
    }

    // A provider signs on, opens DR Counselors and returns: the window has the
    // one size it opened with, then and at every later sign-on, and the two
    // frames of the user types are never in sight together.
    void windowKeepsItsSizeAfterAScreen()
    {
        g_nextUserType = 1;
        LoginAndSetAccess(TestSession());
        MainMenu* menu = Menu();
        // Installed before show(), so the window's first appearance is watched along with the
        // return from the other screen and the four later sign-ons.
        BothFramesWatch watch(menu->findChild<QWidget*>(QStringLiteral("fraProvider")),
                              menu->findChild<QWidget*>(QStringLiteral("fraAdministration")));
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->Form_Activate();
        QCoreApplication::processEvents();
        const QSize opened = menu->size();
        menu->findChild<QToolButton*>(QStringLiteral("cmdDRCounselors_1"))->click();
        // A QPointer, because the screen may be deleted once Return closes it. The prompts are
        // printed on failure, since a box that refused the command is the likeliest explanation.
        const QPointer<RecordForm> counselors = qobject_cast<RecordForm*>(ScreenRegistry::Find(QStringLiteral("frmDRCounselors")));
        QVERIFY2(counselors && counselors->isVisible(), qPrintable(m_messages->Prompts().join(u'|')));
        QVERIFY(!menu->isVisible());
        // Return must bring the menu back by itself: the test does not call show() again.
        counselors->RunCommand(RecordForm::Command::Return);
        QVERIFY(menu->isVisible());
        menu->Form_Activate();
        QCoreApplication::processEvents();
        QCOMPARE(menu->size(), opened);
        for (int type : {9, 1, 9, 1}) {
            g_nextUserType = type;
            LoginAndSetAccess(TestSession());
            menu->Form_Activate();
            QCoreApplication::processEvents();
            QCOMPARE(menu->size(), opened);
        }
        QCOMPARE(watch.together, 0);
        // INTAKE_SCREEN_SHOTS names a folder for pictures of the screens to look at.
        if (const QString shot = qEnvironmentVariable("INTAKE_SCREEN_SHOTS"); !shot.isEmpty())
            menu->grab().save(shot + QStringLiteral("/MainMenu-provider-after-counselors.png"));
        g_nextUserType = 9;
    }

    // The tick handler is called directly, since the interval of 65535 milliseconds is over a
    // minute. The count of tests run goes from 0 with unsaved changes to 2 after two free ticks,
    // and to 3 after the tick that calls itself.
    void timerRunsTheStatusTestOnlyWithoutUnsavedChanges()
    {
        MainMenu* menu = Menu();
        auto* timer = menu->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(!timer->isActive());  // idle until the first activation
        TestSession().gUserAccess[0] = 1;
        menu->Form_Activate();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 65535);

        int tests = 0;
        gTestDatabaseStatus = [&] {
            ++tests;
            return DatabaseStatus::Usable;
        };
        gDataChanged = true;
        menu->Timer1_Timer();
        QCOMPARE(tests, 0);
        gDataChanged = false;
        menu->Timer1_Timer();
        menu->Timer1_Timer();
        QCOMPARE(tests, 2);
        QCOMPARE(timer->interval(), 65535);  // a second activation leaves it running as it was
        menu->Form_Activate();
        QVERIFY(timer->isActive());

        // A tick while the test waits on its warning starts no second test.
        gTestDatabaseStatus = [&] {
            // The inner tick has to return without calling this function again. If it did not, the
            // calls would nest without end; with it the count rises by exactly one, from 2 to 3.
            ++tests;
            menu->Timer1_Timer();
            return DatabaseStatus::Usable;
        };
        menu->Timer1_Timer();
        QCOMPARE(tests, 3);
    }

    void databaseLabelFollowsTheSettings()
    {
        // Set before any menu is loaded, so the text has to be kept outside the window and taken
        // up when the window is made. Index 0 holds the kind of database and index 1 its location.
        SetDatabaseLabel(0, QStringLiteral("Using Local Database"));
        MainMenu* menu = Menu();
        auto* label0 = menu->findChild<QLabel*>(QStringLiteral("lblDatabase_0"));
        auto* label1 = menu->findChild<QLabel*>(QStringLiteral("lblDatabase_1"));
        QVERIFY(label0 && label1);
        QCOMPARE(label0->text(), QStringLiteral("Using Local Database"));
        SetDatabaseLabel(0, QStringLiteral("Using Network Database"));
        SetDatabaseLabel(1, QStringLiteral("//SERVER/SHARE/INTAKEDB.MDB"));
        QCOMPARE(label0->text(), QStringLiteral("Using Network Database"));
        QCOMPARE(label1->text(), QStringLiteral("//SERVER/SHARE/INTAKEDB.MDB"));
        // Once the window is gone the label's texts are still kept for the next one.
        ScreenRegistry::Unload(QStringLiteral("MainMenu"));
        SetDatabaseLabel(1, QStringLiteral("/DATA/INTAKEDB.MDB"));
        QCOMPARE(Menu()->findChild<QLabel*>(QStringLiteral("lblDatabase_1"))->text(), QStringLiteral("/DATA/INTAKEDB.MDB"));
    }

    void changeDatabaseLocationShowsTheDialogThenTests()
    {
        MainMenu* menu = Menu();
        menu->show();
        QStringList steps;
        // Each step notes whether the menu is in sight at that moment. The expected list demands
        // that the menu is hidden while the dialog is up and shown again before the status test
        // runs, which may itself put a warning on the screen.
        gShowDatabaseDialog = [&] { steps << (menu->isVisible() ? QStringLiteral("dialog over menu") : QStringLiteral("dialog")); };
        gTestDatabaseStatus = [&] {
            steps << (menu->isVisible() ? QStringLiteral("test") : QStringLiteral("test, menu hidden"));
            return DatabaseStatus::Usable;
        };
        MenuItem(menu, QStringLiteral("mnuDatabaseOption"), 3)->trigger();
        QCOMPARE(steps, (QStringList{QStringLiteral("dialog"), QStringLiteral("test")}));
        QVERIFY(menu->isVisible());
        QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Local Database"));
    }

    // The log-off that a menu command starts (the shared database is older
    // than the program) unloads the main menu, whose menu still runs the
    // command: the window goes only after the command has returned.
    void logoffFromAMenuCommand_data()
    {
        // Two commands are crossed with three ways of leaving the warning: pressing its button,
        // letting its countdown run out, and closing its window. Each must end in the same
        // log-off.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ending");
        QTest::newRow("Check for updates, LOGOFF") << "mnuUpdateCheck" << "click";
        QTest::newRow("Check for updates, countdown runs out") << "mnuUpdateCheck" << "ticks";
        QTest::newRow("Change Database Location cancelled, LOGOFF") << "mnuDatabaseOption_3" << "click";
        QTest::newRow("Change Database Location cancelled, close box") << "mnuDatabaseOption_3" << "close";
    }
    void logoffFromAMenuCommand()
    {
        QFETCH(QString, item);
        QFETCH(QString, ending);
        // A version of 0.0 makes the database older than the program, which is what brings up the
        // log-off warning. init() leaves no status test in place, so the next line installs one.
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE INIFile SET Version = ?"), {QStringLiteral("0.0")});
        InstallDatabaseStatusTest(TestSession());
        QList<int> endCodes;
        // Records the exit code and returns, so control comes back through the command that
        // started the log-off. The posted event gives DoEvents() something to deliver; if the menu
        // could be deleted by events run at this point, the command would return into a destroyed
        // object.
        gEndProgram = [&](int code) {
            endCodes << code;
            // A message box on the way out runs the events that are due.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            platform::DoEvents();
        };
        int dialogs = 0;
        gShowDatabaseDialog = [&] { ++dialogs; };  // the location dialog, left with CANCEL
        TestSession().gUserAccess = {9, 0};
        MainMenu* menu = Menu();
        // No sign-on takes place here, so the rights are given by hand. A disabled action ignores
        // trigger(), and the command would never start.
        SetAdministratorAccess(menu, UserType::Administrator);
        menu->show();
        QAction* command = item == QLatin1String("mnuUpdateCheck") ? MenuItem(menu, item)
                                                                   : MenuItem(menu, QStringLiteral("mnuDatabaseOption"), 3);
        QVERIFY(command);
        QPointer<MainMenu> window(menu);
        // The menu that holds the action is watched as well as the window, because both are still
        // in use while the action sends its signal.
        QPointer<QMenu> holder(qobject_cast<QMenu*>(command->parent()));
        QVERIFY(holder);
        // Connected after the main menu's own handler: runs once that one has returned.
        bool aliveAfterCommand = false;
        // Qt calls slots in the order they were connected, so this one sees the state just after
        // the menu's handler has returned.
        connect(command, &QAction::triggered, this, [&] { aliveAfterCommand = window && holder; });

        QTimer answer;
        // The warning keeps control inside the command, so the test cannot answer it in a straight
        // line. A timer of interval zero fires on each pass of whatever loop is running and looks
        // for the warning until it is visible.
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* warning = qobject_cast<frmLogoff*>(w);
                if (!warning || !warning->isVisible())
                    continue;
                // Stopped before the answer is given, so a pass of the event loop during the
                // log-off cannot answer a second time.
                answer.stop();
                if (ending == QLatin1String("ticks")) {
                    // Thirty direct ticks run the countdown out without waiting for the real
                    // timer.
                    for (int tick = 0; tick < 30; ++tick)
                        warning->Timer1_Timer();
                } else if (ending == QLatin1String("click")) {
                    QTest::mouseClick(warning->findChild<QPushButton*>(QStringLiteral("cmdLogoff")), Qt::LeftButton);
                } else {
                    warning->close();
                }
                return;
            }
        });
        answer.start();
        RunInEventLoop([&] { command->trigger(); });

        QVERIFY(aliveAfterCommand);
        // One entry only: the program must be ended once, with code 0, even though the status test
        // and the warning both lie on the way out.
        QCOMPARE(endCodes, QList<int>{0});
        QCOMPARE(dialogs, item == QLatin1String("mnuUpdateCheck") ? 0 : 1);
        QVERIFY(!IsFormLoaded(QStringLiteral("MainMenu")));
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!gControlDB);
        // The registry has already let go of the menu, yet the object still exists, hidden and
        // waiting for its deferred deletion. The next lines carry that out and confirm it.
        QVERIFY(window && !window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());  // deleted, not left behind
    }

    // A main menu unloaded inside a command and loaded again: the old one,
    // deleted after the new one is up, leaves the new one's label linked.
    void reloadedMainMenuKeepsTheDatabaseLabel()
    {
        QPointer<MainMenu> first(Menu());
        MainMenu* second = nullptr;
        RunInEventLoop([&] {
            // Unload inside a running loop leaves the old menu waiting to be deleted, so for a
            // while two menus exist. The new one links its labels first and the old one's
            // destructor runs after that, at the sendPostedEvents below. The old menu must not
            // clear a link that now belongs to the new one.
            ScreenRegistry::Unload(QStringLiteral("MainMenu"));
            second = Menu();
        });
        QVERIFY(second && second != first);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        SetDatabaseLabel(1, QStringLiteral("/SRV/INTAKEDB.MDB"));
        QCOMPARE(second->findChild<QLabel*>(QStringLiteral("lblDatabase_1"))->text(), QStringLiteral("/SRV/INTAKEDB.MDB"));
    }

    void screensNotYetAvailableSaySo_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* slot : {"cmdIntake_Click", "cmdSetup_Click", "cmdServer_Click",
                                 "mnuImport_Click"})
            QTest::newRow(slot) << QString::fromLatin1(slot);
    }
    void screensNotYetAvailableSaySo()
    {
        QFETCH(QString, command);
        MainMenu* menu = Menu();
        // The slot is called by its name from the data row. invokeMethod returns false if there is
        // no such slot, so a renamed handler fails here and does not pass unnoticed.
        QVERIFY(QMetaObject::invokeMethod(menu, command.toLatin1().constData()));
        QCOMPARE(m_messages->Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
        // The server installation can close the data database while it works, so a refused command
        // must also be shown to leave the connection open.
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    void commandsShowTheirScreens()
    {
        // Plain widgets are enough here: the test asks only whether each command loads and shows
        // the screen registered under its name.
        ScreenRegistry::Register(QStringLiteral("frmUsers"), Stand_in);
        ScreenRegistry::Register(QStringLiteral("frmIntake"), Stand_in);
        ScreenRegistry::Register(QStringLiteral("frmReports"), Stand_in);
        ScreenRegistry::Register(QStringLiteral("frmStateAuthorization"), Stand_in);
        MainMenu* menu = Menu();
        menu->findChild<QToolButton*>(QStringLiteral("cmdUsers"))->click();
        QVERIFY(ScreenRegistry::Find(QStringLiteral("frmUsers"))->isVisible());
        QVERIFY(QMetaObject::invokeMethod(menu, "cmdStateAuthorization_Click"));
        QVERIFY(ScreenRegistry::Find(QStringLiteral("frmStateAuthorization"))->isVisible());
        // The client intake form never opens beside a report menu that is still loaded.
        ScreenRegistry::Load(QStringLiteral("frmReports"));
        MenuItem(menu, QStringLiteral("mnuIntake"))->trigger();
        QVERIFY(!IsFormLoaded(QStringLiteral("frmReports")));
        QVERIFY(ScreenRegistry::Find(QStringLiteral("frmIntake"))->isVisible());
        QVERIFY(m_messages->Shown().isEmpty());
    }

    // The option is the number of the radio button that must be chosen when the question appears:
    // 0 for a new installation, 1 for an existing database. The connection is closed during the
    // question only where a network database is named. Version 3.9.0 is the older one, though as
    // plain text it would sort after 3.10.0.
    void serverInstallation_data()
    {
        QTest::addColumn<QString>("networkFolder");
        QTest::addColumn<QString>("storedFolder");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("connectionClosedWhileAsking");
        // Where the data database lies apart from the program folder (a
        // folder of this test's), and the version it holds.
        QTest::addColumn<QString>("databaseFolder");
        QTest::addColumn<QString>("databaseVersion");
        QTest::newRow("new installation")
            << QString() << QString() << QStringLiteral("This appears to be a new installation") << 0 << false << QString()
            << QStringLiteral("3.10.0");
        QTest::newRow("folder from the user's settings")
            << QString() << QStringLiteral("/srv/intake") << QStringLiteral("The Network Database located at '/srv/intake'") << 1
            << true << QString() << QStringLiteral("3.10.0");
        QTest::newRow("shared folder")
            << QStringLiteral("//server/intake") << QString() << QStringLiteral("The Network Database located at '//server/intake'")
            << 1 << true << QString() << QStringLiteral("3.10.0");
        // The administrator on the file server itself: the shared database
        // on a disk of this computer, named by no setting after a restart.
        QTest::newRow("shared database on the file server's own disk")
            << QString() << QString() << QStringLiteral("The Network Database located at 'FOLDER'") << 1 << true
            << QStringLiteral("srv/Intake Share/") << QStringLiteral("3.9.0");
        // The start-up said the update is chosen for an older shared database.
        QTest::newRow("older database in the program folder")
            << QString() << QString() << QStringLiteral("will be updated in this process") << 1 << false << QString()
            << QStringLiteral("3.9.0");
    }
    void serverInstallation()
    {
        QFETCH(QString, networkFolder);
        QFETCH(QString, storedFolder);
        QFETCH(QString, expectedText);
        QFETCH(int, option);
        QFETCH(bool, connectionClosedWhileAsking);
        QFETCH(QString, databaseFolder);
        QFETCH(QString, databaseVersion);
        if (!databaseFolder.isEmpty()) {
            const QString folder = m_folder->Path() + databaseFolder;
            // The connection is closed before the file is moved and opened again from the new
            // path, so that no open connection still refers to the old place.
            rtnCloseDatabase(TestSession());
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::rename(m_folder->Path() + QStringLiteral("IntakeDB.mdb"), folder + QStringLiteral("IntakeDB.mdb")));
            TestSession().gDataConnect = JetConnection(folder + QStringLiteral("IntakeDB.mdb"));
            QCOMPARE(rtnOpenDatabase(TestSession()), 0L);
            SaveINIValues(TestSession());
            QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Network Database"));
            // After a restart: no network folder yet, and none in the settings.
            const auto restart = [] {
                gNetworkFolder.clear();
                platform::SettingsStore::SaveSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"), QString());
            };
            restart();
            SaveINIValues(TestSession());
            QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Network Database"));
            restart();
            // The test's folder is known only at run time, so the data row carries a placeholder.
            // The path put in keeps its closing slash, and the prompt must show it the same way.
            expectedText.replace(QStringLiteral("FOLDER"), folder);
        }
        gDatabaseVersion = databaseVersion;
        ScreenRegistry::Register(QStringLiteral("frmServer"), [] {
            auto* window = new QWidget;
            for (int i = 0; i < 2; ++i)
                (new QRadioButton(window))->setObjectName(QStringLiteral("optType_%1").arg(i));
            return window;
        });
        gNetworkFolder = networkFolder;
        if (!storedFolder.isEmpty())
            platform::SettingsStore::SaveSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"), storedFolder);
        TestSession().gUserAccess[0] = 9;
        MainMenu* menu = Menu();
        // Activation starts the timer. Without it, finding the timer stopped during the question
        // would prove nothing.
        menu->Form_Activate();
        auto* timer = menu->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QString asked;
        bool closedWhileAsking = false;
        bool timerStoppedWhileAsking = false;
        bool optionWhileAsking = false;
        // Runs while the question is on the screen, the only moment at which the closed
        // connection, the stopped timer and the chosen option can be seen together. It notes them
        // and answers No, so the installation is called off. It is removed right after the command
        // because it refers to local variables.
        platform::MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            asked = request.prompt;
            closedWhileAsking = !TestSession().gDataConnection;
            timerStoppedWhileAsking = !timer->isActive();
            if (QWidget* server = ScreenRegistry::Find(QStringLiteral("frmServer")))
                optionWhileAsking = server->findChild<QRadioButton*>(QStringLiteral("optType_%1").arg(option))->isChecked();
            return int(vbNo);
        });
        menu->cmdServer_Click();
        platform::MessageBoxService::SetAnswerer(nullptr);
        QVERIFY(asked.startsWith(QStringLiteral("NOTE:  Before updating the server installation")));
        QVERIFY2(asked.contains(expectedText), qPrintable(asked));
        QVERIFY(asked.endsWith(QStringLiteral("Do you wish to continue with the Server Installation process.")));
        QCOMPARE(closedWhileAsking, connectionClosedWhileAsking);
        QVERIFY(timerStoppedWhileAsking);
        QVERIFY(optionWhileAsking);
        // No: the screen is gone, the data database is open again, the main
        // menu is shown and its status test runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmServer")));
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QVERIFY(menu->isVisible());
        QVERIFY(timer->isActive());
    }

    // Rights are checked where the command runs: only an administrator reaches the installation.
    void serverInstallationForAdministratorsOnly()
    {
        bool made = false;
        // The factory notes that it was called, which shows that the refusal comes before the
        // screen is even created. It refers to a local variable, and cleanup() takes it out of the
        // registry.
        ScreenRegistry::Register(QStringLiteral("frmServer"), [&made] {
            made = true;
            return new QWidget;
        });
        TestSession().gUserAccess[0] = 1;
        MainMenu* menu = Menu();
        menu->cmdServer_Click();
        QCOMPARE(m_messages->Prompts(), QStringList{QStringLiteral("This menu selection is not currently available")});
        QVERIFY(!made);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
    }

    // The menu command and the window's close box must lead to the same end, so both rows run the
    // same checks.
    void exitClosesEverything_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("close box") << true;
    }
    void exitClosesEverything()
    {
        QFETCH(bool, closeBox);
        ScreenRegistry::Register(QStringLiteral("frmUsers"), Stand_in);
        // A second screen is open besides the menu, so the checks show that leaving the program
        // unloads other screens too.
        ScreenRegistry::Show(QStringLiteral("frmUsers"));
        MainMenu* menu = Menu();
        menu->show();
        QVERIFY(gControlDB && TestSession().gDataConnection);
        // With the default end-of-program handler in place, leaving the program arrives here as a
        // ProgramTerminated exception. The flag is needed because a call that simply returned
        // would otherwise pass the try block unnoticed.
        bool ended = false;
        try {
            if (closeBox) {
                QCloseEvent close;
                // sendEvent delivers the event at once, within this call, so the exception can
                // reach the catch below. A posted event would be handled later, outside the try
                // block.
                QCoreApplication::sendEvent(menu, &close);
            } else {
                menu->mnuExit_Click();
            }
        } catch (const ProgramTerminated& end) {
            ended = true;
            QCOMPARE(end.ExitCode(), 0);
        }
        QVERIFY(ended);
        QVERIFY(!gControlDB);
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!IsFormLoaded(QStringLiteral("MainMenu")));
        QVERIFY(!IsFormLoaded(QStringLiteral("frmUsers")));
        QVERIFY(m_messages->Shown().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
