/*
 * Lists the workstations that have a session on the connection's current database, in the order of
 * their session IDs and each line once. The server's process list is joined with the session tags
 * for machine and user names, or used alone if that query fails. A first pass turns the rows into
 * sessions, a second leaves out this workstation's own when asked and drops repeats.
 */
#include "databases/ConnectedWorkstations.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/sharing/ServerSessionTag.h"
#include "platform/data/sharing/UserRoster.h"

#include <QSqlQuery>

QStringList ServerWorkstations(platform::Connection& connection, bool othersOnly)
{
    // The left join keeps sessions that have no tag. The fallback query puts NULL in the two tag
    // columns, so the loop reads both results by the same positions and takes each fallback row as
    // untagged.
    const QString sessions = QStringLiteral("SELECT p.HOST, p.USER, t.MachineName, t.UserName, p.ID = CONNECTION_ID() "
                                            "FROM INFORMATION_SCHEMA.PROCESSLIST p LEFT JOIN ")
        + QString::fromLatin1(platform::kSessionTagTable)
        + QStringLiteral(" t ON t.SessionID = p.ID WHERE p.DB = DATABASE() ORDER BY p.ID");
    QSqlQuery query;
    try {
        query = connection.RunNative(sessions, {}, true);
    } catch (const platform::DataError&) {
        // A server that keeps no tags: its sessions as it names them.
        query = connection.RunNative(QStringLiteral("SELECT HOST, USER, NULL, NULL, ID = CONNECTION_ID() "
                                                    "FROM INFORMATION_SCHEMA.PROCESSLIST WHERE DB = DATABASE() ORDER BY ID"),
                                     {}, true);
    }
    struct Session {
        QString line;
        bool tagged = false;
        bool reading = false;
    };
    QList<Session> found;
    QString readingHost;
    while (query.next()) {
        Session session;
        session.tagged = !query.value(2).isNull();
        session.reading = query.value(4).toInt() == 1;
        QString host = query.value(0).toString();
        // "PC7:51234" becomes "PC7"; a host without a colon stays whole.
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon > 0)
            host.truncate(colon);  // the client's port says nothing about who it is
        const QString hostLine = platform::WorkstationLine(host, query.value(1).toString());
        session.line = session.tagged ? platform::WorkstationLine(query.value(2).toString(), query.value(3).toString()) : hostLine;
        // The reading session can stand anywhere in the ID order, so its host line is sure only
        // after the loop; the filtering needs its own pass.
        if (session.reading)
            readingHost = hostLine;
        found << session;
    }
    const QString thisWorkstation = platform::WorkstationLine(platform::RosterMachineName(), platform::RosterUserName());
    QStringList users;
    for (const Session& session : std::as_const(found)) {
        // Like is compared with like: a tagged session with this machine's own names, an untagged
        // one with the host and user the server shows for the reading session.
        if (othersOnly
            && (session.reading || (session.tagged ? session.line == thisWorkstation : session.line == readingHost)))
            continue;
        if (!users.contains(session.line))
            users << session.line;
    }
    return users;
}
