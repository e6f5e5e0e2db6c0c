#pragma once

#include <QDate>
#include <QString>

// The period's condition on the case notes' date, in the file-database
// dialect, for statements that read every client's notes of a period. Up to
// two months the notes are read by their date (IX_CaseNotes_Date); a longer
// period's are read in client order, "+" keeping SQLite from the date index,
// through which it would fetch each note of a fiscal year apart, in twice the
// time. The server ignores the "+"; the rows are the same either way.
bool IsShortNotesPeriod(const QDate& start, const QDate& end);
QString NotesPeriodCondition(const QString& dateColumn, const QDate& start, const QDate& end);
