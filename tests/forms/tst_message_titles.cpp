// A message box carries the title of the window it belongs to: the window
// that asks for it, or the active one when a routine without a window asks.
// A window opened and closed in between (the report menu after Print) leaves
// no title of its own behind.
#include "forms/window/FormSetup.h"
#include "installation/ServerInstallation.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/MessageBoxDialog.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScreenTitle.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Shows WINDOW as the active window.
bool ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    for (int wait = 0; wait < 200 && !window->isActiveWindow(); ++wait)
        QTest::qWait(10);
    return window->isActiveWindow();
}

// A screen as InitializeForm sets one up: its caption the program title and
// its screen title, the screen title that of its boxes.
std::unique_ptr<QMainWindow> Screen(const QString& title)
{
    auto window = std::make_unique<QMainWindow>();
    InitializeForm(window.get(), 0, title);
    RestoreMousePointer();
    return window;
}

// The report menu as Print opens it: modal over the screen, titled by itself.
// A box asked for while it is up carries its title; then it closes.
QString BoxWhileReportMenuIsUp(QWidget* screen)
{
    QDialog menu(screen);
    const QString title = gAppTitle + QStringLiteral(" - Report Menu");
    InitializeForm(&menu, 0, title);
    RestoreMousePointer();
    menu.setWindowTitle(title);
    QString shown;
    QTimer::singleShot(0, &menu, [&] {
        ShowMessage(QStringLiteral("You must Select a report"), vbExclamation, &menu);
        shown = MessageTitle();
        menu.accept();
    });
    menu.exec();
    return shown;
}

} // namespace

class TestMessageTitles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::InstallWidgetServices();
        gAppTitle = QStringLiteral("Client Intake");
    }

    void boxCarriesItsWindowsTitle_data()
    {
        QTest::addColumn<QString>("screenTitle");
        QTest::addColumn<bool>("printFirst");
        QTest::addColumn<bool>("routineWithoutWindow");
        QTest::newRow("record screen, its own box") << "Case Closure" << false << false;
        QTest::newRow("record screen, a routine's box") << "Case Closure" << false << true;
        QTest::newRow("record screen after Print") << "Employment Information for Job Placement & Retention" << true << true;
        QTest::newRow("record screen after Print, its own box") << "OST Vocational Service Plan" << true << false;
        QTest::newRow("login") << "Login Screen" << false << false;
        QTest::newRow("main menu, a routine's box") << "Main Menu" << false << true;
    }
    void boxCarriesItsWindowsTitle()
    {
        QFETCH(QString, screenTitle);
        QFETCH(bool, printFirst);
        QFETCH(bool, routineWithoutWindow);
        gScreenTitle = QStringLiteral("Program Login");
        const auto screen = Screen(screenTitle);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Client Intake - ") + screenTitle);
        QVERIFY(ShowActive(screen.get()));
        ScriptedMessages messages;
        if (printFirst) {
            QCOMPARE(BoxWhileReportMenuIsUp(screen.get()), QStringLiteral("Client Intake - Report Menu"));
            QVERIFY(ShowActive(screen.get()));
        }
        if (routineWithoutWindow)
            MenuNotAvailable();
        else
            ShowMessage(QStringLiteral("A Login Name is required"), vbOKOnly, screen.get());
        QCOMPARE(messages.Shown().last().title, screenTitle);
        const QObject* asking = routineWithoutWindow ? nullptr : screen.get();
        QCOMPARE(messages.Shown().last().parent, asking);
        QCOMPARE(gScreenTitle, QStringLiteral("Program Login"));  // nothing was written program-wide
    }

    // The fixed boxes of the data forms are the form's own, also while it
    // loads behind the window that opened it (the intake form finding no
    // client while the main menu is still the active window).
    void fixedBoxesAreTheirFormsOwn_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("screenTitle");
        QTest::newRow("no records, intake loading")
            << QStringLiteral("There are no matching records in the Database\rBegin by adding new records")
            << QStringLiteral("Client Intake Form");
        QTest::newRow("not available, placement")
            << QStringLiteral("This menu selection is not currently available")
            << QStringLiteral("Employment Information for Job Placement & Retention");
    }
    void fixedBoxesAreTheirFormsOwn()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, screenTitle);
        const auto opener = Screen(QStringLiteral("Main Menu"));
        QVERIFY(ShowActive(opener.get()));
        const auto form = Screen(screenTitle);  // not shown yet
        ScriptedMessages messages;
        if (prompt.startsWith(QLatin1String("There are no")))
            ShowNoRecordsMessage(form.get());
        else
            MenuNotAvailable(form.get());
        QCOMPARE(messages.Prompts(), QStringList{prompt});
        QCOMPARE(messages.Shown().first().title, screenTitle);
        QCOMPARE(messages.Shown().first().parent, static_cast<const QObject*>(form.get()));
    }

    // A step of the server installation asks through its run, which belongs
    // to the installation screen: the box is that screen's even while
    // another window is active.
    void installationStepBoxIsItsScreens()
    {
        const auto screen = Screen(QStringLiteral("Server Installation"));
        auto* run = new ServerInstallation(TestSession(), screen.get());
        const auto other = Screen(QStringLiteral("Main Menu"));
        QVERIFY(ShowActive(other.get()));
        QTemporaryDir empty;
        run->FolderText = empty.path();
        ScriptedMessages messages;
        run->rtnUpdateInstallation();  // an empty folder holds no installation to update
        QCOMPARE(run->Outcome, -1);
        QCOMPARE(messages.Shown().size(), 1);
        QVERIFY(messages.Prompts().first().startsWith(QStringLiteral("Server Directory contains no data!")));
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Server Installation"));
    }

    // With no window of the program open (during start-up) a box carries the
    // start-up title.
    void startUpBoxWithoutWindow()
    {
        gScreenTitle = gAppTitle + QStringLiteral(" - Initialization");
        ScriptedMessages messages;
        ShowMessage(QStringLiteral("Network Database is not available"), vbOKOnly | vbCritical);
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Client Intake - Initialization"));
        gScreenTitle = QStringLiteral("Program Login");
    }

    // The dialog stands over the window it belongs to, also when an object
    // of that window asks.
    void dialogStandsOverItsWindow()
    {
        const auto screen = Screen(QStringLiteral("Districts"));
        QObject owned(screen.get());
        for (const QObject* asking : {static_cast<const QObject*>(screen.get()), static_cast<const QObject*>(&owned)}) {
            const std::unique_ptr<QMessageBox> box =
                platform::BuildMessageBox({QStringLiteral("Delete?"), vbYesNo, MessageTitle(asking), 0, asking});
            QCOMPARE(box->parentWidget(), screen.get());
            QCOMPARE(box->windowTitle(), QStringLiteral("Districts"));
        }
    }
};

QTEST_MAIN(TestMessageTitles)
#include "tst_message_titles.moc"
