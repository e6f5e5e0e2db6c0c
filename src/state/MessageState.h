#pragma once

#include <QString>

// Messages: the title of every message box and the status bar's default hint.
extern QString gScreenTitle;
extern QString gDefaultStatusText;
// Scratch names some screens still assign on the spot (a text being built, an
// answer not read). A message's answer is returned by the call that asks and
// its text is the caller's own: no module reads what another wrote here.
extern QString gMessageText;
extern int gLastAnswer;

// Shows TEXT in a message box of STYLE under the screen title and returns
// the answer.
int ShowMessage(const QString& text, int style);

// Lines of a message are joined with CR LF.
inline const QString vbCrLf = QStringLiteral("\r\n");
