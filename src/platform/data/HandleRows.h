#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <functional>

// Rows read straight from the file database's statement, value by value as
// sqlite3 holds them: a list of a million rows read without a QVariant or a
// cached result row in between.

typedef struct sqlite3 sqlite3;

namespace platform {

class Connection;

// The sqlite3 handle of an open file database; nullptr for any other connection.
sqlite3* FileHandle(Connection& connection);

// One value of the row being read; its text lasts until the next row.
struct HandleValue {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QStringView text;  // a Text value
};

// Whether CONNECTION reads rows through ReadByHandle: an open file database.
bool ReadsByHandle(Connection& connection);

// Runs STATEMENT (the file-database dialect, without parameters) on the file
// database of CONNECTION and hands the first COLUMNS values of each row to
// ROW, in order, until it answers false. Throws DataError as the statement
// fails, before or while the rows are read.
void ReadByHandle(Connection& connection, const QString& statement, int columns,
                  const std::function<bool(const HandleValue* values)>& row);

} // namespace platform
