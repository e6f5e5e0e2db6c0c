#pragma once

// The MariaDB client library's connection behind a Qt server connection: the
// record set reads a server's rows through it (ServerRows.cpp), byte for
// byte into its store, as it reads the file database through sqlite3.

#include "platform/data/connection/ServerHandle.h"

#include <QString>

typedef struct st_mysql_field MYSQL_FIELD;

class QVariant;

namespace platform {

// A value the server sent for FIELD (P null for NULL) as the record set holds
// it: numbers parsed, texts and bytes as sent, a whole date or date and time
// in the storage form "YYYY-MM-DD[ HH:MM:SS]" when DATECOLUMN (a date column
// of a table) and otherwise as the Qt driver types it. For a reader of the
// server's rows outside the record set (ForwardRows).
QVariant ServerCell(const MYSQL_FIELD& field, const char* p, unsigned long n, bool dateColumn);

} // namespace platform
