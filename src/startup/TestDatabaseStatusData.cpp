/*
 * Reads the program's row of the INIFile table into a plain struct, so that the status test can
 * tell a missing table, row or column apart without touching a recordset.
 */
#include "startup/TestDatabaseStatusData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "rules/SharedSettingsRow.h"
#include "state/Session.h"

using namespace platform;

SharedSettingsRow ReadSharedSettings(const Session& session)
{
    // RunTest turns this error into its "not currently available" message and ends the program.
    if (!session.gDataConnection || !session.gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("There is no connection to the data database."));

    SharedSettingsRow row;
    if (!session.gDataConnection->TableExists(QStringLiteral("INIFile"))) {
        row.found = SharedSettingsRow::Found::NoTable;
        return row;
    }
    Recordset rs;
    OpenSharedSettingsRow(rs, *session.gDataConnection, QStringLiteral("*"));
    // With no row, found keeps its default, NoRow.
    if (rs.Eof()) {
        rs.Close();
        return row;
    }
    rs.MoveFirst();
    row.found = SharedSettingsRow::Found::Row;
    // A negative index means the table lacks the column; Value is asked only for columns that
    // exist.
    row.hasVersion = rs.FieldIndex(QStringLiteral("Version")) >= 0;
    if (row.hasVersion)
        row.version = rs.Value(QStringLiteral("Version")).toString().trimmed();
    row.hasUpdateAppDir = rs.FieldIndex(QStringLiteral("UpdateAppDir")) >= 0;
    if (row.hasUpdateAppDir)
        row.updateAppDir = rs.Value(QStringLiteral("UpdateAppDir")).toString();
    rs.Close();
    return row;
}
