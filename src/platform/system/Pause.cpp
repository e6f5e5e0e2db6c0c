#include "platform/system/Pause.h"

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
}

void SetPauseScale(double scale) { g_scale = scale < 0 ? 0 : scale; }

void SetDelayScale(double scale) { g_delayScale = scale < 0 ? 0 : scale; }

int ScaledDelay(int milliseconds) { return static_cast<int>(milliseconds * g_delayScale); }

void DoEvents()
{
    if (g_pumping > 0 || !QCoreApplication::instance())
        return;
    PumpGuard guard;
    // User input waits: a click must not start a second command inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Pause(int milliseconds)
{
    const int wait = static_cast<int>(milliseconds * g_scale);
    if (wait <= 0)
        return;  // no pause: the events wait for the event loop
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < wait) {
        if (g_pumping == 0 && QCoreApplication::instance()) {
            PumpGuard guard;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(0, wait - timer.elapsed())));
    }
    DoEvents();
}

} // namespace platform
