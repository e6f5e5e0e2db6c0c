#include "startup/frmLDBUsersData.h"

#include "platform/data/Connection.h"

#include <QSqlQuery>

QStringList ServerSessionUsers(platform::Connection& connection)
{
    QStringList users;
    QSqlQuery query = connection.RunNative(
        QStringLiteral("SELECT HOST, USER FROM INFORMATION_SCHEMA.PROCESSLIST WHERE DB = DATABASE()"), {}, true);
    while (query.next()) {
        QString host = query.value(0).toString();
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon > 0)
            host.truncate(colon);  // the client's port says nothing about who it is
        users << (host + u' ' + query.value(1).toString()).trimmed();
    }
    return users;
}
