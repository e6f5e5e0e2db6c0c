// A server reached through ODBC: statements pass as written, and what the
// data layer cannot find out of it is taken as there.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/DatabaseEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>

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

void OdbcEngine::SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const
{
    // SQL Server renames through sp_rename, its definitions inside a
    // transaction; the names go as quoted texts.
    auto text = [](const QString& name) { return QStringLiteral("N'") + QString(name).replace(u'\'', QStringLiteral("''")) + u'\''; };
    RunAsOneStep(db, {QStringLiteral("EXEC sp_rename ") + text(table) + QStringLiteral(", ") + text(old),
                      QStringLiteral("EXEC sp_rename ") + text(work) + QStringLiteral(", ") + text(table)});
}

// The catalogue is not read here: nothing is known to be made again.
QList<SchemaObject> OdbcEngine::ObjectsOnTable(Connection&, const QString&) const { return {}; }

QStringList OdbcEngine::ViewsNaming(Connection&, const QString&) const { return {}; }

QList<ForeignKey> OdbcEngine::ForeignKeysTiedTo(Connection&, const QString&) const { return {}; }

QString OdbcEngine::ColumnDefinition(Connection&, const QString&, const QString&) const { return {}; }

QStringList OdbcEngine::TableConstraints(Connection&, const QString&) const { return {}; }

// Not asked of every ODBC server: a copy counts on as the server sets it.
void OdbcEngine::KeepCounter(Connection&, const QString&, const QString&) const {}

void OdbcEngine::CopyTable(Connection& db, const QString& table, const QString& copy) const
{
    db.RunNative(QStringLiteral("SELECT * INTO ") + db.QuoteName(copy) + QStringLiteral(" FROM ") + db.QuoteName(table), {}, true);
}

QList<RunningStatement> OdbcEngine::StatementsRunning(Connection&) const { return {}; }

void OdbcEngine::DropIndex(Connection& db, const QString& table, const QString& index) const
{
    db.RunNative(QStringLiteral("DROP INDEX ") + db.QuoteName(index) + QStringLiteral(" ON ") + db.QuoteName(table), {}, true);
}

void OdbcEngine::RenameTable(Connection& db, const QString& from, const QString& to) const
{
    auto text = [](const QString& name) { return QStringLiteral("N'") + QString(name).replace(u'\'', QStringLiteral("''")) + u'\''; };
    db.RunNative(QStringLiteral("EXEC sp_rename ") + text(from) + QStringLiteral(", ") + text(to), {}, true);
}

// Nothing the data layer can ask of every ODBC server.
bool OdbcEngine::TakeSessionLock(Connection&, const QString&) const { return false; }
bool OdbcEngine::SessionLockHeld(Connection&, const QString&) const { return false; }

// A row a statement: not every ODBC server takes a list of rows.
int OdbcEngine::RowsPerInsert(int) const { return 1; }

void OdbcEngine::ReleaseCacheMemory(Connection&) const {}

} // namespace platform
