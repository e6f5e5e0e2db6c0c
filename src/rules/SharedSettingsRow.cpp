#include "rules/SharedSettingsRow.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "state/ProgramIdentity.h"

using namespace platform;

void OpenSharedSettingsRow(Recordset& rs, Connection& connection, const QString& columns, CursorType cursor,
                           LockType lock)
{
    if (rs.IsOpen())
        rs.Close();
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM INIFile");
    const TableSchema& schema = connection.Schema(QStringLiteral("INIFile"));
    if (schema.IsValid() && !schema.Column(QStringLiteral("ProgramName"))) {
        rs.Open(sql, connection, cursor, lock);
        return;
    }
    // The name is bound, never joined into the statement. A missing table
    // fails here with the engine's own message.
    rs.Open(sql + QStringLiteral(" WHERE ProgramName = ?"), connection, cursor, lock, {gExeName});
}
