// The shared services every screen relies on: message boxes, the settings
// store, the screen registry, pauses, the clock and connection-string syntax.
#include "platform/data/connection/ConnectionString.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/system/SettingsStore.h"
#include "forms/window/CommandBar.h"
#include "support/TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <functional>

using namespace platform;

namespace {

// The window system's queue as a command meets it: input made while a
// command runs waits until the command is back in the event loop, then
// comes in the order it was made, each piece run to its end before the next.
class WindowSystemQueue : public QObject {
public:
    WindowSystemQueue()
    {
        m_drain.setInterval(1);
        connect(&m_drain, &QTimer::timeout, this, [this] {
            while (!IsCommandRunning() && !m_waiting.empty()) {
                const std::function<void()> input = m_waiting.front();
                m_waiting.pop_front();
                input();
            }
        });
        m_drain.start();
    }
    void Add(std::function<void()> input) { m_waiting.push_back(std::move(input)); }
    bool Empty() const { return m_waiting.empty(); }

private:
    std::deque<std::function<void()>> m_waiting;
    QTimer m_drain;
};

// A record window whose Next Record (Ctrl+F7, and its toolbar key) moves as
// the record forms do: one command at a time, the status message's pause in it.
class MovingWindow : public QMainWindow {
public:
    explicit MovingWindow(int pauseMs)
    {
        auto* next = new QAction(QStringLiteral("&Next Record"), this);
        next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
        addAction(next);
        key = new QToolButton(this);
        key->setDefaultAction(next);
        key->setAutoRepeat(true);
        setCentralWidget(key);
        connect(next, &QAction::triggered, this, [this, pauseMs] {
            if (IsCommandRunning())
                return;  // a repeat's tick in the middle of a move
            CommandScope scope;
            movedAt.push_back(clock.elapsed());
            Pause(pauseMs);
        });
        clock.start();
    }
    QToolButton* key = nullptr;
    QElapsedTimer clock;
    QList<qint64> movedAt;  // when each move began
};

} // namespace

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

    // Next Record held down repeats 25 times a second (here five times
    // faster, the status message's 150 ms pause too): the repeats that come
    // while a move pauses are dropped, so the moves stop when the key is
    // released and the user lands where the key was let go. Separate
    // presses made meanwhile each count, in order.
    void heldKeyStopsAtRelease_data()
    {
        QTest::addColumn<QString>("held");
        QTest::newRow("Ctrl+F7 held") << QStringLiteral("keyboard");
        // An X display repeats a key as a release and a press of one moment.
        QTest::newRow("Ctrl+F7 held, repeated as release and press") << QStringLiteral("keyboard pairs");
        QTest::newRow("toolbar key held") << QStringLiteral("toolbar");
        QTest::newRow("20 separate presses") << QStringLiteral("presses");
    }
    void heldKeyStopsAtRelease()
    {
        QFETCH(QString, held);
        constexpr double kScale = 0.2;
        constexpr int kRepeatMs = 8;     // 40 ms a repeat, scaled
        constexpr int kHoldMs = 1000;    // 5 s held, scaled
        constexpr int kPressMs = 10;     // a separate press each 50 ms, scaled
        SetPauseScale(kScale);
        MovingWindow window(150);
        window.key->setAutoRepeatDelay(100);
        window.key->setAutoRepeatInterval(kRepeatMs);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* focus = window.key;
        WindowSystemQueue queue;
        qint64 releasedAt = -1;
        int sent = 0;
        // Every key event carries the time it was made on the window
        // system's clock, as the display's do: one clock for the whole run.
        static QElapsedTimer display;
        if (!display.isValid())
            display.start();
        auto key = [&](QEvent::Type type, bool repeat, qint64 made = -1) {
            if (made < 0)
                made = display.elapsed() + 1000;
            queue.Add([&, type, repeat, made] {
                QKeyEvent event(type, Qt::Key_F7, Qt::ControlModifier, QString(), repeat);
                event.setTimestamp(ulong(made));
                QApplication::sendEvent(focus, &event);
            });
        };
        QTimer maker;
        qint64 lastPressed = -1;
        if (held == QLatin1String("presses")) {
            maker.setInterval(kPressMs);
            connect(&maker, &QTimer::timeout, this, [&] {
                // No finger presses a key twice in one millisecond: a timer
                // run late fires twice that close, so each press is made at
                // least 2 ms after the one before, its release between them.
                const qint64 pressed = std::max(display.elapsed() + 1000, lastPressed + 2);
                lastPressed = pressed;
                key(QEvent::KeyPress, false, pressed);
                key(QEvent::KeyRelease, false, pressed + 1);
                if (++sent == 20) {
                    maker.stop();
                    releasedAt = window.clock.elapsed();
                }
            });
        } else if (held.startsWith(QLatin1String("keyboard"))) {
            key(QEvent::KeyPress, false);
            maker.setInterval(kRepeatMs);
            connect(&maker, &QTimer::timeout, this, [&] {
                if (window.clock.elapsed() < kHoldMs) {
                    if (held == QLatin1String("keyboard")) {
                        key(QEvent::KeyPress, true);
                    } else {
                        const qint64 made = display.elapsed() + 1000;
                        key(QEvent::KeyRelease, false, made);
                        key(QEvent::KeyPress, false, made);
                    }
                    return;
                }
                maker.stop();
                key(QEvent::KeyRelease, false);
                releasedAt = window.clock.elapsed();
            });
        } else {
            const QPoint middle = window.key->rect().center();
            queue.Add([&, middle] { QTest::mousePress(window.key, Qt::LeftButton, {}, middle); });
            maker.setSingleShot(true);
            maker.setInterval(kHoldMs);
            // The key's repeats are ticks of its own timer: a tick due
            // during a move is refused (no command inside another), none
            // waits for its turn. The moves end with the release as the
            // window takes it.
            connect(&maker, &QTimer::timeout, this, [&, middle] {
                queue.Add([&, middle] {
                    QTest::mouseRelease(window.key, Qt::LeftButton, {}, middle);
                    releasedAt = window.clock.elapsed();
                });
            });
        }
        maker.start();
        QTRY_VERIFY_WITH_TIMEOUT(releasedAt >= 0 && queue.Empty() && !IsCommandRunning(), 30000);
        QTest::qWait(100);  // a repeat's tick still due
        SetPauseScale(0);
        int afterRelease = 0;
        for (const qint64 moved : std::as_const(window.movedAt))
            afterRelease += moved > releasedAt ? 1 : 0;
        if (held == QLatin1String("presses")) {
            QCOMPARE(window.movedAt.size(), 20);
        } else {
            QVERIFY2(afterRelease <= 1, qPrintable(QStringLiteral("%1 moves after the release").arg(afterRelease)));
            // It moved all the while it was held: the pause's 30 ms each, or close.
            QVERIFY2(window.movedAt.size() >= 10, qPrintable(QString::number(window.movedAt.size())));
        }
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
