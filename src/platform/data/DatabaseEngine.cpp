/*
 * Hands out the engine object for a backend: three constants built on the first call and shared by
 * every later caller.
 */
#include "platform/data/DatabaseEngine.h"

namespace platform {

const DatabaseEngine& DatabaseEngine::For(Backend backend)
{
    static const SqliteEngine sqlite;
    static const MariaDbEngine mariaDb;
    static const OdbcEngine odbc;
    switch (backend) {
    case Backend::SQLite:
        return sqlite;
    case Backend::MariaDB:
        return mariaDb;
    case Backend::ODBC:
        return odbc;
    }
    return sqlite;
}

} // namespace platform
