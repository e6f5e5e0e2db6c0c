// The shared services every screen relies on: message boxes, the settings
// store, the screen registry, pauses, the clock and connection-string syntax.
#include "platform/data/ConnectionString.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "support/TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace platform;

class TestServices : public QObject {
    Q_OBJECT

private slots:
    void defaultAnswers_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(vbOKOnly) << int(vbOK);
        QTest::newRow("ok cancel, cancel default") << int(vbOKCancel | vbCritical | vbDefaultButton2) << int(vbCancel);
        QTest::newRow("yes no") << int(vbYesNo | vbQuestion) << int(vbYes);
        QTest::newRow("yes no cancel, third") << int(vbYesNoCancel | vbDefaultButton3) << int(vbCancel);
        QTest::newRow("retry cancel") << int(vbRetryCancel) << int(vbRetry);
    }
    void defaultAnswers()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(MessageBoxService::DefaultAnswer(style), answer);
    }

    void scriptedAnswersAreTakenInTurn()
    {
        ScriptedMessages messages;
        messages.Answer(vbNo).Answer(vbCancel);
        QCOMPARE(MsgBox(QStringLiteral("first"), vbYesNo, QStringLiteral("Title")), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("second"), vbOKCancel), int(vbCancel));
        QCOMPARE(MsgBox(QStringLiteral("third"), vbOKCancel | vbDefaultButton2), int(vbCancel));  // none left: default
        QCOMPARE(messages.Prompts(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        QCOMPARE(messages.Shown().first().title, QStringLiteral("Title"));
    }

    void settingsStoreRoundTrip()
    {
        QTemporaryDir root;
        SettingsStore::SetRoot(root.path());
        QCOMPARE(SettingsStore::GetSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR")),
                 QString());
        SettingsStore::SaveSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR"),
                                   QStringLiteral("/srv/data/"));
        QCOMPARE(SettingsStore::GetSetting(QStringLiteral("Intake"), QStringLiteral("Directories"), QStringLiteral("ADIR")),
                 QStringLiteral("/srv/data/"));
        const QString key = QStringLiteral("SOFTWARE\\Vocational\\Intake\\3.10.0000");
        QCOMPARE(SettingsStore::GetMachineValue(key, QStringLiteral("Key Press Time"), 7).toInt(), 7);
        SettingsStore::SetMachineValue(key, QStringLiteral("Key Press Time"), QStringLiteral("1"));
        QCOMPARE(SettingsStore::GetMachineValue(key, QStringLiteral("Key Press Time")).toString(), QStringLiteral("1"));
        SettingsStore::SetRoot(QString());
    }

    void screensExistOnce()
    {
        int made = 0;
        ScreenRegistry::Register(QStringLiteral("frmSample"), [&] {
            ++made;
            return new QWidget;
        });
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSample")));
        QWidget* first = ScreenRegistry::Show(QStringLiteral("frmSample"));
        QWidget* again = ScreenRegistry::Load(QStringLiteral("frmSample"));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("FRMSAMPLE")));
        QCOMPARE(first, again);
        QCOMPARE(made, 1);
        QVERIFY(first->isVisible());
        ScreenRegistry::Hide(QStringLiteral("frmSample"));
        QVERIFY(!first->isVisible());
        ScreenRegistry::Unload(QStringLiteral("frmSample"));
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSample")));
        ScreenRegistry::Show(QStringLiteral("frmSample"));
        QCOMPARE(made, 2);
        ScreenRegistry::UnloadAll();
        QVERIFY(!ScreenRegistry::IsFormLoaded(QStringLiteral("frmSample")));
        QCOMPARE(ScreenRegistry::Show(QStringLiteral("frmUnknown")), nullptr);
    }

    void pausesDoNotNest()
    {
        SetPauseScale(1.0);
        int ticks = 0;
        int deepest = 0;
        int depth = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            ++depth;
            deepest = std::max(deepest, depth);
            Pause(5);  // a pause inside a pause lets no further event run
            --depth;
        });
        timer.start();
        QElapsedTimer clock;
        clock.start();
        Pause(60);
        timer.stop();
        QVERIFY(clock.elapsed() >= 60);
        QVERIFY(ticks >= 1);
        QCOMPARE(deepest, 1);

        // At scale 0 a pause waits for nothing and runs no event: the window
        // paints once, when the command is back in the event loop.
        SetPauseScale(0);
        bool ran = false;
        QTimer::singleShot(0, this, [&] { ran = true; });
        clock.restart();
        Pause(10000);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
        // The timers' delays scale apart from the pauses.
        SetDelayScale(0);
        QCOMPARE(ScaledDelay(400), 0);
        SetDelayScale(1);
        QCOMPARE(ScaledDelay(400), 400);
    }

    // The window system tells the event loop once that input has come: input
    // held back while a command pauses (or lets window events run) would
    // wait for the next input after it, keys pressed during a status
    // message's pause until the mouse moves. When the command returns, the
    // loop turns again at once, with nothing else to wake it, and takes the
    // held input in order.
    void theLoopTurnsAgainAfterACommandHoldingInput_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("a status message's pause") << true;
        QTest::newRow("window events run during a command") << false;
    }
    void theLoopTurnsAgainAfterACommandHoldingInput()
    {
        QFETCH(bool, pause);
        SetPauseScale(1.0);
        QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
        QCoreApplication::sendPostedEvents();
        for (int turn = 0; turn < 100 && loop->processEvents(QEventLoop::AllEvents); ++turn) {
        }  // nothing left to do
        bool returned = false;
        QTimer::singleShot(0, this, [&] {
            if (pause)
                Pause(30);
            else
                DoEvents();
            returned = true;
        });
        loop->processEvents(QEventLoop::AllEvents);  // the command runs, holding input
        QVERIFY(returned);
        bool idle = false;  // the loop waited until the watchdog
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] { idle = true; });
        watchdog.start(3000);
        loop->processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY(!idle);
        SetPauseScale(0);
    }

    // A test's clock holds while it lives and gives back the one before it;
    // without one the program reads the system's clock.
    void clockIsSetAndGivenBack()
    {
        const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 30));
        {
            ScopedClock outer(moment);
            QCOMPARE(Now(), moment);
            {
                const ScopedClock inner(QDateTime(QDate(2030, 1, 1), QTime(8, 0)));
                QCOMPARE(Today(), QDate(2030, 1, 1));
            }
            QCOMPARE(Now(), moment);
            outer.Set(moment.addSecs(60));
            QCOMPARE(Today(), QDate(2024, 3, 1));
        }
        const QDate before = QDate::currentDate();
        const QDate today = Today();
        QVERIFY(today == before || today == QDate::currentDate());
    }

    void connectionStringSyntax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("A=1;B=two;") << QStringLiteral("b") << QStringLiteral("two");
        QTest::newRow("double quotes") << QStringLiteral("PWD=\"a;b\"\"c\";X=1") << QStringLiteral("PWD") << QStringLiteral("a;b\"c");
        QTest::newRow("braces") << QStringLiteral("PWD={x;}}y};X=1") << QStringLiteral("PWD") << QStringLiteral("x;}y");
        QTest::newRow("driver keeps braces") << QStringLiteral("DRIVER={SQL Server};") << QStringLiteral("Driver")
                                             << QStringLiteral("{SQL Server}");
        QTest::newRow("blanks around") << QStringLiteral(" Data Source = /x y ; ") << QStringLiteral("data source")
                                       << QStringLiteral("/x y");
        QTest::newRow("unterminated") << QStringLiteral("PWD=\"abc") << QStringLiteral("PWD") << QStringLiteral("abc");
        QTest::newRow("no value") << QStringLiteral("Server;=x;") << QStringLiteral("Server") << QString();
    }
    void connectionStringSyntax()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ConnectionString::Parse(text).Value(key), value);
    }

    void quotedValuesReadBack_data()
    {
        QTest::addColumn<QString>("value");
        for (const char* v : {"plain", "a;b", "x=y", "q\"uote", "'", "{brace}", "}", " lead", "trail ", ""})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void quotedValuesReadBack()
    {
        QFETCH(QString, value);
        for (auto quoting : {ConnectionString::Quoting::OleDb, ConnectionString::Quoting::Odbc}) {
            const QString text = ConnectionString::Piece(QStringLiteral("PWD"), value, quoting) + QStringLiteral(";UID=u");
            const ConnectionString parsed = ConnectionString::Parse(text);
            QCOMPARE(parsed.Value(QStringLiteral("PWD")), value);
            QCOMPARE(parsed.Value(QStringLiteral("UID")), QStringLiteral("u"));
            QCOMPARE(parsed.Parts().size(), 2);
        }
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
