#pragma once

#include <QString>

#include <functional>

namespace platform { class Connection; }

// Rewrites a statement of the file-database dialect for the connected
// database, chosen by gDatabaseType: Oracle loses brackets and ";", MySQL
// loses brackets, writes true and false as -1 and 0 and turns joins of texts
// into concat(...) (a join that is a whole ORDER BY item into the list of its
// columns). A "+" joins texts only where its terms hold text: a quoted text, a
// text function's call or a text column of the tables the statement names
// (read from DATA, the connection the statement runs on); "MAX(ID) + 1"
// stays a sum. Quoted texts and longer words are never changed.
QString CleanSQL(platform::Connection& data, const QString& sql);
// The same for a given database type (1 none, 2 Jet, 3 SQL Server, 4 Oracle,
// 5 MySQL); the column test says whether a column (plain name) holds text.
QString CleanSQLFor(const QString& sql, int databaseType,
                    const std::function<bool(const QString& column)>& isTextColumn = {});
