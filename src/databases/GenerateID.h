#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The next key of a table on the program's data database (highest key + 1),
// for a caller that only wants to know it: nothing is reserved, and a row is
// stored under a generated key with platform::InsertWithGeneratedID on the
// connection that stores it (platform/data/recordset/TableKeys.h). A failure ends in the
// error report with the routine's name as the tag.

// Read on a connection of its own to CONNECT; 1 for an empty table. The
// flag is kept for the callers' sake and changes nothing.
qint32 GenerateID(const QString& connect, const QString& table, const QString& field, int flag = 0);

// The same on the data connection DATA, with the key of an empty table given.
qint32 GenerateID2(platform::Connection& data, const QString& table, const QString& field, qint32 startValue);
