/*
 * Reads the choices for the driver list from the control database into plain structs, so the
 * dialog never handles a recordset.
 */
#include "startup/frmDatabaseData.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/Recordset.h"
#include "state/DataAccessState.h"

using namespace platform;

QList<DataProviderItem> ReadDataProviders()
{
    // gControlDB must be set before the call; no matching rows give an empty list.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Description FROM DataProviders ") + QStringLiteral("WHERE IsSupported ")
                + QStringLiteral("ORDER BY Description"),
            *gControlDB, adOpenStatic, adLockReadOnly);
    QList<DataProviderItem> providers;
    for (; !rs.Eof(); rs.MoveNext())
        providers.append({rs.Value(QStringLiteral("ID")).toInt(), rs.Value(QStringLiteral("Description")).toString()});
    return providers;
}
