/*
 * Unwraps the raw SQLite pointer from the QVariant that Qt's driver returns, once backend, open
 * state and driver are checked.
 */
#include "platform/data/connection/FileHandle.h"

#include "platform/data/connection/Connection.h"

#include <QSqlDriver>

namespace platform {

sqlite3* FileHandle(Connection& connection)
{
    if (connection.GetBackend() != Backend::SQLite || !connection.IsOpen() || !connection.Database().driver())
        return nullptr;
    const QVariant handle = connection.Database().driver()->handle();
    // data() points at the stored pointer, hence the extra dereference; the cast is unchecked, so
    // the type name must match first.
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data())
                                                                             : nullptr;
}

} // namespace platform
