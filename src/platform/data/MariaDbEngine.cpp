// A MariaDB or MySQL server: what it needs that the file database does not.
#include "platform/data/Connection.h"
#include "platform/data/DatabaseEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform {

QString MariaDbEngine::ProbeStatement(const QString&, const QString&) const { return QStringLiteral("SELECT 1"); }

bool MariaDbEngine::HasIndex(Connection& db, const QString& table, const QString& index) const
{
    // The server keeps table names in lower case (lower_case_table_names=1).
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = ?"),
                                   {table.toLower(), index}, true);
    return found.next();
}

QString MariaDbEngine::DatabaseFile(const QSqlDatabase&) const { return {}; }

QString MariaDbEngine::NullSafeEquals() const { return QStringLiteral(" <=> ?"); }

QString MariaDbEngine::InsertDefaults(const QString& quotedTable) const
{
    return QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quotedTable);
}

QString MariaDbEngine::LockingRead(Connection&, const QString&, const QString& selectSql) const
{
    // Locks the rows and the gaps the statement reads.
    return selectSql + QStringLiteral(" FOR UPDATE");
}

void MariaDbEngine::SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const
{
    // The server renames both in one statement, atomically.
    db.RunNative(QStringLiteral("RENAME TABLE ") + db.QuoteName(table) + QStringLiteral(" TO ") + db.QuoteName(old)
                     + QStringLiteral(", ") + db.QuoteName(work) + QStringLiteral(" TO ") + db.QuoteName(table),
                 {}, true);
}

} // namespace platform
