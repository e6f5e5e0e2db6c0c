// The embedded file database: what it needs that a server does not.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/FileHandle.h"

#include <QSqlDatabase>
#include <QRegularExpression>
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

// The file database's keys name the table they refer to: a rebuilt table
// that takes the name takes the keys, and the rename leaves their text alone.
QList<ForeignKey> SqliteEngine::ForeignKeysTiedTo(Connection&, const QString&) const { return {}; }

QStringList TopLevelParts(const QString& body)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

namespace {

// The name a column definition starts with, its quotes taken off, and
// where the rest of the definition begins.
QString LeadingName(const QString& part, qsizetype& rest)
{
    if (part.isEmpty())
        return {};
    const QChar open = part.at(0);
    const QChar close = open == u'[' ? u']' : open;
    if (open == u'[' || open == u'"' || open == u'`') {
        QString name;
        for (qsizetype i = 1; i < part.size(); ++i) {
            if (part.at(i) == close) {
                if (close != u']' && i + 1 < part.size() && part.at(i + 1) == close) {
                    name += close;
                    ++i;
                    continue;
                }
                rest = i + 1;
                return name;
            }
            name += part.at(i);
        }
        return {};
    }
    rest = 0;
    while (rest < part.size() && !part.at(rest).isSpace())
        ++rest;
    return part.left(rest);
}

// The parts of the body of TABLE's own statement; none for a table the file lacks.
QStringList TableParts(Connection& db, const QString& table)
{
    QSqlQuery made = db.RunNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                  {table}, true);
    if (!made.next())
        return {};
    const QString sql = made.value(0).toString();
    const qsizetype open = sql.indexOf(u'(');
    const qsizetype close = sql.lastIndexOf(u')');
    if (open < 0 || close <= open)
        return {};
    return TopLevelParts(sql.mid(open + 1, close - open - 1));
}

} // namespace

QStringList SqliteEngine::TableConstraints(Connection& db, const QString& table) const
{
    // "[CONSTRAINT name] FOREIGN KEY | CHECK | UNIQUE ...": the table's own
    // keys and checks live only in its statement.
    static const QRegularExpression kept(QStringLiteral("^(?:CONSTRAINT\\s+(?:\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|\\S+)\\s+)?"
                                                        "(?:FOREIGN|CHECK|UNIQUE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList constraints;
    for (const QString& part : TableParts(db, table))
        if (kept.match(part).hasMatch())
            constraints << part;
    return constraints;
}

QString SqliteEngine::ColumnDefinition(Connection& db, const QString& table, const QString& column) const
{
    for (const QString& part : TableParts(db, table)) {
        qsizetype rest = 0;
        if (LeadingName(part, rest).compare(column, Qt::CaseInsensitive) == 0)
            return db.QuoteName(column) + part.mid(rest);
    }
    return {};
}

void SqliteEngine::CopyTable(Connection& db, const QString& table, const QString& copy) const
{
    // The table's own statement under the copy's name; the file holds an
    // index name once, so the copy has none.
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")*\"|\\[[^\\]]*\\]|`[^`]*`|[^\\s(]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSqlQuery made = db.RunNative(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                  {table}, true);
    if (!made.next())
        throw DataError(err::TableNotFound, QStringLiteral("The table '") + table + QStringLiteral("' is not in the database"));
    QString sql = made.value(0).toString();
    made = QSqlQuery();
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        throw DataError(err::SyntaxError, QStringLiteral("The statement of the table '") + table + QStringLiteral("' cannot be read"));
    sql.replace(match.capturedStart(1), match.capturedLength(1), db.QuoteName(copy));
    RunAsOneStep(db, {sql, QStringLiteral("INSERT INTO ") + db.QuoteName(copy) + QStringLiteral(" SELECT * FROM ")
                               + db.QuoteName(table)});
    KeepCounter(db, table, copy);
}

void SqliteEngine::KeepCounter(Connection& db, const QString& from, const QString& to) const
{
    // The file keeps a counter's last number in sqlite_sequence, a row per
    // table declared AUTOINCREMENT (the table exists once one is declared).
    QSqlQuery kept = db.RunNative(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"),
                                  {}, true);
    if (!kept.next())
        return;
    kept = QSqlQuery();
    QSqlQuery last = db.RunNative(QStringLiteral("SELECT (SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE), "
                                                 "(SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE)"),
                                  {from, to}, true);
    if (!last.next() || last.value(0).isNull()
        || !last.value(1).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        return;
    const qlonglong seq = last.value(0).toLongLong();
    last = QSqlQuery();
    const QSqlQuery raised = db.RunNative(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ? COLLATE NOCASE"),
                                          {seq, to}, true);
    if (raised.numRowsAffected() <= 0)  // no row given yet: no number of its own either
        db.RunNative(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {to, seq}, true);
}

void SqliteEngine::DropIndex(Connection& db, const QString&, const QString& index) const
{
    db.RunNative(QStringLiteral("DROP INDEX IF EXISTS ") + db.QuoteName(index), {}, true);
}

QList<RunningStatement> SqliteEngine::StatementsRunning(Connection&) const { return {}; }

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
