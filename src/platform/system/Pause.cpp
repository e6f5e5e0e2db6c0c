#include "platform/system/Pause.h"
#include "platform/system/EventPump.h"
#include "platform/system/FixedPauses.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>

#include <optional>
#include <utility>

namespace platform {

namespace {
double g_scale = 1.0;
double g_pausedMs = 0;
int g_pumping = 0;
// What waits for the events run inside a handler to be done.
QList<std::pair<QPointer<QObject>, std::function<void()>>> g_afterPumping;

struct PumpGuard {
    PumpGuard() { ++g_pumping; }
    ~PumpGuard()
    {
        if (--g_pumping > 0)
            return;
        for (auto& [context, run] : std::exchange(g_afterPumping, {}))
            if (context)
                QMetaObject::invokeMethod(context, std::move(run), Qt::QueuedConnection);
    }
};

// The program's own clock for the key repeats, in milliseconds.
qint64 Now()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// When input held back last came free: the end of the last pause (or of the
// last window events run during a command).
qint64 g_inputHeldUntil = -1;

// A held key repeats 25 times a second. The repeats made while a command held
// the input back, or kept the window busy, have all waited by the time they
// come; run one by one they would move on long after the key was released.
// They are dropped: the key still held gives its next repeat within 40 ms,
// and a press of its own (no repeat) always counts, in its order.
class KeyRepeatFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const qint64 made = qint64(key->timestamp());  // the window system's clock
        if (made <= 0)
            return false;  // made by the program itself: no time to judge by
        qint64& releasedAt = m_releasedAt[key->nativeScanCode() != 0 ? qint64(key->nativeScanCode()) : -qint64(key->key())];
        if (type == QEvent::KeyRelease) {
            releasedAt = made;
            return false;
        }
        // A repeat, however the window system tells it: marked so, or a
        // press the same moment as the key's release (a display that repeats
        // a key as release and press together, told apart only while the
        // pair is still in its queue).
        const bool repeat = key->isAutoRepeat() || releasedAt == made;
        const qint64 now = Now();
        // A clock that went back (a new display, a wrapped count) starts anew.
        if (m_lastMade >= 0 && made + 3600000 < m_lastMade)
            m_offset.reset();
        m_lastMade = made;
        // The least delay seen is a key's way through the window system: the
        // two clocks apart by it.
        if (!m_offset || now - made < *m_offset)
            m_offset = now - made;
        if (!repeat)
            return false;
        const qint64 madeHere = made + *m_offset;
        const bool heldBack = madeHere < g_inputHeldUntil;
        const bool late = now - madeHere > kLateMs;
        if (!heldBack && !late)
            return false;
        event->accept();  // an override taken: no shortcut runs for it either
        return true;
    }

private:
    // A repeat that came this much later than it was made waited behind work.
    static constexpr qint64 kLateMs = 100;
    QHash<qint64, qint64> m_releasedAt;  // each key's last release, by its scan code
    std::optional<qint64> m_offset;
    qint64 m_lastMade = -1;
};

void DropStaleKeyRepeats()
{
    static QPointer<QObject> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (filter || !app)
        return;
    filter = new KeyRepeatFilter(app);
    app->installEventFilter(filter);
}

// Runs the window events of the moment, the user's input held back: a click
// or a key must not start a second command inside this one. The window
// system says once that input has come; the input held back here would wait
// for the next input after it (a key pressed during a pause until the mouse
// moves), so the event loop is woken to take it in order as soon as the
// command returns to it.
void RunEventsHoldingInput(int maxMilliseconds)
{
    DropStaleKeyRepeats();
    PumpGuard guard;
    if (maxMilliseconds > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, maxMilliseconds);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    g_inputHeldUntil = Now();
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        loop->wakeUp();
}
}

bool EventsRunInsideHandler() { return g_pumping > 0; }

void AfterEventsInsideHandler(QObject* context, std::function<void()> run)
{
    if (g_pumping == 0)
        QMetaObject::invokeMethod(context, std::move(run), Qt::QueuedConnection);
    else
        g_afterPumping.append({context, std::move(run)});
}

void SetPauseScale(double scale) { g_scale = scale < 0 ? 0 : scale; }

double FixedPausesMs() { return g_pausedMs; }

void DoEvents()
{
    if (g_pumping > 0 || !QCoreApplication::instance())
        return;
    RunEventsHoldingInput(0);
}

void Pause(int milliseconds)
{
    const int wait = static_cast<int>(milliseconds * g_scale);
    if (wait <= 0)
        return;  // no pause: the events wait for the event loop
    g_pausedMs += wait;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < wait) {
        if (g_pumping == 0 && QCoreApplication::instance())
            RunEventsHoldingInput(10);
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(0, wait - timer.elapsed())));
    }
    DoEvents();
}

} // namespace platform
