/*
 * Supplies the user screen's list statements and two checks that ask the database directly. Each
 * check opens a recordset of its own, so the screen's shared users recordset keeps its current
 * row. The administrator check belongs inside the transaction that stores the change, because its
 * answer must still hold when the change is written.
 */
#include "shell/frmUsersData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/UserType.h"
#include "state/Session.h"

using namespace platform;

QString UserListSql() { return QStringLiteral("SELECT * FROM UserNames ORDER BY LastName, FirstName"); }

QString UserTypesListSql() { return QStringLiteral("SELECT * FROM UserTypes ORDER BY UserType;"); }

QString JobTitlesListSql()
{
    return QStringLiteral("SELECT ID, JobTitle FROM JobTitles ") + QStringLiteral("WHERE GroupID=2 ")
        + QStringLiteral("ORDER BY JobTitle");
}

bool UserNameTaken(const Session& session, const QString& userName, const std::optional<QVariant>& exceptId)
{
    QVariantList parameters{userName};
    QString sql = QStringLiteral("SELECT ID FROM UserNames WHERE UserName = ?");
    // Leaves out the row being changed, so a user who keeps the same name does not collide with
    // itself. The ID is appended second because parameters fill the question marks in order.
    if (exceptId) {
        sql += QStringLiteral(" AND ID <> ?");
        parameters << *exceptId;
    }
    Recordset rs;
    rs.Open(sql, *session.gDataConnection, adOpenForwardOnly, adLockReadOnly, parameters);
    return !rs.Eof();
}

bool IsOnlyAdministrator(Connection& connection, qlonglong userId)
{
    // Read under the write lock, so that two workstations never both remove
    // the last but one administrator.
    const QString sql =
        connection.LockingRead(QStringLiteral("UserNames"), QStringLiteral("SELECT ID FROM UserNames WHERE UserType = ?"));
    Recordset administrators;
    administrators.Open(sql, connection, adOpenForwardOnly, adLockReadOnly, {static_cast<int>(UserType::Administrator)});
    bool self = false;
    bool others = false;
    for (; !administrators.Eof(); administrators.MoveNext()) {
        if (administrators.Value(QStringLiteral("ID")).toLongLong() == userId)
            self = true;
        else
            others = true;
    }
    // For user 7, administrators {7} give true and {7, 9} give false. {9} also gives false: user 7
    // is not a stored administrator, so changing that row removes none.
    return self && !others;
}
