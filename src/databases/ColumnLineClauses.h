#pragma once

#include <QString>
#include <QStringList>

// A site can write a check or a reference on a shipped column's own line
// ("LastName TEXT(50) CHECK (LastName <> '')"). A table rebuilt under the
// shipped statement takes the shipped line, so those clauses are carried as
// the table's own, in the words CREATE TABLE takes them: "CHECK (...)",
// "FOREIGN KEY (column) REFERENCES ...", "UNIQUE (column)", each with the
// constraint's name where the line gave one.

// The clauses on LINE (a column's definition beginning with its quoted name
// QUOTEDCOLUMN) that SHIPPEDLINE, the shipped definition of that column, does
// not have, as table constraints. A check without a name is named after its
// column: a server names an unnamed check by a count, which could meet a
// name the table has kept.
QStringList ColumnLineClauses(const QString& quotedColumn, const QString& line, const QString& shippedLine);
