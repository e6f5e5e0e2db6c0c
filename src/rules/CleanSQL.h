#pragma once

#include <QString>

// Rewrites a statement of the file-database dialect for the connected
// database, chosen by gDatabaseType: Oracle loses brackets and ";", MySQL
// loses brackets, writes true and false as -1 and 0 and turns text joins into
// concat(...). Quoted texts and longer words are never changed.
QString CleanSQL(const QString& sql);
// The same for a given database type (1 none, 2 Jet, 3 SQL Server, 4 Oracle, 5 MySQL).
QString CleanSQLFor(const QString& sql, int databaseType);
