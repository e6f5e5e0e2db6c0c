#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>

// Presses LIST as the mouse does and waits until its drop-down is on the
// screen (every pending event handled, the popup painted); in ms. ROWS is
// how many rows the drop-down shows (-1 when it did not open). The drop-down
// is closed again, not timed.
inline double PressAndShow(QComboBox* list, int* rows)
{
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    QApplication::processEvents();
    list->view()->window()->grab();  // what the screen shows: the popup painted
    const double ms = timer.nsecsElapsed() / 1e6;
    *rows = list->view()->isVisible() ? list->view()->model()->rowCount() : -1;
    list->hidePopup();
    QApplication::processEvents();
    return ms;
}
