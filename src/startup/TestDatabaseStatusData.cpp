#include "startup/TestDatabaseStatusData.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"

using namespace platform;

SharedSettingsRow ReadSharedSettings(const QString& programName, int databaseType)
{
    if (!gDataConnection || !gDataConnection->IsOpen())
        throw DataError(err::ObjectNotSet, QStringLiteral("There is no connection to the data database."));

    SharedSettingsRow row;
    QString sql = QStringLiteral("SELECT * FROM INIFile ");
    QVariantList parameters;
    if (databaseType != 2) {
        sql += QStringLiteral("WHERE ProgramName = ?");
        parameters << programName;
    }
    Recordset rs;
    for (;;) {
        try {
            rs.Open(CleanSQL(sql), *gDataConnection, adOpenDynamic, adLockOptimistic, parameters);
            break;
        } catch (const DataError& e) {
            if (e.Description().contains(QLatin1String("INIFile"), Qt::CaseInsensitive)) {
                row.found = SharedSettingsRow::Found::NoTable;
                return row;
            }
            if (e.Description().contains(QLatin1String("ProgramName"), Qt::CaseInsensitive) && !parameters.isEmpty()) {
                sql = QStringLiteral("SELECT * FROM INIFile ");
                parameters.clear();
                continue;
            }
            throw;
        }
    }
    if (rs.Eof()) {
        rs.Close();
        return row;
    }
    rs.MoveFirst();
    row.found = SharedSettingsRow::Found::Row;
    row.hasVersion = rs.FieldIndex(QStringLiteral("Version")) >= 0;
    if (row.hasVersion)
        row.version = rs.Value(QStringLiteral("Version")).toString().trimmed();
    row.hasUpdateAppDir = rs.FieldIndex(QStringLiteral("UpdateAppDir")) >= 0;
    if (row.hasUpdateAppDir)
        row.updateAppDir = rs.Value(QStringLiteral("UpdateAppDir")).toString();
    rs.Close();
    return row;
}
