/*
 * Runs the sign-on's two queries on UserNames through a recordset the caller supplies, closing
 * whatever it still holds before each open. The candidates stay open for the caller to step
 * through and close, while the placeholder lookup closes the recordset and returns only an ID.
 * Both dereference the session's data connection, so it must exist beforehand.
 */
#include "shell/frmLoginData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

void OpenLoginCandidates(const Session& session, platform::Recordset& users, const QString& userName)
{
    // Inactive users (type 0 or less) are never candidates.
    const QString sql = QStringLiteral("SELECT * FROM UserNames") + QStringLiteral(" WHERE UCase(UserName) = ? ")
        + QStringLiteral("AND UserType > 0");
    if (users.IsOpen())
        users.Close();
    // UCase folds the column and toUpper the typed name, so "Smith" is bound as SMITH and finds a
    // stored "smith".
    users.Open(CleanSQL(*session.gDataConnection, sql), *session.gDataConnection, platform::adOpenKeyset, platform::adLockOptimistic,
               {userName.toUpper()});
}

long PlaceholderUserId(const Session& session, platform::Recordset& users, long managerId)
{
    const QString sql = QStringLiteral("SELECT ID FROM UserNames") + QStringLiteral(" WHERE UserName >= 'UNASSIGNED0' ")
        + QStringLiteral(" AND UserName <= 'UNASSIGNED9' ") + QStringLiteral(" AND MgrID = ?")
        + QStringLiteral(" ORDER BY ID;");
    if (users.IsOpen())
        users.Close();
    users.Open(CleanSQL(*session.gDataConnection, sql), *session.gDataConnection, platform::adOpenKeyset, platform::adLockOptimistic,
               {static_cast<qlonglong>(managerId)});
    long id = 0;
    // With no row, id stays 0; with several, ORDER BY makes the lowest ID the answer.
    if (!users.Eof()) {
        users.MoveFirst();
        id = static_cast<long>(users.Value(QStringLiteral("ID")).toLongLong());
    }
    users.Close();
    return id;
}
