// A MariaDB or MySQL server: what it needs that the file database does not.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/data/sharing/ServerSessionTag.h"
#include "platform/data/types/DataError.h"
#include "platform/system/ServerSecrets.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace platform {

void MariaDbEngine::Open(Connection& db, const ConnectionString& cs) const
{
    QSqlDatabase& server = AddDatabase(db, QStringLiteral("MySQL/MariaDB"));
    QString host = cs.Value(QStringLiteral("Server"));
    int port = cs.Value(QStringLiteral("Port")).toInt();
    // "host:port" is accepted as well as a separate PORT part.
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon > 0 && port == 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host = host.left(colon);
        }
    }
    const QString database = cs.Value(QStringLiteral("Database"));
    const QString user = cs.Value(QStringLiteral("UID"));
    QString password = cs.Value(QStringLiteral("PWD"));
    if (password.isEmpty())
        password = ServerSecrets::Lookup(cs.Value(QStringLiteral("Server")), database, user);

    server.setHostName(host.isEmpty() ? QStringLiteral("localhost") : host);
    if (port > 0)
        server.setPort(port);
    server.setDatabaseName(database);
    server.setUserName(user);
    server.setPassword(password);
    // The server counts the rows a statement matched, as the file database
    // does: a save that writes back the stored values is no conflict.
    server.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(db.ConnectionTimeout));
    OpenOrThrow(db, QStringLiteral("Could not connect to the database server %1").arg(host));
    QSqlQuery mode(db.m_db);
    const QVariant caseSetting =
        mode.exec(QStringLiteral("SELECT @@lower_case_table_names")) && mode.next() ? mode.value(0) : QVariant();
    if (const QString refusal = Connection::TableNameCaseRefusal(caseSetting); !refusal.isEmpty()) {
        mode = QSqlQuery();
        db.Close();
        throw DataError(err::GeneralFailure,
                        QStringLiteral("Could not connect to the database server %1: %2").arg(host, refusal),
                        QStringLiteral("Connection"));
    }
    RefuseStatementBatches(db);
    // Texts join with ||, as in the file database (quoted backslashes are
    // doubled by the translation).
    mode.exec(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',PIPES_AS_CONCAT')"));
    mode.exec(QStringLiteral("SET NAMES utf8mb4"));
    // A row lock held at another workstation is waited for as long as the
    // file database waits for its lock, not the server's default 50 s; so is
    // a table another workstation holds (LOCK TABLES, or a change of its
    // definition under way), not the server's default of a day.
    mode.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(std::max(1, Connection::BusyTimeoutMs / 1000)));
    mode.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(std::max(1, Connection::BusyTimeoutMs / 1000)));
    mode = QSqlQuery();
    // The connected-users list names the workstation, not the account.
    TagServerSession(db.m_db);
}

QString MariaDbEngine::QuoteName(const QString& name) const
{
    QString inner = name;
    inner.replace(u'`', QStringLiteral("``"));
    return u'`' + inner + u'`';
}

long MariaDbEngine::ErrorNumber(int code, const QString&) const
{
    switch (code) {
    case 1062: return err::DuplicateKey;
    case 1054: return err::TooFewParameters;
    case 1146: return err::TableNotFound;
    case 1064: return err::SyntaxError;
    case 1048: return 3314;  // a required field left empty
    case 1213: return err::WriteConflict;  // a deadlock, broken at once
    default: return err::GeneralFailure;
    }
}

TableSchema MariaDbEngine::ReadSchema(QSqlDatabase& db, const QString& table) const
{
    TableSchema schema;
    schema.table = table;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_KEY, EXTRA FROM INFORMATION_SCHEMA.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"));
    q.addBindValue(table.toLower());
    if (!q.exec())
        return schema;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(0).toString();
        c.kind = KindFromDeclaredType(q.value(1).toString(), &c.size);
        if (c.kind != ColumnKind::Text)
            c.size = 0;
        c.notNull = q.value(2).toString() == QLatin1String("NO");
        c.autoNumber = q.value(4).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        schema.columns.append(c);
    }
    q.prepare(QStringLiteral(
        "SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = ? AND CONSTRAINT_NAME = 'PRIMARY' ORDER BY ORDINAL_POSITION"));
    q.addBindValue(table.toLower());
    if (q.exec())
        while (q.next())
            schema.primaryKey << q.value(0).toString();
    return schema;
}


std::optional<QStringList> MariaDbEngine::IndexColumns(Connection& db, const QString& table, const QString& index) const
{
    // The server keeps table names in lower case (lower_case_table_names=1).
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.STATISTICS "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = ? "
                                                  "ORDER BY SEQ_IN_INDEX"),
                                   {table.toLower(), index}, true);
    QStringList columns;
    while (found.next())
        columns << found.value(0).toString();
    return columns;
}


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

QList<SchemaObject> MariaDbEngine::ObjectsOnTable(Connection& db, const QString& table) const
{
    // The server reads a view's tables by name, so views stay; a table's
    // triggers and indexes go with it.
    const QString name = table.toLower();
    QList<SchemaObject> objects;
    QSqlQuery columns = db.RunNative(
        QStringLiteral("SELECT INDEX_NAME, NON_UNIQUE, INDEX_TYPE, COLUMN_NAME, SUB_PART, COLLATION "
                       "FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                       "AND INDEX_NAME <> 'PRIMARY' ORDER BY INDEX_NAME, SEQ_IN_INDEX"),
        {name}, true);
    QStringList parts;
    QString head;
    auto finish = [&] {
        if (!parts.isEmpty())
            objects.last().definition = head + parts.join(QStringLiteral(", ")) + u')';
        parts.clear();
    };
    while (columns.next()) {
        const QString index = columns.value(0).toString();
        if (objects.isEmpty() || objects.last().name != index) {
            finish();
            const QString type = columns.value(2).toString().toUpper();
            const QString kind = type == QLatin1String("FULLTEXT") || type == QLatin1String("SPATIAL") ? type + u' '
                : columns.value(1).toInt() == 0                                                     ? QStringLiteral("UNIQUE ")
                                                                                                     : QString();
            objects << SchemaObject{SchemaObject::Kind::Index, index, {}};
            head = QStringLiteral("CREATE ") + kind + QStringLiteral("INDEX ") + db.QuoteName(index) + QStringLiteral(" ON ")
                + db.QuoteName(name) + QStringLiteral(" (");
        }
        QString part = db.QuoteName(columns.value(3).toString());
        if (!columns.value(4).isNull())
            part += u'(' + columns.value(4).toString() + u')';
        if (columns.value(5).toString() == QLatin1String("D"))
            part += QStringLiteral(" DESC");
        parts << part;
    }
    finish();

    QSqlQuery triggers = db.RunNative(QStringLiteral("SELECT TRIGGER_NAME FROM INFORMATION_SCHEMA.TRIGGERS "
                                                     "WHERE TRIGGER_SCHEMA = DATABASE() AND EVENT_OBJECT_TABLE = ? "
                                                     "ORDER BY EVENT_MANIPULATION, ACTION_TIMING, ACTION_ORDER"),
                                      {name}, true);
    QStringList names;
    while (triggers.next())
        names << triggers.value(0).toString();
    for (const QString& trigger : std::as_const(names)) {
        QSqlQuery shown = db.RunNative(QStringLiteral("SHOW CREATE TRIGGER ") + db.QuoteName(trigger), {}, true);
        if (shown.next())
            objects << SchemaObject{SchemaObject::Kind::Trigger, trigger, shown.value(2).toString()};
    }
    return objects;
}

QStringList MariaDbEngine::ViewsNaming(Connection& db, const QString& table) const
{
    // The server writes every name quoted and qualified: `intake`.`intake`;
    // the database's own name is no table's.
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT TABLE_NAME, VIEW_DEFINITION, TABLE_SCHEMA "
                                                  "FROM INFORMATION_SCHEMA.VIEWS WHERE TABLE_SCHEMA = DATABASE() "
                                                  "ORDER BY TABLE_NAME"),
                                   {}, true);
    QStringList views;
    while (found.next()) {
        QString definition = found.value(1).toString();
        definition.remove(u'`' + found.value(2).toString() + QStringLiteral("`."), Qt::CaseInsensitive);
        if (DefinitionNames(definition, table))
            views << found.value(0).toString();
    }
    return views;
}

QList<ForeignKey> MariaDbEngine::ForeignKeysTiedTo(Connection& db, const QString& table) const
{
    // A key follows its table through a rename: a key referring to the
    // table would refer to the replaced one, and the table's own keys stay
    // with it.
    const QString name = table.toLower();
    QSqlQuery found = db.RunNative(
        QStringLiteral("SELECT rc.CONSTRAINT_NAME, rc.TABLE_NAME, k.REFERENCED_TABLE_SCHEMA, rc.REFERENCED_TABLE_NAME, "
                       "rc.UPDATE_RULE, rc.DELETE_RULE, k.COLUMN_NAME, k.REFERENCED_COLUMN_NAME, DATABASE() "
                       "FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS rc JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k "
                       "ON k.CONSTRAINT_SCHEMA = rc.CONSTRAINT_SCHEMA AND k.CONSTRAINT_NAME = rc.CONSTRAINT_NAME "
                       "AND k.TABLE_NAME = rc.TABLE_NAME "
                       "WHERE rc.CONSTRAINT_SCHEMA = DATABASE() AND (rc.TABLE_NAME = ? OR rc.REFERENCED_TABLE_NAME = ?) "
                       "ORDER BY rc.TABLE_NAME, rc.CONSTRAINT_NAME, k.ORDINAL_POSITION"),
        {name, name}, true);
    QList<ForeignKey> keys;
    QStringList columns;
    QStringList referenced;
    QString tail;
    auto finish = [&] {
        if (keys.isEmpty())
            return;
        ForeignKey& key = keys.last();
        key.definition = QStringLiteral("ALTER TABLE ") + db.QuoteName(key.table) + QStringLiteral(" ADD CONSTRAINT ")
            + db.QuoteName(key.name) + QStringLiteral(" FOREIGN KEY (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(") REFERENCES ") + key.definition + QStringLiteral(" (") + referenced.join(QStringLiteral(", "))
            + u')' + tail;
        columns.clear();
        referenced.clear();
    };
    while (found.next()) {
        const QString constraint = found.value(0).toString();
        const QString holder = found.value(1).toString();
        if (keys.isEmpty() || keys.last().name != constraint || keys.last().table != holder) {
            finish();
            const QString schema = found.value(2).toString();
            QString parent = db.QuoteName(found.value(3).toString());
            if (!schema.isEmpty() && schema.compare(found.value(8).toString(), Qt::CaseInsensitive) != 0)
                parent = db.QuoteName(schema) + u'.' + parent;
            keys << ForeignKey{holder, constraint, parent,
                               QStringLiteral("ALTER TABLE ") + db.QuoteName(holder) + QStringLiteral(" DROP FOREIGN KEY ")
                                   + db.QuoteName(constraint)};
            tail = QStringLiteral(" ON DELETE ") + found.value(5).toString() + QStringLiteral(" ON UPDATE ")
                + found.value(4).toString();
        }
        columns << db.QuoteName(found.value(6).toString());
        referenced << db.QuoteName(found.value(7).toString());
    }
    finish();
    return keys;
}

namespace {

// The server's own text of TABLE a line at a time, each trimmed of its
// indent and closing comma: a column, key or constraint to a line, as
// "`Active` int(11) NOT NULL DEFAULT 1".
QStringList CreateTableLines(Connection& db, const QString& table)
{
    QSqlQuery shown = db.RunNative(QStringLiteral("SHOW CREATE TABLE ") + db.QuoteName(table.toLower()), {}, true);
    if (!shown.next())
        return {};
    QStringList lines;
    for (QString line : shown.value(1).toString().split(u'\n')) {
        line = line.trimmed();
        if (line.endsWith(u','))
            line.chop(1);
        lines << line;
    }
    return lines;
}

} // namespace

QHash<QString, QString> MariaDbEngine::ColumnDefinitions(Connection& db, const QString& table) const
{
    // A column's line starts with its quoted name; keys and constraints do not.
    QHash<QString, QString> columns;
    for (const QString& line : CreateTableLines(db, table)) {
        if (!line.startsWith(u'`'))
            continue;
        qsizetype rest = 0;
        const QString name = LeadingName(line, rest);
        if (!name.isEmpty())
            columns.insert(name.toLower(), line);
    }
    return columns;
}

// The server keeps a table's foreign keys apart from its statement (they
// are taken down and made again by name) and its indexes with the site's
// objects; what stays is the table's own checks, which its text lists as
// "  CONSTRAINT `name` CHECK (...)" (a check on one column sits on that
// column's line, which ColumnDefinitions gives).
QStringList MariaDbEngine::TableConstraints(Connection& db, const QString& table) const
{
    static const QRegularExpression check(QStringLiteral("^CONSTRAINT\\s+`(?:[^`]|``)*`\\s+CHECK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList constraints;
    for (const QString& line : CreateTableLines(db, table))
        if (check.match(line).hasMatch())
            constraints << line;
    return constraints;
}

void MariaDbEngine::CopyTable(Connection& db, const QString& table, const QString& copy) const
{
    db.RunNative(QStringLiteral("CREATE TABLE ") + db.QuoteName(copy) + QStringLiteral(" LIKE ") + db.QuoteName(table), {}, true);
    db.RunNative(QStringLiteral("INSERT INTO ") + db.QuoteName(copy) + QStringLiteral(" SELECT * FROM ") + db.QuoteName(table),
                 {}, true);
    KeepCounter(db, table, copy);
}

void MariaDbEngine::KeepCounter(Connection& db, const QString& from, const QString& to) const
{
    // A table filled by INSERT ... SELECT counts on from its highest key + 1;
    // the server tells the next number of a table with a counter (NULL without).
    QSqlQuery next = db.RunNative(QStringLiteral("SELECT f.AUTO_INCREMENT, t.AUTO_INCREMENT FROM INFORMATION_SCHEMA.TABLES f "
                                                 "JOIN INFORMATION_SCHEMA.TABLES t ON t.TABLE_SCHEMA = f.TABLE_SCHEMA "
                                                 "WHERE f.TABLE_SCHEMA = DATABASE() AND f.TABLE_NAME = ? AND t.TABLE_NAME = ?"),
                                  {from.toLower(), to.toLower()}, true);
    if (!next.next() || next.value(0).isNull() || next.value(1).isNull() || next.value(0).toLongLong() <= next.value(1).toLongLong())
        return;
    const qlonglong value = next.value(0).toLongLong();
    next = QSqlQuery();
    db.RunNative(QStringLiteral("ALTER TABLE ") + db.QuoteName(to) + QStringLiteral(" AUTO_INCREMENT = ") + QString::number(value),
                 {}, true);
}

void MariaDbEngine::DropIndex(Connection& db, const QString& table, const QString& index) const
{
    db.RunNative(QStringLiteral("DROP INDEX IF EXISTS ") + db.QuoteName(index) + QStringLiteral(" ON ") + db.QuoteName(table),
                 {}, true);
}

QList<RunningStatement> MariaDbEngine::StatementsRunning(Connection& db) const
{
    // An account sees every session of its own, which is where an update's
    // statements run.
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT ID, TIME, INFO FROM INFORMATION_SCHEMA.PROCESSLIST "
                                                  "WHERE DB = DATABASE() AND ID <> CONNECTION_ID() AND INFO IS NOT NULL "
                                                  "AND COMMAND <> 'Sleep' ORDER BY ID"),
                                   {}, true);
    QList<RunningStatement> statements;
    while (found.next())
        statements << RunningStatement{found.value(0).toLongLong(), found.value(1).toInt(), found.value(2).toString()};
    return statements;
}

void MariaDbEngine::RenameTable(Connection& db, const QString& from, const QString& to) const
{
    db.RunNative(QStringLiteral("RENAME TABLE ") + db.QuoteName(from) + QStringLiteral(" TO ") + db.QuoteName(to), {}, true);
}

// The server's named locks are server-wide: the database's name makes the
// lock one of this database. The server lets a lock go when its session ends.
bool MariaDbEngine::TakeSessionLock(Connection& db, const QString& name) const
{
    QSqlQuery taken = db.RunNative(QStringLiteral("SELECT GET_LOCK(CONCAT(?, '@', DATABASE()), 0)"), {name}, true);
    return taken.next() && taken.value(0).toInt() == 1;
}

bool MariaDbEngine::SessionLockHeld(Connection& db, const QString& name) const
{
    QSqlQuery held = db.RunNative(QStringLiteral("SELECT IS_USED_LOCK(CONCAT(?, '@', DATABASE())) <=> CONNECTION_ID()"
                                                 ", IS_USED_LOCK(CONCAT(?, '@', DATABASE())) IS NOT NULL"),
                                  {name, name}, true);
    return held.next() && held.value(1).toInt() == 1 && held.value(0).toInt() == 0;
}

// A server takes at most 65,535 parameters in one statement; a few hundred
// rows a statement already spare nearly every round trip.
int MariaDbEngine::RowsPerInsert(int columns) const
{
    constexpr int kParameters = 30000;
    constexpr int kRows = 250;
    return std::clamp(kParameters / std::max(1, columns), 1, kRows);
}


} // namespace platform
