#pragma once

#include "platform/data/connection/FileHandle.h"
#include "platform/data/types/Backend.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <functional>

// Rows read straight from the engine's own handle, value by value as the
// engine hands them (sqlite3 for the file database, the MariaDB client
// library for a server): a list of a million rows read without a QVariant or
// a cached result row in between.

namespace platform {

class Connection;
class DataError;
class ReadStop;

// The failure of reading rows through a handle the connection no longer has.
DataError ClosedConnection();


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

// One statement's rows read on a connection of its own to the database that
// CONNECTION is open on (the same file, or the same server and account),
// read-only, for a thread other than CONNECTION's: a long list is read while
// the window's thread goes on. What it needs is taken when it is made, on
// CONNECTION's thread; Read then runs on any one thread. It holds no slot in
// a file's list of users: it is this workstation's, for a moment.
class DetachedRead {
public:
    // Throws DataError when CONNECTION is no open file database or server.
    DetachedRead(Connection& connection, const QString& statement);
    // Reads the rows as ReadByHandle hands them (texts as UTF-8) until ROW
    // answers false. Throws DataError. STOP, where given, ends it from
    // another thread: it then returns without a failure.
    void Read(int columns, const std::function<bool(const HandleValue* values)>& row, ReadStop* stop = nullptr) const;

private:
    void ReadUntilStopped(int columns, const std::function<bool(const HandleValue* values)>& row, ReadStop* stop) const;

    Backend m_backend = Backend::SQLite;
    QString m_file;
    QString m_host, m_user, m_password, m_database;
    int m_port = 0;
    int m_busyTimeoutMs = 0;
    QString m_statement;
};

} // namespace platform
