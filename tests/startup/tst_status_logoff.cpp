// The status test of the shared database and the log-off warning it shows.
#include "services/ErrorReport.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/system/Pause.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "startup/frmLogoff.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "startup/TestDatabaseStatus.h"
#include "databases/DataDatabase.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace platform;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so an enum used as a
// data column, as VersionAction and LogoffResult are below, must be declared here at global scope.
Q_DECLARE_METATYPE(VersionAction)
Q_DECLARE_METATYPE(DatabaseStatus)
Q_DECLARE_METATYPE(LogoffResult)

namespace {

const QString kMaintenanceText = QStringLiteral("Maintenance is currently being performed on the Network Database.");

// Built from the running program's own numbers, so 3, 10 and 2 give "3.10.2". Rows that need a
// shared database of the same release use it and stay right when the program's version moves on.
QString ProgramVersionString()
{
    const VersionParts p = ProgramVersion();
    return QStringLiteral("%1.%2.%3").arg(p.major).arg(p.minor).arg(p.revision);
}

} // namespace

// The tests share process-wide state: TestSession(), gControlDB, gProgramFolder, gDatabaseType,
// the hooks gEndProgram and gShowDatabaseDialog, and ScreenRegistry. init() runs before each test
// and each data row and sets hooks and counters, a test that needs databases calls Prepare()
// itself, and cleanup() closes whatever is left. A test that changes another global must have it
// reset in one of these.
class TestStatusLogoff : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Polls for the warning. It is a member rather than a local so that cleanup() can stop it when
    // a test ends without the warning ever appearing.
    std::unique_ptr<QTimer> m_poll;
    // Exit codes handed to gEndProgram, in order. An empty list means that the program was not
    // asked to end, and {0} that it was asked exactly once, with code 0.
    QList<int> m_endCodes;
    int m_dialogShown = 0;

    // A program folder with the control database and the shared data database,
    // connected as a Jet file database.
    void Prepare(const QString& dataStatements = {})
    {
        // The folder has to exist before anything below, since the settings root and both database
        // files are placed inside it.
        m_folder = std::make_unique<TestFolder>();
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        gAppTitle = QStringLiteral("Client Intake");
        gVersionText = ProgramVersionText();
        SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        // Without statements of its own a test gets the standard data.sql. unreadableSettingsRow()
        // passes its own text to get a damaged or missing INIFile table.
        const QString data = dataStatements.isEmpty()
            ? m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"))
            : m_folder->BuildFromText(QStringLiteral("IntakeDB.mdb"), dataStatements);
        TestSession().gDataConnect = JetConnection(data);
        // unreadableSettingsRow() overwrites this type after Prepare() returns. The connection
        // opened below stays the Jet one in that case too.
        gDatabaseType = 2;
        TestSession().gDataConnection = std::make_unique<Connection>();
        TestSession().gDataConnection->Open(TestSession().gDataConnect);
    }

    // Call it after Prepare(), because it needs the open data connection. The UPDATE has no WHERE
    // clause, so every row of INIFile gets the version.
    void SetSharedVersion(const QString& version)
    {
        TestSession().gDataConnection->Execute(QStringLiteral("UPDATE INIFile SET Version = ?"), {version});
    }

    // Acts on the log-off warning once its modal show is running.
    void WhenWarningShows(std::function<void(frmLogoff&)> act)
    {
        // Arm this before the call that shows the warning. That call returns only when the warning
        // has ended, so nothing written after it could act on the warning; the timer fires from
        // inside the warning's own event loop instead.
        m_poll = std::make_unique<QTimer>();
        m_poll->setInterval(0);
        connect(m_poll.get(), &QTimer::timeout, this, [this, act] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* warning = qobject_cast<frmLogoff*>(w);
                // Screens loaded through ScreenRegistry can be top-level widgets as well, so the
                // type is checked. A warning that is built but not yet shown is passed over until
                // a later poll.
                if (warning && warning->isVisible()) {
                    // Stopped before acting, because act() may process events itself. A timer
                    // still running could then find the same warning and enter act() a second
                    // time.
                    m_poll->stop();
                    act(*warning);
                    return;
                }
            }
        });
        m_poll->start();
    }

private slots:
    void init()
    {
        SetPauseScale(0);
        m_endCodes.clear();
        m_dialogShown = 0;
        // The replacement only records the code and returns, so the test process survives and the
        // calling code runs on to its return value. cleanup() puts DefaultEndProgram back.
        gEndProgram = [this](int code) { m_endCodes << code; };
        gShowDatabaseDialog = [this] { ++m_dialogShown; };
        // The first number is the user type. The data rows below use 9 for an administrator, so a
        // test starts as an ordinary user unless it sets something else.
        TestSession().gUserAccess = {1, 0};
        // dataLayerCheck() changes IsServerProduct and MDACVersion. A fresh object keeps its
        // requirement from reaching the tests after it.
        gIniSettings = IniSettings();
    }
    // Also runs after a failed check, which leaves the test function early, so it has to cope with
    // screens and databases in whatever state they were left.
    void cleanup()
    {
        m_poll.reset();
        ScreenRegistry::UnloadAll();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        gEndProgram = DefaultEndProgram;
        gShowDatabaseDialog = nullptr;
        // Released only after the databases are closed, because their files lie in this folder.
        m_folder.reset();
        SettingsStore::SetRoot(QString());
    }

    // Major and minor number decide first, and the revision counts only when both are equal. An
    // older major or minor means maintenance, a newer one a new installation, and a newer revision
    // alone an executable update.
    void versionComparison_data()
    {
        QTest::addColumn<QString>("shared");
        QTest::addColumn<VersionAction>("action");
        // The program is 3.10 revision 2.
        QTest::newRow("upgrade under way") << "0.0" << VersionAction::Maintenance;
        // The parts compare as numbers: 9 is below 10, although "9" sorts after "10" as text. The
        // higher revision, 5 against 2, does not make up for the older minor.
        QTest::newRow("older minor") << "3.9.5" << VersionAction::Maintenance;
        QTest::newRow("empty counts 0.0.0") << "" << VersionAction::Maintenance;
        // Revision 0 is below the program's 2, yet no action follows. A program that is ahead by a
        // revision only may go on using the shared database.
        QTest::newRow("older revision ignored") << "3.10.0" << VersionAction::None;
        QTest::newRow("same") << "3.10.2" << VersionAction::None;
        QTest::newRow("newer revision") << "3.10.7" << VersionAction::ExecutableUpdate;
        QTest::newRow("newer minor") << "3.11" << VersionAction::NewInstallation;
        QTest::newRow("newer major") << "4.0" << VersionAction::NewInstallation;
        // Missing parts count as 0, so "4" is read as 4.0.0 and is newer by its major number.
        QTest::newRow("single number") << "4" << VersionAction::NewInstallation;
        // The text after the digits is dropped: "2 beta" counts as 2, which makes the versions
        // equal.
        QTest::newRow("trailing text") << "3.10.2 beta" << VersionAction::None;
        // The "x" counts as 0, giving 3.0.9. Minor 0 is below 10, so the revision 9 no longer
        // matters.
        QTest::newRow("non-numeric minor counts 0") << "3.x.9" << VersionAction::Maintenance;
    }
    void versionComparison()
    {
        QFETCH(QString, shared);
        QFETCH(VersionAction, action);
        // The program's version is fixed at 3.10.2 here instead of taken from ProgramVersion(), so
        // the rows keep their meaning in every release.
        QCOMPARE(CompareDatabaseVersion(shared, VersionParts{3, 10, 2}), action);
    }

    void splitVersion()
    {
        const VersionParts four = SplitVersion(QStringLiteral("4"));
        // The extra parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators between the macro's arguments.
        QCOMPARE((QList<int>{four.major, four.minor, four.revision}), (QList<int>{4, 0, 0}));
        // Leading zeros are allowed and the number stays decimal, so "0007" gives 7.
        const VersionParts full = SplitVersion(QStringLiteral("3.10.0007"));
        QCOMPARE((QList<int>{full.major, full.minor, full.revision}), (QList<int>{3, 10, 7}));
    }

    // The whole test against the shared row: the warning, how it ends, and
    // what follows (the update, the end of the program).
    void statusTest_data()
    {
        // TestDatabaseStatus() compares with the real program version, so the shared versions are
        // derived from it. For a program 3.10.2 the new installation row holds "3.11" and the
        // newer executable row "3.10.7".
        const VersionParts p = ProgramVersion();
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("ending");  // how the warning is left
        QTest::addColumn<QString>("warningText");
        QTest::addColumn<QString>("updateMessage");
        // An empty ending means that no warning is expected. The test body uses it to choose the
        // short set of checks.
        QTest::newRow("same release") << ProgramVersionString() << QString() << QString() << QString();
        QTest::newRow("maintenance, countdown runs out")
            << "0.0" << "ticks" << kMaintenanceText << QString();
        QTest::newRow("maintenance, close box") << "0.0" << "close" << kMaintenanceText << QString();
        QTest::newRow("new installation, LOGOFF")
            << QStringLiteral("%1.%2").arg(p.major).arg(p.minor + 1) << "click"
            << QStringLiteral("A new version (V%1.%2)  of the Client Intake has been released.").arg(p.major).arg(p.minor + 1)
            << "Unable to locate the Setup Installation file";
        QTest::newRow("newer executable, countdown runs out")
            << QStringLiteral("%1.%2.%3").arg(p.major).arg(p.minor).arg(p.revision + 5) << "ticks"
            << QStringLiteral("This program version is V") + ProgramVersionText() + u'.'
            << "Unable to locate the Setup Installation file";
    }
    void statusTest()
    {
        QFETCH(QString, shared);
        QFETCH(QString, ending);
        QFETCH(QString, warningText);
        QFETCH(QString, updateMessage);
        Prepare();
        SetSharedVersion(shared);
        ScriptedMessages messages;
        // A plain widget stands for any open screen of the program. Whether it is still loaded
        // afterwards shows if the log-off closed the windows.
        ScreenRegistry::Register(QStringLiteral("frmSomeForm"), [] { return new QWidget; });
        ScreenRegistry::Load(QStringLiteral("frmSomeForm"));

        QString shownText;
        // These three start at the opposite of what is expected, so the checks further down fail
        // if the warning never appears and the lambda never runs.
        bool controlOpenWhileCounting = true;
        bool dataOpenWhileCounting = false;
        DatabaseStatus nested = DatabaseStatus::LoggedOff;
        WhenWarningShows([&](frmLogoff& warning) {
            shownText = warning.findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            controlOpenWhileCounting = gControlDB != nullptr;
            dataOpenWhileCounting = TestSession().gDataConnection && TestSession().gDataConnection->IsOpen();
            // The nested call has to return Usable at once. Otherwise each run of the menu's timer
            // during the countdown would put a further warning on top of the first.
            nested = TestDatabaseStatus(TestSession());  // the main menu's timer firing meanwhile
            if (ending == QLatin1String("ticks")) {
                // Thirty direct calls run through the whole 30-second countdown without waiting
                // for the real timer.
                for (int tick = 0; tick < 30; ++tick)
                    warning.Timer1_Timer();
            } else if (ending == QLatin1String("click")) {
                QTest::mouseClick(warning.findChild<QPushButton*>(QStringLiteral("cmdLogoff")), Qt::LeftButton);
            } else {
                warning.close();
            }
        });

        // With an ending set, this returns only after the lambda above has ended the warning, so
        // the captured variables are filled from here on.
        const DatabaseStatus status = TestDatabaseStatus(TestSession());
        // The version is stored as the text found in the shared row, even where it leads to a
        // log-off.
        QCOMPARE(gDatabaseVersion, shared);
        if (ending.isEmpty()) {
            QCOMPARE(status, DatabaseStatus::Usable);
            QVERIFY(shownText.isEmpty());
            QVERIFY(m_endCodes.isEmpty());
            QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
            QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmSomeForm")));
            return;
        }
        QCOMPARE(status, DatabaseStatus::LoggedOff);
        QCOMPARE(nested, DatabaseStatus::Usable);
        QVERIFY2(shownText.contains(warningText), qPrintable(shownText));
        QVERIFY(shownText.endsWith(QStringLiteral("Client Intake will terminate automatically in 30 seconds.")));
        // The control database is already closed while the warning counts, whereas the data
        // connection stays open until the log-off itself.
        QVERIFY(!controlOpenWhileCounting);
        QVERIFY(dataOpenWhileCounting);
        // Logged off: every database and window closed, then the program ends.
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!gControlDB);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSomeForm")));
        // Exactly one entry: the end was requested once, with the code for a normal end.
        // missingConnectionEndsWithMessage() expects 1 instead.
        QCOMPARE(m_endCodes, QList<int>{0});
        const QStringList prompts = messages.Prompts();
        // With no update to follow, the warning is all the user sees. Otherwise the update adds
        // exactly one message of its own.
        if (updateMessage.isEmpty())
            QVERIFY(prompts.isEmpty());
        else
            QVERIFY2(prompts.size() == 1 && prompts.first().contains(updateMessage), qPrintable(prompts.join(u'|')));
        QCOMPARE(m_dialogShown, 0);
    }

    // This workstation has the newer release and its shared database the
    // older one, without the tables the update adds (ErrorCodes, ZipCodes):
    // the start goes on to the sign-in (nobody can update it otherwise), an
    // administrator is told how to update it, once, and keeps working;
    // anyone else is logged off with the reason. Whoever signed in hears
    // once, in that notice, that the update adds the tables: the opening of
    // the database does not call them missing.
    void olderSharedDatabase_data()
    {
        // Type 0 stands for the start, when nobody has signed in yet.
        QTest::addColumn<int>("userType");
        // The reply to the message box. It decides the outcome in the two start rows, where OK
        // goes on to the sign-in and Cancel logs off.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("loggedOff");
        QTest::newRow("start, sign in") << 0 << int(vbOK) << "Only an administrator can update it" << false;
        QTest::newRow("start, exit") << 0 << int(vbCancel) << "Only an administrator can update it" << true;
        QTest::newRow("administrator") << 9 << int(vbOK) << "choose Server Installation on the main menu" << false;
        QTest::newRow("provider") << 1 << int(vbOK) << "An administrator updates it with the Server Installation" << true;
    }
    void olderSharedDatabase()
    {
        QFETCH(int, userType);
        QFETCH(int, answer);
        QFETCH(QString, told);
        QFETCH(bool, loggedOff);
        const VersionParts p = ProgramVersion();
        // Steps back one minor release, or one major release when the minor is 0: 3.10 gives
        // "3.9.7" and 4.0 gives "3.9.7" as well.
        const QString older = p.minor > 0 ? QStringLiteral("%1.%2.7").arg(p.major).arg(p.minor - 1)
                                          : QStringLiteral("%1.9.7").arg(p.major - 1);
        Prepare();
        SetSharedVersion(older);
        TestSession().gDataConnection->Execute(QStringLiteral("DROP TABLE ErrorCodes"));
        TestSession().gDataConnection->Execute(QStringLiteral("DROP TABLE ZipCodes"));
        TestSession().gUserAccess = {userType, 0};
        ScriptedMessages messages;
        // Run after the tables are dropped and before any answer is set, because the opening has
        // to succeed without a message although two tables are missing.
        QCOMPARE(rtnOpenDatabase(TestSession()), 0L);
        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        messages.Answer(answer);
        QString warningText;
        // Only the rows that log off with a warning reach this. Where none appears, warningText
        // stays empty and adds nothing to the text checked below.
        WhenWarningShows([&](frmLogoff& warning) {
            warningText = warning.findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            warning.LogoffNow();
        });
        const DatabaseStatus status = TestDatabaseStatus(TestSession());
        QVERIFY(SharedDatabaseIsOlderRelease());
        // The notice may come as a message box or as the reason in the warning. Joining both lets
        // one set of checks cover either way, and lets the count below catch a notice given twice.
        const QString shown = messages.Prompts().join(u'|') + warningText;
        QVERIFY2(shown.startsWith(QStringLiteral("The Network Database is of an older release (V") + older
                                  + QStringLiteral(") than this program (V") + ProgramVersionText() + QStringLiteral(")."))
                     && shown.contains(told),
                 qPrintable(shown));
        // By its numbers alone an older minor release compares as VersionAction::Maintenance, as
        // versionComparison() shows. The user must be told the real cause instead.
        QVERIFY(!shown.contains(QStringLiteral("Maintenance is currently being performed")));
        // Before the sign-in the missing tables are not mentioned at all. After it they are named
        // exactly once across messages and warning.
        QCOMPARE(shown.count(QStringLiteral("ErrorCodes")), userType == 0 ? 0 : 1);
        if (userType != 0)
            QVERIFY2(shown.contains(QStringLiteral("It lacks the tables ErrorCodes, ZipCodes, which the update adds")),
                     qPrintable(shown));
        QCOMPARE(status, loggedOff ? DatabaseStatus::LoggedOff : DatabaseStatus::Usable);
        QCOMPARE(m_endCodes, loggedOff ? QList<int>{0} : QList<int>{});
        QCOMPARE(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen(), !loggedOff);
        // Only the administrator goes on with a session that the menu's timer would test again.
        if (userType != 9)
            return;
        // The main menu's timer: the administrator is not told again.
        QCOMPARE(TestDatabaseStatus(TestSession()), DatabaseStatus::Usable);
        QCOMPARE(messages.Prompts().size(), 1);
    }

    void administratorChoosesAnotherDatabase()
    {
        Prepare();
        SetSharedVersion(QStringLiteral("0.0"));
        TestSession().gUserAccess = {9, 0};
        ScriptedMessages messages;
        bool buttonShown = false;
        WhenWarningShows([&](frmLogoff& warning) {
            // Twelve of the thirty ticks leave 18 seconds, so the choice is made in the middle of
            // a running countdown.
            for (int tick = 0; tick < 12; ++tick)
                warning.Timer1_Timer();
            auto* useLocal = warning.findChild<QPushButton*>(QStringLiteral("cmdLocalDB"));
            // Read before the click, because the click ends the warning and a child of a hidden
            // window no longer counts as visible.
            buttonShown = useLocal->isVisible();
            QTest::mouseClick(useLocal, Qt::LeftButton);
        });
        QCOMPARE(TestDatabaseStatus(TestSession()), DatabaseStatus::SwitchedDatabase);
        QVERIFY(buttonShown);
        // The dialog is only counted through the hook set in init(), so no real dialog opens and
        // the data connection remains the one made by Prepare().
        QCOMPARE(m_dialogShown, 1);
        QVERIFY(m_endCodes.isEmpty());
        QVERIFY(gControlDB && gControlDB->IsOpen());  // opened again for the database dialog
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QVERIFY(messages.Prompts().isEmpty());
    }

    void useLocalDbOnlyForAdministrators_data()
    {
        QTest::addColumn<int>("userType");
        QTest::addColumn<bool>("offered");
        QTest::newRow("administrator") << 9 << true;
        QTest::newRow("manager") << 5 << false;
        QTest::newRow("staff") << 1 << false;
    }
    void useLocalDbOnlyForAdministrators()
    {
        QFETCH(int, userType);
        QFETCH(bool, offered);
        Prepare();
        TestSession().gUserAccess = {userType, 0};
        frmLogoff warning(TestSession());
        // Needed before the check: isVisible() is false for every child of a window that is not
        // shown, whatever the user type. show() does not block, so no poll is required here.
        warning.show();
        QCOMPARE(warning.findChild<QPushButton*>(QStringLiteral("cmdLocalDB"))->isVisible(), offered);
        warning.LogoffNow();
    }

    // The warning shows the reason it is given and returns what ended it;
    // only "Use Local DB" keeps the databases and windows.
    void warningReturnsItsResult_data()
    {
        QTest::addColumn<int>("userType");
        // "ticks" and "close" are handled by name in the test. Any other value is the object name
        // of the button to click.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<LogoffResult>("result");
        QTest::newRow("LOGOFF") << 1 << "cmdLogoff" << LogoffResult::LoggedOff;
        QTest::newRow("countdown runs out") << 1 << "ticks" << LogoffResult::LoggedOff;
        // Type 9 is used on purpose: even an administrator, who could choose another database, is
        // logged off by the close box.
        QTest::newRow("close box") << 9 << "close" << LogoffResult::LoggedOff;
        QTest::newRow("Use Local DB") << 9 << "cmdLocalDB" << LogoffResult::ChoseOtherDatabase;
    }
    void warningReturnsItsResult()
    {
        QFETCH(int, userType);
        QFETCH(QString, ending);
        QFETCH(LogoffResult, result);
        Prepare();
        TestSession().gUserAccess = {userType, 0};
        ScreenRegistry::Register(QStringLiteral("frmSomeForm"), [] { return new QWidget; });
        ScreenRegistry::Show(QStringLiteral("frmSomeForm"));
        // The warning puts its countdown sentence directly after the reason, so the reason has to
        // bring its own line breaks.
        const QString reason = QStringLiteral("The shared database is being upgraded.") + vbCrLf + vbCrLf;
        QString shownText;
        WhenWarningShows([&](frmLogoff& warning) {
            shownText = warning.findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            if (ending == QLatin1String("ticks")) {
                for (int tick = 0; tick < 30; ++tick)
                    warning.Timer1_Timer();
            } else if (ending == QLatin1String("close")) {
                warning.close();
            } else {
                QTest::mouseClick(warning.findChild<QPushButton*>(ending), Qt::LeftButton);
            }
        });
        QCOMPARE(ShowLogoffWarning(TestSession(), reason), result);
        QCOMPARE(shownText, reason + QStringLiteral("Client Intake will terminate automatically in 30 seconds."));
        // One flag for both checks below: the data connection and the windows are kept together or
        // closed together.
        const bool stayed = result == LogoffResult::ChoseOtherDatabase;
        QCOMPARE(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen(), stayed);
        QCOMPARE(ScreenRegistry::IsFormLoaded(QStringLiteral("frmSomeForm")), stayed);
    }

    void countdownEndsInTheLogoff()
    {
        Prepare();
        ScreenRegistry::Register(QStringLiteral("frmSomeForm"), [] { return new QWidget; });
        ScreenRegistry::Show(QStringLiteral("frmSomeForm"));
        frmLogoff warning(TestSession(), QStringLiteral("Reason.") + vbCrLf + vbCrLf);
        warning.show();
        QVERIFY(!gControlDB);  // the control database closes as the warning loads
        auto* bar = warning.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        // The bar counts milliseconds: 30 ticks of 1000 each make 30000.
        QCOMPARE(bar->maximum(), 30000);
        // Stops one tick short. Tick 1 gives 1000 and tick 29 gives 29000, and up to there nothing
        // may be closed yet.
        for (int tick = 1; tick < 30; ++tick) {
            warning.Timer1_Timer();
            QCOMPARE(bar->value(), tick * 1000);
        }
        QVERIFY(!warning.LoggedOff());
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QVERIFY(ScreenRegistry::IsFormLoaded(QStringLiteral("frmSomeForm")));
        // The thirtieth tick fills the bar and performs the log-off within this call, so the
        // results can be checked right after it.
        warning.Timer1_Timer();
        QVERIFY(warning.LoggedOff());
        QVERIFY(!warning.isVisible());
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSomeForm")));
        QCOMPARE(warning.Result(), LogoffResult::LoggedOff);
        // Escape has no effect on a warning that is counting.
        frmLogoff second(TestSession());
        // The first warning has already closed the data connection, so this one is shown and later
        // logged off without one.
        second.show();
        QTest::keyClick(&second, Qt::Key_Escape);
        QVERIFY(second.isVisible());
        QVERIFY(!second.LoggedOff());
        second.LogoffNow();
    }

    // A settings row that cannot be read never ends the program.
    void unreadableSettingsRow_data()
    {
        QTest::addColumn<QString>("statements");
        QTest::addColumn<int>("databaseType");
        QTest::addColumn<QString>("message");
        // The value gDatabaseVersion must have afterwards. "before" is what the test puts there,
        // so it means that the variable was left untouched.
        QTest::addColumn<QString>("version");
        // The table does hold a row, but for another program. Its version "0.0" would bring up the
        // maintenance warning if it were taken by mistake.
        QTest::newRow("no row for the program")
            << "CREATE TABLE INIFile (ID COUNTER, Version TEXT(20), UpdateAppDir TEXT(255), ProgramName TEXT(50));\n"
               "INSERT INTO INIFile (Version, UpdateAppDir, ProgramName) VALUES ('0.0', '', 'OtherProgram');\n"
            << 1 << "The shared database holds no settings row for Intake in its INIFile table." << "before";
        QTest::newRow("empty table, Jet")
            << "CREATE TABLE INIFile (ID COUNTER, Version TEXT(20), UpdateAppDir TEXT(255));\n" << 2
            << "The shared database holds no settings row for Intake in its INIFile table." << "before";
        QTest::newRow("no Version column")
            << "CREATE TABLE INIFile (ID COUNTER, UpdateAppDir TEXT(255));\n"
               "INSERT INTO INIFile (UpdateAppDir) VALUES ('/srv/updates/');\n"
            << 2 << "The INIFile table of the shared database has no Version column." << "before";
        QTest::newRow("no INIFile table: quietly no test")
            << "CREATE TABLE Other (ID LONG);\n" << 2 << QString() << "before";
        // Without a ProgramName column there is nothing to match by, so the first row counts. It
        // carries the program's own version and therefore leads to no action.
        QTest::newRow("no ProgramName column: the first row")
            << "CREATE TABLE INIFile (ID COUNTER, Version TEXT(20), UpdateAppDir TEXT(255));\n"
               "INSERT INTO INIFile (Version, UpdateAppDir) VALUES ('" + ProgramVersionString() + "', '');\n"
            << 5 << QString() << ProgramVersionString();
    }
    void unreadableSettingsRow()
    {
        QFETCH(QString, statements);
        QFETCH(int, databaseType);
        QFETCH(QString, message);
        QFETCH(QString, version);
        Prepare(statements);
        // Has to follow Prepare(), which sets the type to 2.
        gDatabaseType = static_cast<qint16>(databaseType);
        gDatabaseVersion = QStringLiteral("before");
        ScriptedMessages messages;
        QCOMPARE(TestDatabaseStatus(TestSession()), DatabaseStatus::Usable);
        QCOMPARE(TestDatabaseStatus(TestSession()), DatabaseStatus::Usable);  // the timer's next run
        QVERIFY(m_endCodes.isEmpty());
        QCOMPARE(gDatabaseVersion, version);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        if (message.isEmpty()) {
            QVERIFY2(messages.Prompts().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        } else {
            QCOMPARE(messages.Prompts().size(), 1);  // once per run, not at every timer tick
            QVERIFY2(messages.Prompts().first().startsWith(message), qPrintable(messages.Prompts().first()));
        }
        // The folder is created in each of these cases, also where the version could not be read,
        // and also in the row whose UpdateAppDir names a different folder.
        QVERIFY(QFileInfo(gProgramFolder + QStringLiteral("Updates")).isDir());
    }

    void missingConnectionEndsWithMessage()
    {
        Prepare();
        // Closes what Prepare() opened, so the folder and the files are in place and only the
        // connection is missing.
        rtnCloseDatabase(TestSession());
        ScriptedMessages messages;
        QCOMPARE(TestDatabaseStatus(TestSession()), DatabaseStatus::LoggedOff);
        // Code 1 sets this end apart from the ordinary log-off, which ends with 0.
        QCOMPARE(m_endCodes, QList<int>{1});
        QCOMPARE(messages.Prompts().size(), 1);
        QVERIFY(messages.Prompts().first().startsWith(QStringLiteral("Database not currently available.")));
    }

    // Outside the event loop (start-up) the end is the exception the entry point catches.
    void endOutsideTheEventLoopThrows()
    {
        // QTEST_MAIN runs the test functions directly, without starting the application's event
        // loop, so this is the same situation as during start-up.
        bool thrown = false;
        try {
            DefaultEndProgram(0);
        } catch (const ProgramTerminated& end) {
            thrown = end.ExitCode() == 0;
        }
        QVERIFY(thrown);
    }

    void dataLayerCheck_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("required");
        QTest::addColumn<bool>("acceptable");
        const QString installed = Connection::DataLayerVersion();
        // Only the first six characters are required, as "2.81.1" would be of "2.81.1117", and the
        // installed version still has to be accepted.
        QTest::newRow("server, matching") << true << installed.left(6) << true;
        QTest::newRow("server, nothing required") << true << QString() << true;
        QTest::newRow("server, other version") << true << "2.81.1117" << false;
        // The same mismatch as in the row above, but accepted: the requirement binds only the
        // server product.
        QTest::newRow("workstation, other version") << false << "2.81.1117" << true;
    }
    void dataLayerCheck()
    {
        QFETCH(bool, server);
        QFETCH(QString, required);
        QFETCH(bool, acceptable);
        Prepare();
        // Equal versions rule out a warning from the version comparison, so one that appears can
        // only come from the data layer check.
        SetSharedVersion(ProgramVersionString());
        gIniSettings.IsServerProduct = server;
        gIniSettings.MDACVersion = required;
        ScriptedMessages messages;
        bool warned = false;
        QString warningText;
        WhenWarningShows([&](frmLogoff& warning) {
            warned = true;
            warningText = warning.findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            warning.LogoffNow();
        });
        const DatabaseStatus status = TestDatabaseStatus(TestSession());
        QCOMPARE(status, acceptable ? DatabaseStatus::Usable : DatabaseStatus::LoggedOff);
        QCOMPARE(warned, !acceptable);
        QCOMPARE(messages.Prompts().size(), acceptable ? 0 : 1);
        if (!acceptable) {
            QVERIFY(messages.Prompts().first().startsWith(
                QStringLiteral("An incorrect version of Microsoft MDAC is installed on this machine.")));
            // The style may hold other flags, such as the buttons, so the value is masked before
            // it is compared.
            QCOMPARE(messages.Shown().first().style & vbCritical, int(vbCritical));
            // The warning gives the mismatch as its reason.
            QCOMPARE(warningText, messages.Prompts().first() + gAppTitle
                                      + QStringLiteral(" will terminate automatically in 30 seconds."));
        }
    }

    void createUpdateFolder()
    {
        // A folder of its own instead of Prepare(), because no database is needed here.
        TestFolder folder;
        gProgramFolder = folder.Path();
        // The argument is both input and output. A path already given is left as it is and no
        // folder is created for it.
        QString given = QStringLiteral("/elsewhere/");
        CreateUpdateFolder(given);
        QCOMPARE(given, QStringLiteral("/elsewhere/"));
        QVERIFY(!QFileInfo::exists(folder.Path() + QStringLiteral("Updates")));
        QString empty;
        CreateUpdateFolder(empty);
        // An empty path is filled in with the program folder's Updates directory, including the
        // trailing slash, and that directory then exists.
        QCOMPARE(empty, folder.Path() + QStringLiteral("Updates/"));
        QVERIFY(QFileInfo(empty).isDir());
    }
};

// Creates the QApplication that the widgets above need before it runs the test class. The moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestStatusLogoff)
#include "tst_status_logoff.moc"
