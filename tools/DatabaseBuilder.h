#pragma once

#include <QString>

// Builds a database from a file of statements in the file-database dialect.
// target: a file path (an SQLite file, made anew, readable and writable by
// its owner and group only) or a connection string
// (the tables are made on that server). rtnCipher(text, direction, table) may
// be used in the statements, so enciphered settings can be written plainly.
bool BuildDatabase(const QString& target, const QString& sqlFile, QString* error);
