#pragma once

#include "forms/clientlist/ClientList.h"
#include "forms/clientlist/ListLaidOutAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

// A press and release of the mouse on LIST's middle, and the events they cause handled.
inline void PressAsTheMouseDoes(QComboBox* list)
{
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    QApplication::processEvents();
}

// Presses LIST as the mouse does and waits until its drop-down is on the
// screen (every pending event handled, the popup painted); in ms. A client
// list still being read or placing its rows drops down once done: the wait
// goes on until then (at most 10 s); a list that shows nothing once they are
// done (a box its form keeps locked in browse mode) is given 300 ms more.
// ROWS is how many rows the drop-down shows (-1 when it did not open). The
// drop-down is closed again, not timed.
inline double PressAndShow(QComboBox* list, int* rows)
{
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    PressAsTheMouseDoes(list);
    QElapsedTimer settled;  // since nothing was read or placed any more
    while (!list->view()->isVisible() && timer.elapsed() < 10000) {
        if (ClientListReadingAside() || !ListLaidOut(list))
            settled.invalidate();
        else if (!settled.isValid())
            settled.start();
        else if (settled.elapsed() > 300)
            break;
        QThread::usleep(200);
        QApplication::processEvents();
    }
    list->view()->window()->grab();  // what the screen shows: the popup painted
    const double ms = timer.nsecsElapsed() / 1e6;
    *rows = list->view()->isVisible() ? list->view()->model()->rowCount() : -1;
    list->hidePopup();
    QApplication::processEvents();
    return ms;
}

// A press on a client list that drops down with the clients read so far.
struct AsReadTimes {
    double shownMs = -1;  // from the press until the drop-down is on the screen
    int shownRows = -1;  // the rows it showed then
    double wholeMs = -1;  // from the press until every client is in it, painted
    int wholeRows = -1;
};

// Presses LIST as PressAndShow does and times the drop-down on the screen
// with the rows it shows then; left open, then until WHOLE says every client
// is read and its rows are placed (at most 60 s), painted again. Closed
// again, not timed.
inline AsReadTimes PressAndShowAsRead(QComboBox* list, const std::function<bool()>& whole)
{
    AsReadTimes times;
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    PressAsTheMouseDoes(list);
    while (!list->view()->isVisible() && timer.elapsed() < 60000) {
        QThread::usleep(200);
        QApplication::processEvents();
    }
    if (!list->view()->isVisible())
        return times;
    list->view()->window()->grab();
    times.shownMs = timer.nsecsElapsed() / 1e6;
    times.shownRows = list->view()->model()->rowCount();
    while (!(whole() && ListLaidOut(list)) && timer.elapsed() < 60000) {
        QThread::usleep(200);
        QApplication::processEvents();
    }
    list->view()->window()->grab();
    times.wholeMs = timer.nsecsElapsed() / 1e6;
    times.wholeRows = list->view()->isVisible() ? list->view()->model()->rowCount() : -1;
    list->hidePopup();
    QApplication::processEvents();
    return times;
}

// The longest time the window's thread went without handling its events
// while the watch lives: a timer of 1 ms notes the gaps between its ticks.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double LongestMs() const { return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
