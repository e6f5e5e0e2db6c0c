#pragma once

#include <QString>

// Opens the case-note history window (registered as "frmCaseNoteHistory")
// for the month of a date box's text, captioned with the client's names.
// An empty text, or one that is no date, only beeps. A window already open
// takes the new month and is activated again, which lists it.
void ShowCaseNoteHistory(const QString& dateText, const QString& firstName, const QString& lastName);
