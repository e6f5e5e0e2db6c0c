/*
 * Supplies the SQL and one ready-made list for the placement screen. Two functions only return
 * statement text, for the caller to open with its own bound values; the third runs its query on
 * the session's connection and turns the rows into lookup items.
 */
#include "outcomes/frmPlacementData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/functions/VbFunctions.h"
#include "state/DataAccessState.h"
#include "state/Session.h"

using namespace platform;

QString PlacementRowsSql()
{
    // The markers are filled by position: the client's number first, then the ServiceID.
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM Placements ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("AND ServiceID = ? ") + QStringLiteral("ORDER BY EntryDate");
}

QString PlacementEmployerRowsSql()
{
    return QStringLiteral("SELECT * ") + QStringLiteral("FROM Employers ") + QStringLiteral("WHERE SocSecNo = ? ")
        + QStringLiteral("ORDER BY HireDate DESC");
}

QList<LookupItem> PlacementEmployerItems(const Session& session, const QString& socSecNo)
{
    QList<LookupItem> items;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT EmployerName, EmployerID FROM Employers ") + QStringLiteral("WHERE SocSecNo = ? ")
                + QStringLiteral("ORDER BY EmployerName"),
            *session.gDataConnection, adOpenStatic, adLockReadOnly, {socSecNo});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant name = rs.Value(QStringLiteral("EmployerName"));
        // A NULL name becomes empty text here, so it and a name of blanks both fail the test
        // below.
        const QString text = vb::IsNull(name) ? QString() : name.toString().trimmed();
        if (!text.isEmpty())
            items.append({text, long(rs.Value(QStringLiteral("EmployerID")).toLongLong())});
    }
    rs.Close();
    return items;
}
