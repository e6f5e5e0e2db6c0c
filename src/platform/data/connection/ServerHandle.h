#pragma once

// The MariaDB client library's connection behind a Qt server connection:
// the connection, the rows read past Qt's driver and the record set's server
// reader all reach the server through it.

#include <QString>

typedef struct st_mysql MYSQL;

namespace platform {

class Connection;
class DataError;

// The open server connection's handle; nullptr for any other connection.
MYSQL* ServerHandle(const Connection& connection);

// Statements sent as text run one at a time, as prepared ones do: a second
// statement after a ';' is refused by the server.
void RefuseStatementBatches(const Connection& connection);

// The failure of SQL the server's handle MYSQL reports, as the data layer
// raises it.
DataError ServerError(const Connection& connection, MYSQL* mysql, const QString& sql);
// The same for a failure the server reported by NUMBER and TEXT (a
// statement's own, say).
DataError ServerError(const Connection& connection, unsigned number, const char* text, const QString& sql);

} // namespace platform
