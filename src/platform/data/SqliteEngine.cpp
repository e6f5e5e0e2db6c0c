// The embedded file database: what it needs that a server does not.
#include "platform/data/Connection.h"
#include "platform/data/DatabaseEngine.h"
#include "platform/data/DataError.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform {

QString SqliteEngine::ProbeStatement(const QString& table, const QString& column) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table);
}

bool SqliteEngine::HasIndex(Connection& db, const QString& table, const QString& index) const
{
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                  "AND tbl_name = ? COLLATE NOCASE AND name = ? COLLATE NOCASE"),
                                   {table, index}, true);
    return found.next();
}

QString SqliteEngine::DatabaseFile(const QSqlDatabase& db) const { return db.databaseName(); }

QString SqliteEngine::NullSafeEquals() const { return QStringLiteral(" IS ?"); }

QString SqliteEngine::InsertDefaults(const QString& quotedTable) const
{
    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
}

QString SqliteEngine::LockingRead(Connection& db, const QString& table, const QString& selectSql) const
{
    // Deletes nothing, but takes the file's write lock at once: two
    // workstations never both read before either writes.
    db.RunNative(QStringLiteral("DELETE FROM ") + db.QuoteName(table) + QStringLiteral(" WHERE 0"), {}, true);
    return selectSql;
}

void SqliteEngine::SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const
{
    // Two renames in one transaction: a reader sees both or neither.
    const bool own = !db.InTransaction();
    if (own)
        db.BeginTrans();
    try {
        db.RunNative(QStringLiteral("ALTER TABLE ") + db.QuoteName(table) + QStringLiteral(" RENAME TO ") + db.QuoteName(old), {}, true);
        db.RunNative(QStringLiteral("ALTER TABLE ") + db.QuoteName(work) + QStringLiteral(" RENAME TO ") + db.QuoteName(table), {}, true);
    } catch (const DataError&) {
        if (own)
            db.RollbackTrans();
        throw;
    }
    if (own)
        db.CommitTrans();
}

} // namespace platform
