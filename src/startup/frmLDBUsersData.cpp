/*
 * Turns the server's process list for the current database into display lines. The joined query
 * supplies both the program's tags and the raw host and user. The fallback query returns the same
 * four columns, so one loop reads either result.
 */
#include "startup/frmLDBUsersData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/sharing/ServerSessionTag.h"
#include "platform/data/sharing/UserRoster.h"

#include <QSqlQuery>

QStringList ServerSessionUsers(platform::Connection& connection)
{
    // The left join keeps sessions without a tag row; their MachineName comes back null, which the
    // loop tests for.
    const QString sessions = QStringLiteral("SELECT p.HOST, p.USER, t.MachineName, t.UserName "
                                            "FROM INFORMATION_SCHEMA.PROCESSLIST p LEFT JOIN ")
        + QString::fromLatin1(platform::kSessionTagTable)
        + QStringLiteral(" t ON t.SessionID = p.ID WHERE p.DB = DATABASE() ORDER BY p.ID");
    QSqlQuery query;
    try {
        query = connection.RunNative(sessions, {}, true);
    } catch (const platform::DataError&) {
        // A server that keeps no tags: its sessions as it names them.
        query = connection.RunNative(QStringLiteral("SELECT HOST, USER, NULL, NULL FROM INFORMATION_SCHEMA.PROCESSLIST "
                                                    "WHERE DB = DATABASE() ORDER BY ID"),
                                     {}, true);
    }
    QStringList users;
    while (query.next()) {
        QString line;
        if (!query.value(2).isNull()) {
            line = platform::WorkstationLine(query.value(2).toString(), query.value(3).toString());
        } else {
            QString host = query.value(0).toString();
            const qsizetype colon = host.lastIndexOf(u':');
            if (colon > 0)
                host.truncate(colon);  // the client's port says nothing about who it is
            line = platform::WorkstationLine(host, query.value(1).toString());
        }
        // Several sessions of one workstation give equal lines; the first keeps its place in
        // session ID order.
        if (!users.contains(line))
            users << line;
    }
    return users;
}
