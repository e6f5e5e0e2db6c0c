#pragma once

// Whether another workstation changed a table's rows since they were read,
// told at little cost: a mark taken as the rows are read is compared with
// one taken later, and marks that differ say the rows may have changed.

#include <QString>
#include <QVariantList>

namespace platform {

class Connection;

// The file database's mark is its data version, moved by every other
// connection's commit to the file (this connection's own commits leave it:
// what the program changes itself it keeps current itself). A server's is
// the table's change counter (ChangeCounters, moved by the table's triggers
// TR_<table>_Added, _Deleted and _Renamed on every add, delete and change of
// what a list shows) where the database keeps one; else the table's count of
// rows and highest key. Taken just before a reading of
// every row of the table (ROWS-TO-BE-READ), a server's mark leaves the count
// to the caller: the reading gives it without the server walking an index
// for it, and the caller puts it in at rowsAt (-1: the mark holds no count).
struct ChangeMark {
    QVariantList values;
    int rowsAt = -1;
};

// The mark of TABLE (its key column KEY-COLUMN) on DB now. Throws DataError
// as the reading fails.
ChangeMark TakeChangeMark(Connection& db, const QString& table, const QString& keyColumn, bool rowsToBeRead = false);

// Whether DB's mark of TABLE is read at once where it is asked for (the
// file's data version, a server's change counter). A server's count is read on a connection of its own, off the
// window's thread (a count of a million rows takes a while): by the
// statement below, its values made a mark by MarkOfValues.
bool ChangeMarkOfConnection(Connection& db, const QString& table);
QString ChangeMarkStatement(const QString& table, const QString& keyColumn);
QVariantList MarkOfValues(const QVariant& count, const QVariant& highest);

} // namespace platform
