/*
 * Holds the statements for one client's authorizations and for the follow-ups of one client and
 * service, and turns the authorizations into list items over the program's shared data connection.
 */
#include "casenotes/frmFollowUpData.h"

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

QString FollowUpAuthorizationListSql()
{
    return QStringLiteral("SELECT ID, DocNo ") + QStringLiteral("FROM StateAuthorization ")
        + QStringLiteral("WHERE SocSecNo = ? ") + QStringLiteral("ORDER BY ID");
}

// The two markers are filled by position, the Social Security number first and the ServiceID
// second.
QString FollowUpRowsSql()
{
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM FollowUp ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY EntryDate");
}

QList<LookupItem> FollowUpAuthorizationItems(const QString& socSecNo)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(FollowUpAuthorizationListSql(), *gDataConnection, adOpenStatic, adLockReadOnly, {socSecNo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant docNo = rs.Value(QStringLiteral("DocNo"));
        const QString text = docNo.isNull() ? QString() : docNo.toString().trimmed();
        // A row whose DocNo is null or only blanks gets no item, so the list can hold fewer
        // entries than the client has rows.
        if (!text.isEmpty())
            items.append({text, long(rs.Value(QStringLiteral("ID")).toLongLong())});
    }
    rs.Close();
    return items;
}
