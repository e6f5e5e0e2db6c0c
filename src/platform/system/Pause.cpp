#include "platform/system/Pause.h"
#include "platform/system/EventPump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace platform {

namespace {
double g_scale = 1.0;
double g_delayScale = 1.0;
int g_pumping = 0;

struct PumpGuard {
    PumpGuard() { ++g_pumping; }
    ~PumpGuard() { --g_pumping; }
};

// Runs the window events of the moment, the user's input held back: a click
// or a key must not start a second command inside this one. The window
// system says once that input has come; the input held back here would wait
// for the next input after it (a key pressed during a pause until the mouse
// moves), so the event loop is woken to take it in order as soon as the
// command returns to it.
void RunEventsHoldingInput(int maxMilliseconds)
{
    PumpGuard guard;
    if (maxMilliseconds > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, maxMilliseconds);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        loop->wakeUp();
}
}

bool EventsRunInsideHandler() { return g_pumping > 0; }

void SetPauseScale(double scale) { g_scale = scale < 0 ? 0 : scale; }

void SetDelayScale(double scale) { g_delayScale = scale < 0 ? 0 : scale; }

int ScaledDelay(int milliseconds) { return static_cast<int>(milliseconds * g_delayScale); }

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
