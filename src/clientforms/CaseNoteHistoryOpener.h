#pragma once

#include <QString>

// Opens the case-note history window (registered as "frmCaseNoteHistory")
// for the client and the month of a date box's text, captioned with the
// client's names. The window keeps that client and month, whatever client
// another window makes current later. An empty text, or one that is no date,
// only beeps. A window already open takes the new client and month and is
// activated again, which lists them.
void ShowCaseNoteHistory(const QString& socSecNo, const QString& dateText, const QString& firstName,
                         const QString& lastName);
