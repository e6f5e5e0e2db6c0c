#include "platform/system/FreedMemoryReturn.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReturnFreedMemorySoon()
{
#if defined(__GLIBC__)
    // Without the window's event loop to count the moment, at once.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        malloc_trim(0);
        return;
    }
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(kFreedMemoryReturnMs);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();  // counted again from this call
#endif
}

} // namespace platform
