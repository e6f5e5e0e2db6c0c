#pragma once

// The title a window gives its message boxes: the screen's own title ("Login
// Screen", "Districts"), which is often only part of its caption. A box asked
// for by a window, or by a routine while that window is active, carries it.
#include <QString>

class QObject;
class QWidget;

namespace platform {

void SetScreenTitle(QWidget* window, const QString& title);
// The screen title of the window holding OBJECT: the nearest one set on it or
// above it, else the caption of its top-level window.
QString ScreenTitleOf(const QObject* object);
// The window OBJECT belongs to (a widget's window, or that of the nearest
// widget it belongs to); null when none.
QWidget* WindowOf(const QObject* object);
// The title of a box asked for by OBJECT (a window, a widget in it, or an
// object it owns): that window's screen title; with none, or for an object
// that belongs to no window, the title of the window for messages.
QString MessageTitleOf(const QObject* object);
// The window a box without one stands over: the modal dialog open, else the
// active window (none when no window of the program is active).
QWidget* WindowForMessages();

} // namespace platform
