// The embedded file database: what it needs that a server does not.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/FileHandle.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sqlite3.h>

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
    RunAsOneStep(db, {QStringLiteral("ALTER TABLE ") + db.QuoteName(table) + QStringLiteral(" RENAME TO ") + db.QuoteName(old),
                      QStringLiteral("ALTER TABLE ") + db.QuoteName(work) + QStringLiteral(" RENAME TO ") + db.QuoteName(table)});
}

QList<SchemaObject> SqliteEngine::ObjectsOnTable(Connection& db, const QString& table) const
{
    // A trigger goes with its table, and a rename checks every view and
    // trigger naming a table: both are made again, and the indexes (those
    // the engine made for a key have no statement). In the order made.
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                  "WHERE type IN ('index', 'view', 'trigger') AND sql IS NOT NULL "
                                                  "ORDER BY rowid"),
                                   {}, true);
    QList<SchemaObject> objects;
    while (found.next()) {
        const QString type = found.value(0).toString();
        const QString sql = found.value(3).toString();
        SchemaObject object;
        object.name = found.value(1).toString();
        object.definition = sql;
        if (type == QLatin1String("index")) {
            if (found.value(2).toString().compare(table, Qt::CaseInsensitive) != 0)
                continue;
            object.kind = SchemaObject::Kind::Index;
        } else {
            if (!DefinitionNames(sql, table))
                continue;
            object.kind = type == QLatin1String("view") ? SchemaObject::Kind::View : SchemaObject::Kind::Trigger;
        }
        objects << object;
    }
    return objects;
}

QStringList SqliteEngine::ViewsNaming(Connection& db, const QString& table) const
{
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'view' ORDER BY rowid"),
                                   {}, true);
    QStringList views;
    while (found.next())
        if (DefinitionNames(found.value(1).toString(), table))
            views << found.value(0).toString();
    return views;
}

void SqliteEngine::RenameTable(Connection& db, const QString& from, const QString& to) const
{
    // Otherwise the rename reads every view and trigger of the file again
    // and fails on any one naming a table that is gone, wherever it is.
    db.RunNative(QStringLiteral("PRAGMA legacy_alter_table = ON"), {}, true);
    try {
        db.RunNative(QStringLiteral("ALTER TABLE ") + db.QuoteName(from) + QStringLiteral(" RENAME TO ") + db.QuoteName(to), {}, true);
    } catch (const DataError&) {
        db.RunNative(QStringLiteral("PRAGMA legacy_alter_table = OFF"), {}, true);
        throw;
    }
    db.RunNative(QStringLiteral("PRAGMA legacy_alter_table = OFF"), {}, true);
}

// The file database's update record is a locked file beside it: no session locks.
bool SqliteEngine::TakeSessionLock(Connection&, const QString&) const { return false; }
bool SqliteEngine::SessionLockHeld(Connection&, const QString&) const { return false; }

// A row a statement: the file database's rows go through one prepared
// statement without a round trip, so a list of rows spares nothing.
int SqliteEngine::RowsPerInsert(int) const { return 1; }

void SqliteEngine::ReleaseCacheMemory(Connection& db) const
{
    if (sqlite3* file = FileHandle(db))
        sqlite3_db_release_memory(file);
}

} // namespace platform
