#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <functional>

// Rows read straight from the engine's own handle, value by value as the
// engine hands them (sqlite3 for the file database, the MariaDB client
// library for a server): a list of a million rows read without a QVariant or
// a cached result row in between.

typedef struct sqlite3 sqlite3;

namespace platform {

class Connection;

class DataError;

// The failure of reading rows through a handle the connection no longer has.
DataError ClosedConnection();

// The sqlite3 handle of an open file database; nullptr for any other connection.
sqlite3* FileHandle(Connection& connection);

// Gives back the memory of the file database's page cache that no open
// statement holds (a long read filled it); nothing for a server.
void ReleaseCacheMemory(Connection& connection);

// One value of the row being read; its text lasts until the next row.
struct HandleValue {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QStringView text;     // a Text value read as UTF-16
    QByteArrayView utf8;  // a Text value read as UTF-8
};

// How ReadByHandle hands out texts: as UTF-16 in HandleValue::text, or as
// the UTF-8 bytes the engine holds in HandleValue::utf8 (nothing converted).
enum class HandleTexts { Utf16, Utf8 };

// Whether CONNECTION reads rows through ReadByHandle: an open file database
// or MariaDB server.
bool ReadsByHandle(Connection& connection);

// Runs STATEMENT (the file-database dialect, without parameters) on
// CONNECTION and hands the first COLUMNS values of each row to ROW, in order,
// until it answers false. A server's whole numbers come as Integer, its
// decimals and reals as Real, everything else (dates too, in the storage
// form "YYYY-MM-DD[ HH:MM:SS]") as Text. Throws DataError as the statement
// fails, before or while the rows are read; a server connection lost before
// the first row is opened again once, as Connection::Run does.
void ReadByHandle(Connection& connection, const QString& statement, int columns,
                  const std::function<bool(const HandleValue* values)>& row, HandleTexts texts = HandleTexts::Utf16);

} // namespace platform
