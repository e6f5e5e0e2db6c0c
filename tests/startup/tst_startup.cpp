// The start-up sequence: identity values, the splash screen's company line,
// and the whole path from an empty program folder up to the main menu.
#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "startup/Instances.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSession.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/sharing/LockWait.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/ServerSecrets.h"
#include "platform/system/SettingsStore.h"
#include "state/DataAccessState.h"
#include "startup/StartupSequence.h"
#include "app/ScreenList.h"
#include "startup/SplashScreen.h"
#include "databases/StartupSeams.h"
#include "startup/frmDatabase.h"
#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "databases/ShippedDataDefinitions.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using platform::ScreenRegistry;

namespace {

// The login screen's stand-in: signs in the user type given (0: nobody, as
// when the window is closed without a sign-on) and returns at once.
int g_loginType = 9;
// Counts the times the login dialog was shown since init() set it to zero. The tests read it after
// the start, and StartChoosingInLocationDialog reads it during the start to tell which dialog came
// first.
int g_loginsShown = 0;
// initTestCase registers this dialog under the name frmLogin, so the start-up opens it where it
// asks for a sign-on. It has no fields or buttons: being shown is enough to make it answer.
class FakeLogin : public QDialog {
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Counted before the check below, because a failed QVERIFY leaves the function at once and
        // the login would then be missing from the count.
        ++g_loginsShown;
        // The real login loads the main menu while it opens; the splash is still up.
        QVERIFY(IsFormLoaded(QStringLiteral("SplashScreen")));
        // The answer waits for the next turn of the event loop, so the dialog has finished showing
        // before it closes itself. With the dialog as context object, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (g_loginType > 0) {
                // The session is filled in before accept(), so the code waiting for the dialog
                // finds the user and the access type in place as soon as it returns.
                TestSession().gUserID = 1;
                TestSession().gUserAccess[0] = g_loginType;
                accept();
            } else {
                reject();
            }
        });
    }
};

} // namespace

// Each test starts the real program code inside this process, so everything that code leaves in
// globals, in the session and in the screen registry is shared between tests. init() and cleanup()
// both call ResetState to keep them apart, and every test works in a folder of its own.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // Brings the process back to the state before a start. Besides running around each test it is
    // called in the middle of some: they store a setting, forget it in memory here, and so make
    // Main read back what was stored, as a new run of the program would.
    void ResetState()
    {
        // The screens are unloaded first, so none is still loaded when the database connections
        // below are closed.
        ScreenRegistry::UnloadAll();
        CloseAllDatabases();
        rtnCloseDatabase(TestSession());
        // A start leaves this copy listening under the run's instance name. If that went on, the
        // next test's start would find its own process answering as a running copy.
        StopInstanceListener();
        gIniSettings = IniSettings();
        gUseINIFile = false;
        TestSession().gDataConnect.clear();
        // No successful start in these tests ends with -1, so a later check for 2 shows that the
        // start-up itself set the index.
        gProviderIndex = -1;
        gDatabaseFolder.clear();
        gNetworkFolder.clear();
        TestSession().gUserAccess = {0, 0};
        TestSession().gUserID = 0;
        gHelpFile.clear();
    }

    // Starts the program in the test folder; each time the location dialog
    // shows, DATA is typed as its data source and chosen. Gives how often the
    // dialog showed, and in LOGINS-BEFORE how many logins had shown by then.
    int StartChoosingInLocationDialog(const QString& data, int* loginsBefore = nullptr)
    {
        int dialogs = 0;
        // Main does not return while a dialog is waiting for the user, so the typing and clicking
        // are done by a timer that fires inside the dialog's own event loop. It is declared after
        // the counter its function refers to, so it is destroyed first, also when Main ends with
        // an exception.
        QTimer chooser;
        chooser.setInterval(0);
        connect(&chooser, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // The cast gives null for every other kind of window, and a location dialog that
                // exists but is not visible is passed over as well.
                auto* dialog = qobject_cast<frmDatabase*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // A dialog is counted whenever a timeout finds it visible. The count of one that
                // the tests expect therefore also means that the click closed the dialog and that
                // it did not come back.
                ++dialogs;
                if (loginsBefore)
                    *loginsBefore = g_loginsShown;
                dialog->findChild<QLineEdit*>(QStringLiteral("txtDataSource"))->setText(data);
                dialog->findChild<QPushButton*>(QStringLiteral("cmdBuildConnection"))->click();
                // The list of windows was taken before the click, which may have closed and
                // deleted some of them, so it is not walked any further.
                return;
            }
        });
        chooser.start();
        Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        chooser.stop();
        return dialogs;
    }

private slots:
    void initTestCase()
    {
        // The running-copy check listens on a name made of the program's and
        // the user's names: a name of this run's own keeps another run of
        // these tests on the same machine from being taken for a running copy.
        qputenv("USER", QByteArray("startup-test-") + QByteArray::number(QCoreApplication::applicationPid()));
        platform::SetPauseScale(0);
        RegisterScreens(TestSession());
        // Registered after the program's own screens, so that this entry is the one that stands
        // under frmLogin. The cast gives the function the plain widget pointer as its result type.
        ScreenRegistry::Register(QStringLiteral("frmLogin"), [] { return static_cast<QWidget*>(new FakeLogin); });
    }

    // Runs before every test and every data row. The login type and count are set again here
    // because a test may have changed them, as loginWithoutSignOnEndsTheProgram does.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        ResetState();
        // Settings and secrets lie inside the test's own folder, so what one test stores is not
        // found by the next. Path() already ends in a separator, which is why names are appended
        // to it directly here and below.
        platform::SettingsStore::SetRoot(m_folder->Path() + QStringLiteral("settings"));
        platform::ServerSecrets::SetFolder(m_folder->Path() + QStringLiteral("secrets"));
        g_loginType = 9;
        g_loginsShown = 0;
    }

    void cleanup() { ResetState(); }

    // The rows fix the rule that each semicolon becomes a blank and a star, while everything else
    // stays as it is. "Center; 12 Main St" keeps the blank after its semicolon and so gives
    // "Center * 12 Main St", and "A;" gives "A *" although nothing follows.
    void companyLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three pieces") << QStringLiteral("A;B;C") << QStringLiteral("A *B *C");
        QTest::newRow("no separator") << QStringLiteral("Vocational Services Center") << QStringLiteral("Vocational Services Center");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("separator last") << QStringLiteral("A;") << QStringLiteral("A *");
        QTest::newRow("blanks kept") << QStringLiteral("Center; 12 Main St; Town") << QStringLiteral("Center * 12 Main St * Town");
    }
    void companyLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(SplashCompanyText(text), expected);
    }

    // The first row has a file name without an extension and a folder name with a blank in it. The
    // second shows that the extension is left out of the program's name, "Intake.bin" giving
    // "Intake", and that capitals in the folder name survive.
    void identity_data()
    {
        QTest::addColumn<QString>("subFolder");
        QTest::addColumn<QString>("exeFile");
        QTest::addColumn<QString>("exeName");
        QTest::newRow("plain") << QStringLiteral("Program Files/Intake") << QStringLiteral("Intake") << QStringLiteral("Intake");
        QTest::newRow("letter case kept") << QStringLiteral("MixedCase") << QStringLiteral("Intake.bin") << QStringLiteral("Intake");
    }
    void identity()
    {
        QFETCH(QString, subFolder);
        QFETCH(QString, exeFile);
        QFETCH(QString, exeName);
        const QString folder = m_folder->Path() + subFolder;
        QVERIFY(QDir().mkpath(folder));
        // The file has to exist, though it may be empty, because the expected program date is the
        // date it was last changed.
        QFile exe(folder + u'/' + exeFile);
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        InitializeApplication(folder + u'/' + exeFile);
        QCOMPARE(gProgramFolder, folder + u'/');
        QCOMPARE(gExeName, exeName);
        QCOMPARE(gVersionText, ProgramVersionText());
        QCOMPARE(gExeDate, QFileInfo(exe).lastModified().toString(QStringLiteral("MM/dd/yyyy")));
        StopInstanceListener();
    }

    // The folder of "/Intake" is the root, which is already a separator. Adding another one to
    // every folder would give "//" here, while the folders in identity() do need one added.
    void rootFolderGetsOneSeparator()
    {
        InitializeApplication(QStringLiteral("/Intake"));
        QCOMPARE(gProgramFolder, QStringLiteral("/"));
        gExeName = QStringLiteral("Intake");
        StopInstanceListener();
    }

    void splashScreenShowsTitleAndCompany()
    {
        auto* splash = qobject_cast<SplashScreen*>(ScreenRegistry::Load(QStringLiteral("SplashScreen")));
        QVERIFY(splash);
        // The label holds the title followed by one blank, and the comparison is exact, so the
        // blank has to be expected too.
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("SubTitle"))->text(), gAppTitle + u' ');
        // The expected text goes through the same function that companyLine tests on fixed values,
        // so this check only has to show that the label uses it.
        QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("CompanyName"))->text(), SplashCompanyText(CompanyText()));
        QVERIFY(!splash->findChild<QLabel*>(QStringLiteral("imgBackground"))->pixmap().isNull());
        QVERIFY(splash->minimumSize() == splash->maximumSize());  // fixed size
        // ResetState does not touch the mouse pointer, so a test that loads the splash screen
        // outside the start-up has to put it back itself.
        RestoreMousePointer();
    }

    // Follows the path on which nothing is asked: no location is stored, the data database lies
    // beside the control database under its default name, and the login is answered with user type
    // 9.
    void emptyProgramFolderStartsUpToTheMainMenu()
    {
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        ScriptedMessages messages;
        // No file called Intake is made here. The path only tells the start-up its folder and its
        // name. Main returns once the main menu is up, so the checks below look at a program that
        // has started.
        Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));

        QVERIFY2(messages.Shown().isEmpty(), qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(gProgramFolder, m_folder->Path());
        QCOMPARE(g_loginsShown, 1);
        // The default database was found in the program folder and stored.
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(gProviderIndex, 2);
        // The location in use and the one kept in the settings have to agree, or the next start
        // would open something else.
        QCOMPARE(gIniSettings.dbConnect, TestSession().gDataConnect);
        QCOMPARE(DatabaseLabel(0), QStringLiteral("Using Local Database"));
        // The administrator's main menu is up, the splash screen gone.
        QWidget* menu = ScreenRegistry::Find(QStringLiteral("MainMenu"));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(!IsFormLoaded(QStringLiteral("SplashScreen")));
        // isHidden() tells whether the frame itself was hidden, whatever the state of the windows
        // around it. The frame is expected to show because the login signed in user type 9.
        QVERIFY(!menu->findChild<QWidget*>(QStringLiteral("fraAdministration"))->isHidden());
        QVERIFY(menu->findChild<QAbstractButton*>(QStringLiteral("cmdServer"))->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(gLockedColor, 0xE6D8C1L);
        QCOMPARE(gOptionalColor, 0xC0FFFFL);
        // This copy now answers a second one.
        QLocalSocket probe;
        // Being able to connect is the whole proof, so nothing is sent. The wait is limited to one
        // second, and abort() drops the connection at once.
        probe.connectToServer(InstanceServerName());
        QVERIFY(probe.waitForConnected(1000));
        probe.abort();
    }

    // A stored location that is not a data database leads to the location
    // dialog before the login: a file that opens without the data tables (a
    // copy of the control database), a file that is no database at all, and a
    // data database cut short. One message names the file, then the dialog
    // shows; the program goes on with the database chosen there.
    void storedLocationThatIsNotADataDatabaseAsksBeforeTheLogin_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("copy of the control database") << "control";
        QTest::newRow("random bytes") << "random";
        QTest::newRow("data database cut short") << "cut";
    }
    // Works in two halves. The first stores the bad location as an earlier run of the program
    // would have done, and the second starts the program and chooses a good database in the
    // dialog.
    void storedLocationThatIsNotADataDatabaseAsksBeforeTheLogin()
    {
        QFETCH(QString, kind);
        const QString cfg = m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        const QString copy = m_folder->Path() + QStringLiteral("Copy.mdb");
        if (kind == QLatin1String("control")) {
            QVERIFY(QFile::copy(cfg, copy));
        } else if (kind == QLatin1String("random")) {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The bytes come from a formula, so they are the same in every run: 13, 151, 38 and so
            // on. A failure can therefore be repeated, and the file does not start like a
            // database.
            QByteArray bytes(8192, '\0');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
            file.write(bytes);
        } else {
            const QString whole = m_folder->Build(QStringLiteral("Whole.mdb"), QStringLiteral("data.sql"));
            QVERIFY(QFile::copy(whole, copy));
            QFile file(copy);
            // Half the file still begins like a proper database, so a look at its first bytes
            // alone would not find it out.
            QVERIFY(file.resize(file.size() / 2));
        }
        // Main has not run yet, so the folder and name it would work out from its path are set by
        // hand before the control database is opened.
        gProgramFolder = m_folder->Path();
        gExeName = QStringLiteral("Intake");
        QCOMPARE(OpenControlDatabase(TestSession()), 0L);
        gIniSettings.dbConnect = MakeConnectString(2, copy, QString(), QString(), QString());
        gIniSettings.ProviderIndex = 2;
        rtnSaveINIData(1, 0);
        // Forgets the location in memory and closes the control database, so the start below can
        // know the bad location only from what was stored.
        ResetState();
        // The good database does not have the default name, so the program can reach it only
        // through the dialog.
        const QString data = m_folder->Build(QStringLiteral("Shared.mdb"), QStringLiteral("data.sql"));

        ScriptedMessages messages;
        // The value -1 remains if the dialog never shows, which keeps that case apart from a
        // dialog that showed before any login.
        int loginsBeforeTheDialog = -1;
        const int dialogs = StartChoosingInLocationDialog(data, &loginsBeforeTheDialog);

        QCOMPARE(dialogs, 1);
        QCOMPARE(loginsBeforeTheDialog, 0);
        QCOMPARE(g_loginsShown, 1);
        const QStringList prompts = messages.Prompts();
        QCOMPARE(prompts.size(), 1);
        // Only the beginning is compared, since the rest of the message may differ with what is
        // wrong in the file.
        QVERIFY2(prompts[0].startsWith(QStringLiteral("The database '") + copy
                                       + QStringLiteral("' is not a Client Intake data database")),
                 qPrintable(prompts[0]));
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), data);
        // The chosen location has to be in the session, for this run, and in the settings in place
        // of the bad one, for the next.
        QCOMPARE(ParseDBConnect(gIniSettings.dbConnect, QStringLiteral("Data Source=")), data);
        QWidget* menu = ScreenRegistry::Find(QStringLiteral("MainMenu"));
        QVERIFY(menu && menu->isVisible());
    }

    // The default database in the program folder that is no database at
    // all: one message names it, then the location dialog; nothing is
    // stored meanwhile.
    void defaultDatabaseThatIsNoDatabaseAsksForTheLocation()
    {
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        const QString broken = m_folder->Path() + QStringLiteral("IntakeDB.mdb");
        {
            // The inner block closes the file, so all its bytes are written before the start-up
            // opens it.
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        const QString data = m_folder->Build(QStringLiteral("Shared.mdb"), QStringLiteral("data.sql"));
        ScriptedMessages messages;
        const int dialogs = StartChoosingInLocationDialog(data);
        QCOMPARE(dialogs, 1);
        QCOMPARE(g_loginsShown, 1);
        const QString notDatabase = QStringLiteral("The database '") + broken
            + QStringLiteral("' is not a Client Intake data database: it is not a database file the program can open.\r\n"
                             "Respond 'OK' to try again, or 'CANCEL' to exit program");
        // Comparing the whole list checks the text and also that no second message was shown.
        QCOMPARE(messages.Prompts(), QStringList{notDatabase});
        QCOMPARE(ParseDBConnect(gIniSettings.dbConnect, QStringLiteral("Data Source=")), data);
    }

    // A data database that another workstation holds under an exclusive lock
    // is said to be busy there; Retry tries it again (and asks again while
    // the lock is held), and once the lock is gone the program goes on with
    // it, without the location dialog. Cancel ends the program.
    void dataDatabaseBusyAtAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("stored location, tried again") << true << false;
        QTest::newRow("default database, tried again") << false << false;
        QTest::newRow("stored location, cancelled") << true << true;
    }
    // The answers here depend on how many questions came before, and one of them has to release
    // the lock. The test therefore installs its own answering function in place of
    // ScriptedMessages.
    void dataDatabaseBusyAtAnotherWorkstation()
    {
        QFETCH(bool, stored);
        QFETCH(bool, cancel);
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        // The file name decides which path is tested. Shared.mdb can be found only through the
        // stored location, IntakeDB.mdb as the default database in the program folder.
        const QString data = m_folder->Build(stored ? QStringLiteral("Shared.mdb") : QStringLiteral("IntakeDB.mdb"),
                                             QStringLiteral("data.sql"));
        if (stored) {
            gProgramFolder = m_folder->Path();
            gExeName = QStringLiteral("Intake");
            QCOMPARE(OpenControlDatabase(TestSession()), 0L);
            gIniSettings.dbConnect = MakeConnectString(2, data, QString(), QString(), QString());
            gIniSettings.ProviderIndex = 2;
            rtnSaveINIData(1, 0);
            ResetState();
        }
        // The other workstation: a connection of its own inside an exclusive transaction.
        struct OtherWorkstation {
            // Opened under a connection name of its own, so its transaction is separate from the
            // program's connection and its lock keeps the program out.
            QSqlDatabase db;
            explicit OtherWorkstation(const QString& file)
            {
                db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other workstation"));
                db.setDatabaseName(file);
                if (db.open())
                    QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            }
            // May be called twice: the answering function lets go of the lock during the test, and
            // the destructor calls this again for the runs in which it did not. The second call
            // finds the connection closed and does nothing.
            void Leave()
            {
                if (!db.isOpen())
                    return;
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            ~OtherWorkstation()
            {
                Leave();
                // Qt wants no QSqlDatabase object to refer to a connection when it is removed, so
                // the member is emptied first.
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("other workstation"));
            }
        } other(data);
        QVERIFY(other.db.isOpen());
        // The user hears of the wait at once and stops it (Cancel): the
        // start-up waits once for each try, never again before its question.
        const QScopedValueRollback busyWait(platform::Connection::BusyTimeoutMs, 600000);
        // The wait limit above is ten minutes, so a try that ends promptly was ended by the notice
        // answering Cancel and not by the limit running out.
        int waits = 0;
        QList<int> waitsBeforeQuestion;
        // Keeps the notice that was set before and puts it back however the test ends, also
        // through a failed check or an exception. It is declared after the counters, so the
        // functions that refer to them are taken out before the counters go.
        struct Scripted {
            platform::LockWaitNotice before;
            ~Scripted() { platform::SetLockWaitNotice(std::move(before)); }
        } scripted{platform::SetLockWaitNotice({[&](const QString& database, int) {
                                                    // A wait for some other file is only logged, because
                                                    // the check macros return without a value and cannot
                                                    // be used in a function that has to give one.
                                                    if (database != data)
                                                        qWarning("waited for %s", qPrintable(database));
                                                    return false;  // Cancel
                                                },
                                                [&] { ++waits; }})};

        const QString busy = QStringLiteral("The data database '") + data
            + QStringLiteral("' is busy at another workstation.\r\nRespond 'RETRY' to try again, or 'CANCEL' to exit program");
        QList<MessageRequest> shown;
        platform::MessageBoxService::SetAnswerer([&](const MessageRequest& request) {
            shown << request;
            // Takes the number of waits since the last question and sets the counter back to zero,
            // so each entry belongs to one question alone.
            waitsBeforeQuestion << std::exchange(waits, 0);
            // An unexpected question is answered with Cancel as well, so a wrong turn ends the
            // program instead of asking for ever.
            if (request.prompt != busy || cancel)
                return int(vbCancel);  // any other question ends the program
            // In the rows that try again, the first question is answered with Retry while the lock
            // is still held, so the second try fails too. At the second question the lock is
            // released before Retry is given, and the third try opens the database.
            if (shown.size() == 2)
                other.Leave();  // the second time, the other workstation has let go
            return int(vbRetry);
        });
        bool ended = false;
        int dialogs = -1;
        // The program's end arrives here as an exception, which lets the test go on and look at
        // what was shown before it.
        try {
            dialogs = StartChoosingInLocationDialog(data);
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        // Taken out before any check, because a failed check leaves the function and the answering
        // function would then refer to variables that no longer exist.
        platform::MessageBoxService::SetAnswerer({});

        QStringList prompts;
        for (const MessageRequest& request : shown)
            prompts << request.prompt;
        // The checks below read the first entry of each list, so an empty list has to stop the
        // test here.
        QVERIFY2(!prompts.isEmpty(), "no question was asked");
        QCOMPARE(prompts.first(), busy);
        QCOMPARE(shown.first().style, int(vbRetryCancel | vbExclamation));
        QCOMPARE(waitsBeforeQuestion.first(), 1);
        if (cancel) {
            QVERIFY(ended);
            // After Cancel comes one more message, confirming the end. It gets the Cancel answer
            // too, because its text is not the busy question.
            QCOMPARE(prompts, (QStringList{busy, QStringLiteral("Program terminated by user")}));
            QCOMPARE(g_loginsShown, 0);
            return;
        }
        QVERIFY2(!ended, qPrintable(prompts.join(u'|')));
        QCOMPARE(prompts, (QStringList{busy, busy}));
        QCOMPARE(waitsBeforeQuestion, (QList<int>{1, 1}));
        QCOMPARE(waits, 0);  // the third try found the database free
        QCOMPARE(dialogs, 0);
        QCOMPARE(g_loginsShown, 1);
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());
        QCOMPARE(ParseDBConnect(TestSession().gDataConnect, QStringLiteral("Data Source=")), data);
        QCOMPARE(ParseDBConnect(gIniSettings.dbConnect, QStringLiteral("Data Source=")), data);
    }

    // Without its control database the program says which file is missing
    // and where it looked, and ends.
    void missingControlDatabaseIsNamed()
    {
        // The data database is in its place, so the missing control database is the one thing that
        // can stop the start.
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        ScriptedMessages messages;
        bool ended = false;
        try {
            Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        QVERIFY(ended);
        QCOMPARE(messages.Prompts().size(), 1);
        const QString prompt = messages.Prompts().first();
        QVERIFY2(prompt.startsWith(QStringLiteral("The control database Intake.CFG is missing.\r\nIt was looked for in the "
                                                  "program folder ")
                                   + QDir::toNativeSeparators(m_folder->Path())),
                 qPrintable(prompt));
        // The general error report would also end the program, but without telling the user which
        // file to restore.
        QVERIFY2(!prompt.contains(QLatin1String("Unexpected Error")), qPrintable(prompt));
        QVERIFY(!TestSession().gDataConnection);
    }

    // A control database that is no database file is named as plainly as a
    // missing one, and the program ends without the error report.
    void controlDatabaseThatIsNoDatabaseIsNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("cutShort");
        QByteArray bytes(8192, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("random bytes") << bytes << false;
        QTest::newRow("text") << QByteArray("[Settings]\nUser=Intake\n") << false;
        // This row and the next both carry no content. The flag tells them apart: this one keeps
        // the beginning of a real database, the other is a file of no bytes at all.
        QTest::newRow("control database cut short") << QByteArray() << true;
        QTest::newRow("empty file") << QByteArray() << false;
    }
    void controlDatabaseThatIsNoDatabaseIsNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, cutShort);
        // Every row starts from a proper control database, which is then spoiled in place.
        const QString cfg = m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        {
            QFile file(cfg);
            if (cutShort) {
                // resize() works on the closed file and keeps its first 1024 bytes, so it still
                // begins like a database.
                QVERIFY(file.resize(1024));
            } else {
                // Emptying the file first matters for the short text, which would otherwise be
                // followed by the rest of the real database.
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(content);
            }
        }
        ScriptedMessages messages;
        bool ended = false;
        try {
            Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        } catch (const ProgramTerminated& end) {
            ended = true;
            // A start that fails ends with code 1, while loginWithoutSignOnEndsTheProgram expects
            // 0 when the user simply closes the login.
            QCOMPARE(end.ExitCode(), 1);
        }
        QVERIFY(ended);
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The control database Intake.CFG is not a database file the program can open.\r\n"
                                            "It is in the program folder ")
                             + QDir::toNativeSeparators(m_folder->Path())
                             + QStringLiteral(".\r\nPlease reinstall the program or contact Information Services.")});
        QCOMPARE(messages.Shown().first().style, int(vbOKOnly | vbCritical));
        QCOMPARE(g_loginsShown, 0);
        QVERIFY(!TestSession().gDataConnection);
    }

    // The tables the start-up checks are those of the shipped data database.
    void checkedTablesAreTheShippedOnes()
    {
        // Reads the statements from the database folder that the build names in INTAKE_DB_DIR, so
        // the program's list is compared with the file and not with itself.
        QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
        QVERIFY(shipped.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList tables;
        // With the multiline option the pattern matches at the start of any line, so a table named
        // after comment dashes is not taken. The name has to follow without a bracket.
        static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::MultilineOption);
        for (auto it = create.globalMatch(QString::fromUtf8(shipped.readAll())); it.hasNext();)
            tables << it.next().captured(1);
        // The order counts as well: the program has to list the tables in the order in which the
        // file creates them.
        QCOMPARE(DataTables(), tables);
    }

    // A table added to the shipped statements is checked at its place; one
    // that a comment only names is not.
    void tableAddedToTheShippedStatementsIsChecked()
    {
        QFile shipped(QStringLiteral(INTAKE_DB_DIR "/data.sql"));
        QVERIFY(shipped.open(QIODevice::ReadOnly | QIODevice::Text));
        QString text = QString::fromUtf8(shipped.readAll());
        const qsizetype before = text.indexOf(QLatin1String("CREATE TABLE StatusReport"));
        // indexOf() gives -1 when the text is not found, and inserting at that place would not put
        // the new table where the test expects it.
        QVERIFY(before > 0);
        // The inserted text holds three traps for the reader of table names: a CREATE TABLE inside
        // a comment, a name in brackets, and an index statement that names the table again. Only
        // JobClubVisits may come out, once and without its brackets.
        text.insert(before, QStringLiteral("-- CREATE TABLE JobClubArchive: dropped with the 3.9 release\n"
                                           "CREATE TABLE [JobClubVisits] (\n"
                                           "  JobClubVisitID COUNTER,\n"
                                           "  SocSecNo TEXT(9) NOT NULL,\n"
                                           "  VisitDate DATETIME\n"
                                           ");\n"
                                           "CREATE INDEX IX_JobClubVisits_SocSecNo ON JobClubVisits (SocSecNo);\n\n"));
        QStringList expected = DataTables();
        QVERIFY(expected.contains(QStringLiteral("StatusReport")));
        // Inserting at the place of StatusReport moves that name back by one, so the new table is
        // expected directly before it, just as in the changed text.
        expected.insert(expected.indexOf(QStringLiteral("StatusReport")), QStringLiteral("JobClubVisits"));
        QCOMPARE(TablesMadeBy(SplitStatements(text)), expected);
    }

    // A data database short of a table that a screen reads still opens, and
    // the start-up names what it lacks; the screen that reads the table says
    // so and the program goes on.
    void dataDatabaseShortOfATable_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::newRow("districts") << "frmDistricts" << "Districts";
        QTest::newRow("client intake") << "frmIntake" << "Technology";
        QTest::newRow("company settings") << "frmSetup" << "INIFile";
    }
    void dataDatabaseShortOfATable()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        const QString data = m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        {
            // The inner block ends this connection before Main opens the same file.
            platform::Connection c;
            c.Open(JetConnection(data));
            // SQL cannot take a table name as a parameter, so the name, which comes from the rows
            // above, is joined into the statement.
            c.Execute(QStringLiteral("DROP TABLE ") + table);
        }
        ScriptedMessages messages;
        Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        QCOMPARE(messages.Prompts(),
                 QStringList{QStringLiteral("The data database '") + data + QStringLiteral("' lacks the table ") + table
                             + QStringLiteral(".\r\nThe screens and reports that use "
                                              "it cannot be opened.  Please contact Information Services.")});
        QVERIFY(TestSession().gDataConnection && TestSession().gDataConnection->IsOpen());

        bool ended = false;
        try {
            ScreenRegistry::Show(screen);
            // Lets the event loop run, so that work the screen puts off until after it shows is
            // also done inside the try block.
            QTest::qWait(50);
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        QVERIFY2(!ended, qPrintable(messages.Prompts().join(u'|')));
        // Two messages in all: one from the start-up and one from the screen. Writing the count as
        // a condition lets a failure print the messages themselves.
        QVERIFY2(messages.Prompts().size() == 2, qPrintable(messages.Prompts().join(u'|')));
        QCOMPARE(messages.Prompts().last(),
                 QStringLiteral("The table '") + table + QStringLiteral("' is missing from the data database.\r\nThis screen "
                                                                        "cannot be used until it is restored.  Please "
                                                                        "contact Information Services."));
        // The screen's fields and commands are off but Return; closing it
        // leaves the program running.
        QWidget* window = ScreenRegistry::Find(screen);
        auto* form = qobject_cast<QMainWindow*>(window);
        // Disabling the central widget disables everything inside it. The menu lies outside it,
        // which is how Return can stay usable.
        QVERIFY(form && form->centralWidget() && !form->centralWidget()->isEnabled());
        QAction* back = window->findChild<QAction*>(QStringLiteral("mnuReturn"));
        QVERIFY(back && back->isEnabled());
        window->close();
        // Gives the closing screen time to finish what it puts off before the main menu is looked
        // at.
        QTest::qWait(20);
        QVERIFY(ScreenRegistry::Find(QStringLiteral("MainMenu"))->isVisible());
    }

    // A data database without a plan table: the screens that list a client's
    // plans say which table is missing, list the plans of the others and
    // stay usable.
    void dataDatabaseWithoutAPlanTable_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("placement") << "frmPlacement";
        QTest::newRow("closure") << "frmClosure";
        QTest::newRow("follow-up") << "frmFollowUp";
    }
    // Differs from dataDatabaseShortOfATable in what the missing table costs. There the screen is
    // shut off, while here only the plans kept in that table are left out.
    void dataDatabaseWithoutAPlanTable()
    {
        QFETCH(QString, screen);
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        const QString data = m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        const QString client = QStringLiteral("111223333");
        {
            platform::Connection c;
            c.Open(JetConnection(data));
            c.Execute(QStringLiteral("DROP TABLE VSPEPJDP"));
            c.Execute(QStringLiteral("INSERT INTO Intake (SocSecNo, FirstName, LastName) VALUES (?, 'Ann', 'Adams')"), {client});
            // The one plan this client has, kept in a table that is still there. It has to appear
            // at the end as the single entry, Job Retention.
            c.Execute(QStringLiteral("INSERT INTO VSPJAR (SocSecNo, ServiceID, EntryDate, ProviderID) VALUES (?, 5, #01/10/2024#, 1)"),
                      {client});
        }
        ScriptedMessages messages;
        Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        QCOMPARE(messages.Prompts().size(), 1);  // the start-up names what the database lacks
        // The screen is opened for this client, so the number has to be in the session before Show
        // is called.
        TestSession().gCurrentSocSecNo = client;

        bool ended = false;
        try {
            ScreenRegistry::Show(screen);
            QTest::qWait(50);
        } catch (const ProgramTerminated&) {
            ended = true;
        }
        QVERIFY2(!ended, qPrintable(messages.Prompts().join(u'|')));
        // Leaves out the start-up's own message. What remains must be exactly one entry, so the
        // screen may not repeat itself about the table.
        QCOMPARE(messages.Prompts().mid(1),
                 QStringList{QStringLiteral("The table 'VSPEPJDP' is missing from the data database.\r\nThe plans kept in it "
                                            "are not listed until it is restored.  Please contact Information Services.")});
        QWidget* window = ScreenRegistry::Find(screen);
        QVERIFY(window && window->isVisible() && window->isEnabled());
        auto* plans = window->findChild<QComboBox*>(QStringLiteral("cboServicePlan"));
        QVERIFY(plans);
        // A count of one also rules out an empty entry or a placeholder for the plans that could
        // not be read.
        QCOMPARE(plans->count(), 1);
        QCOMPARE(plans->currentText(), QStringLiteral("Job Retention"));
    }

    void loginWithoutSignOnEndsTheProgram()
    {
        m_folder->Build(QStringLiteral("Intake.CFG"), QStringLiteral("control.sql"));
        m_folder->Build(QStringLiteral("IntakeDB.mdb"), QStringLiteral("data.sql"));
        // Replaces the 9 set by init(), so the login dialog closes itself with reject() and leaves
        // the session without a user.
        g_loginType = 0;
        ScriptedMessages messages;
        bool ended = false;
        try {
            Main(TestSession(), m_folder->Path() + QStringLiteral("Intake"));
        } catch (const ProgramTerminated& end) {
            ended = true;
            QCOMPARE(end.ExitCode(), 0);
        }
        QVERIFY(ended);
        QCOMPARE(g_loginsShown, 1);
        // These checks run before cleanup() does its own clearing, so they show that the program
        // unloaded its screens and closed both databases by itself when it ended.
        QVERIFY(!IsFormLoaded(QStringLiteral("MainMenu")));
        QVERIFY(!IsFormLoaded(QStringLiteral("SplashScreen")));
        QVERIFY(!TestSession().gDataConnection);
        QVERIFY(!gControlDB);
    }
};

// The tests show real windows, so the main function made here sets up a full widget application.
// The class is declared in this source file, which is why its generated moc code is included at
// the end.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
