#include "platform/data/sharing/ServerSessionTag.h"

#include "platform/data/sharing/UserRoster.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform {

void TagServerSession(QSqlDatabase& db)
{
    const QString table = QString::fromLatin1(kSessionTagTable);
    QSqlQuery query(db);
    // Made by the first session that finds it missing; an account without the
    // right to make it goes on untagged.
    if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table
                    + QStringLiteral(" (SessionID BIGINT UNSIGNED NOT NULL PRIMARY KEY, MachineName VARCHAR(64) NOT NULL, "
                                     "UserName VARCHAR(64) NOT NULL, Account VARCHAR(300) NOT NULL)")))
        return;
    // Only the account's own sessions are all in its view of the process list.
    query.exec(QStringLiteral("DELETE FROM ") + table
               + QStringLiteral(" WHERE Account = CURRENT_USER() AND SessionID <> CONNECTION_ID() AND SessionID NOT IN "
                                "(SELECT ID FROM INFORMATION_SCHEMA.PROCESSLIST)"));
    query.prepare(QStringLiteral("REPLACE INTO ") + table
                  + QStringLiteral(" (SessionID, MachineName, UserName, Account) VALUES (CONNECTION_ID(), ?, ?, CURRENT_USER())"));
    query.addBindValue(RosterMachineName().left(64));
    query.addBindValue(RosterUserName().left(64));
    query.exec();
}

} // namespace platform
