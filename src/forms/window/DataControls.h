#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;
namespace platform { class Recordset; class DataError; }

// The walk through a data form's record set, kept alike on every form.
enum DataAction { CountRecords = 0, MoveFirstRecord = 1, MovePriorRecord = 2, MoveNextRecord = 3, MoveLastRecord = 4 };

// Counts a freshly opened set or moves in it; keeps the tab's position, count
// and saved row, beeps past either end, and returns "Record n of m" (empty
// when the set has no rows).
// The state kept is the form's (the program-wide names' without a form).
QString DataControl(const QObject* form, int action, platform::Recordset& rs, int tab);
QString DataControl(int action, platform::Recordset& rs, int tab);
QString RecordPositionText(long position, long count);
void ShowRecordPosition(QWidget* form, int tab);
// Asked before a command that would throw away unsaved edits; true to go on.
// The box carries the title given (the form asking), or the program's
// screen title.
bool ConfirmAbandonChanges(QWidget* form, int tab, const QString& prompt = {}, const QString& title = {});
// The lines of a message that refuses a delete; none when the row may go.
using DeleteRefusalCheck = std::function<QStringList()>;
// Asks, deletes the current row and stands on a neighbouring one; true when
// deleted. The refusal check runs before the question and again inside the
// delete's transaction, so that a row another workstation starts to use
// meanwhile is kept. A delete that fails for a cause outside the program
// (locked, read-only, connection lost, disk full) is told, and the row stays.
// The count, position and saved row kept are the form's (the program-wide
// names' without a form).
bool rtnDeleteRecord(const QObject* form, platform::Recordset& rs, int tab, const QString& prompt = {},
                     const DeleteRefusalCheck& refusal = {});
bool rtnDeleteRecord(platform::Recordset& rs, int tab, const QString& prompt = {},
                     const DeleteRefusalCheck& refusal = {});
// A screen's record set that could not open because the data database
// lacks its table, or holds it damaged: says so, naming the table (where the
// engine names a damaged one), and switches the screen off but for Return
// (LockScreenButReturn). False (nothing done) for any other failure.
bool ScreenTableMissing(QWidget* form, const platform::DataError& error);
// Whether the screen was switched off so, for the rest of its life.
bool IsScreenTableMissing(const QWidget* form);
// Every field and command of the screen off but Return: its menu item, its
// shortcut and its toolbar key.
void LockScreenButReturn(QWidget* form);
// What a delete that failed for a cause outside the program tells the user.
QString DeleteFailedMessage(const platform::DataError& error);

// A column of the current row; no value when the row lacks the column, so a
// form shows the fields it can and leaves the others empty.
QVariant ColumnValue(platform::Recordset& rs, const QString& column);
// Writes a column of the pending row; a column the row lacks is skipped.
void SetColumnIfPresent(platform::Recordset& rs, const QString& column, const QVariant& value);
