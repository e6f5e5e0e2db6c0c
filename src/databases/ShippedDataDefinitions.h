#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// The definitions of the shipped data database (db/data.sql, built into the
// program): what an older data database that lacks a table or an index of
// today's is given, from the same statements that make a new one.

// The statements of a statement text, in order. With splitOnSemicolon a
// statement runs until a line that ends with ";" (multi-line DDL); otherwise
// every non-empty line is one statement. Lines starting with "--" are comments.
QStringList SplitStatements(const QString& text, bool splitOnSemicolon = true);

// Every statement of the shipped data database.
const QStringList& ShippedDataStatements();
// The shipped statements that make TABLE: its CREATE TABLE, its indexes and
// its rows, in the shipped order; empty when no such table is shipped.
QStringList ShippedTableStatements(const QString& table);
// The shipped CREATE INDEX statement of INDEX; empty when none is shipped.
QString ShippedIndexStatement(const QString& index);

// Whether the connection's database has the index INDEX on TABLE. A server
// reached through ODBC is taken to have it (the program cannot tell there).
bool IndexExists(platform::Connection& db, const QString& table, const QString& index);

// Gives the data database of the connection the shipped look-up tables of
// the legacy import and its error log (ErrorCodes with its rows, ZipCodes)
// and the client list's name index (IX_Intake_Name) where it lacks them;
// what it holds already is left as it is. Each table comes whole or not at
// all. Returns the names of what was added. Throws DataError.
QStringList AddMissingShippedDefinitions(platform::Connection& db);
