/*
 * Supplies the statements for the state-authorization records and answers two questions: what a
 * counselor is called, and whether an authorization is still referred to. The two statement
 * builders only return text, with the client number left as a parameter; CounselorName and
 * AuthorizationUsedBy run their own queries on the session's connection.
 */
#include "authorizations/frmStateAuthorizationData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

using namespace platform;

QString ActiveCounselorsSql()
{
    // IsActive<>0 accepts 1 and -1 alike.
    return QStringLiteral("SELECT DRCounselorID, CounselorName ") + QStringLiteral("FROM DRCounselors ")
        + QStringLiteral("WHERE IsActive<>0 ") + QStringLiteral("ORDER BY CounselorName ");
}

QString ClientAuthorizationsSql()
{
    return QStringLiteral("SELECT * FROM StateAuthorization ") + QStringLiteral("WHERE StateAuthorization.SocSecNo = ? ")
        + QStringLiteral("ORDER BY DocNo");
}

// No row gives nullopt, while a row with a null name gives an empty string, so a caller can tell
// the two apart.
std::optional<QString> CounselorName(const Session& session, qlonglong counselorId)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT CounselorName FROM DRCounselors WHERE DRCounselorID = ?"), *session.gDataConnection,
            adOpenForwardOnly, adLockReadOnly, {counselorId});
    if (rs.Eof())
        return std::nullopt;
    return rs.Value(QStringLiteral("CounselorName")).toString().trimmed();
}

const QStringList& AuthorizationUsers()
{
    static const QStringList tables{QStringLiteral("CaseNotes"), QStringLiteral("StatusReport"), QStringLiteral("FollowUp"),
                                    QStringLiteral("Placements")};
    return tables;
}

QString AuthorizationUsedBy(const Session& session, qlonglong authorizationId)
{
    // Stops at the first table with a match: if StatusReport and Placements both hold rows,
    // StatusReport is returned and Placements is not read.
    for (const QString& table : AuthorizationUsers()) {
        Recordset rs;
        // The table's name is one of the fixed names above, never typed.
        // Inside the delete's transaction the rows read stay as read.
        const QString sql = QStringLiteral("SELECT COUNT(AuthorizationID) AS RecCount ") + QStringLiteral("FROM ") + table
            + QStringLiteral(" WHERE AuthorizationID=?");
        rs.Open(session.gDataConnection->LockingRead(table, sql), *session.gDataConnection, adOpenStatic, adLockReadOnly,
                {authorizationId});
        const bool used = !rs.Eof() && rs.Value(QStringLiteral("RecCount")).toLongLong() > 0;
        rs.Close();
        if (used)
            return table;
    }
    return {};
}
