// A server reached through ODBC: statements pass as written, and what the
// data layer cannot find out of it is taken as there.
#include "platform/data/Connection.h"
#include "platform/data/DatabaseEngine.h"

#include <QSqlDatabase>

namespace platform {

QString OdbcEngine::ProbeStatement(const QString&, const QString&) const { return QStringLiteral("SELECT 1"); }

bool OdbcEngine::HasIndex(Connection&, const QString&, const QString&) const { return true; }

QString OdbcEngine::DatabaseFile(const QSqlDatabase&) const { return {}; }

QString OdbcEngine::NullSafeEquals() const { return QStringLiteral(" IS ?"); }

QString OdbcEngine::InsertDefaults(const QString& quotedTable) const
{
    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
}

QString OdbcEngine::LockingRead(Connection&, const QString&, const QString& selectSql) const { return selectSql; }

} // namespace platform
