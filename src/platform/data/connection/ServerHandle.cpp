/*
 * Takes the MariaDB client's own handle out of an open Qt connection for direct client calls, and
 * turns errors the client reports into the data layer's DataError.
 */
#include "platform/data/connection/ServerHandle.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QSqlDriver>
#include <QSqlError>

#include <mysql.h>

namespace platform {

MYSQL* ServerHandle(const Connection& connection)
{
    if (connection.GetBackend() != Backend::MariaDB || !connection.IsOpen())
        return nullptr;
    const QVariant handle = connection.Database().driver()->handle();
    // Qt names the type as the client library declares it (MYSQL is st_mysql).
    const bool mysql = handle.isValid()
        && (qstrcmp(handle.typeName(), "MYSQL*") == 0 || qstrcmp(handle.typeName(), "st_mysql*") == 0);
    // data() points at the variant's copy of the pointer, hence the extra dereference; the cast
    // holds only because the type name was checked first.
    return mysql ? *static_cast<MYSQL* const*>(handle.data()) : nullptr;
}

void RefuseStatementBatches(const Connection& connection)
{
    if (MYSQL* mysql = ServerHandle(connection))
        mysql_set_server_option(mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF);
}

DataError ServerError(const Connection& connection, MYSQL* mysql, const QString& sql)
{
    // The client keeps only its latest call's error, so call this before using the handle again.
    return ServerError(connection, mysql_errno(mysql), mysql_error(mysql), sql);
}

DataError ServerError(const Connection& connection, unsigned number, const char* text, const QString& sql)
{
    // Shaped like an error from Qt's driver, the number as native code text: 1062 goes to MapError
    // as "1062".
    return connection.MapError(QSqlError(QStringLiteral("QMYSQL: Unable to execute query"), QString::fromUtf8(text),
                                         QSqlError::StatementError, QString::number(number)),
                               sql);
}

} // namespace platform
