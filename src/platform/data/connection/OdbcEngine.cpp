// A server reached through ODBC: statements pass as written, and what the
// data layer cannot find out of it is taken as there (the base class).
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/DatabaseEngine.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace platform {

namespace {

// A name as a quoted text of SQL Server's.
QString NameText(const QString& name) { return QStringLiteral("N'") + QString(name).replace(u'\'', QStringLiteral("''")) + u'\''; }

} // namespace

void OdbcEngine::Open(Connection& db, const ConnectionString&) const
{
    QSqlDatabase& opened = AddDatabase(db, QStringLiteral("ODBC"));
    opened.setDatabaseName(db.m_connectionString);
    opened.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(db.ConnectionTimeout));
    OpenOrThrow(db, QStringLiteral("Could not connect through ODBC"));
}

void OdbcEngine::SwapTables(Connection& db, const QString& table, const QString& work, const QString& old) const
{
    // SQL Server renames through sp_rename, its definitions inside a
    // transaction; the names go as quoted texts.
    RunAsOneStep(db, {QStringLiteral("EXEC sp_rename ") + NameText(table) + QStringLiteral(", ") + NameText(old),
                      QStringLiteral("EXEC sp_rename ") + NameText(work) + QStringLiteral(", ") + NameText(table)});
}

void OdbcEngine::CopyTable(Connection& db, const QString& table, const QString& copy) const
{
    db.RunNative(QStringLiteral("SELECT * INTO ") + db.QuoteName(copy) + QStringLiteral(" FROM ") + db.QuoteName(table), {}, true);
}

void OdbcEngine::RenameTable(Connection& db, const QString& from, const QString& to) const
{
    db.RunNative(QStringLiteral("EXEC sp_rename ") + NameText(from) + QStringLiteral(", ") + NameText(to), {}, true);
}

} // namespace platform
