#pragma once

#include <QString>

class QObject;

// Messages: the title of a box shown while no window of the program is open
// (during start-up) and the status bar's default hint.
extern QString gScreenTitle;
extern QString gDefaultStatusText;

// The title of a box of WINDOW (or, with none, of the active window, else the
// active form): that window's screen title; with no window open, the start-up
// title.
QString MessageTitle(const QObject* window = nullptr);

// Shows TEXT in a message box of STYLE over WINDOW (or the active window),
// under its title, and returns the answer. With a help context the box has a
// Help button opening that topic.
int ShowMessage(const QString& text, int style, const QObject* window = nullptr, qint32 helpContextId = 0);

// Lines of a message are joined with CR LF.
inline const QString vbCrLf = QStringLiteral("\r\n");
