#pragma once

// The sqlite3 handle behind a Qt file-database connection: the engine and
// the readers of rows by handle reach the file database through it.

typedef struct sqlite3 sqlite3;

namespace platform {

class Connection;

// The sqlite3 handle of an open file database; nullptr for any other connection.
sqlite3* FileHandle(Connection& connection);

} // namespace platform
