#pragma once

#include <QString>

// Messages: the title of every message box and the status bar's default hint.
extern QString gScreenTitle;
extern QString gDefaultStatusText;

// Shows TEXT in a message box of STYLE under the screen title and returns
// the answer.
int ShowMessage(const QString& text, int style);

// Lines of a message are joined with CR LF.
inline const QString vbCrLf = QStringLiteral("\r\n");
