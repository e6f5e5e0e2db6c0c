// The embedded file database: what it needs that a server does not.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/FileHandle.h"
#include "platform/data/functions/SqliteJetFunctions.h"
#include "platform/data/sharing/LockWait.h"
#include "platform/data/sharing/UserRoster.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

// "2024-03-05". A day of the years 1000 to 9999 (nearly every stored date) is
// written digit by digit: the date formatter is slow where thousands of rows
// are written, as by the import.
QString StorageDate(const QDate& d)
{
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    char16_t text[10];
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, d.year(), 4);
    text[4] = u'-';
    put(5, d.month(), 2);
    text[7] = u'-';
    put(8, d.day(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString StorageDateTime(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return StorageDate(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Page cache of each file-database connection: the period reports read a
// year's case notes in the order of their clients, far from the order on disk.
constexpr int kPageCacheKiB = 64 * 1024;
// A connection reading in bulk reads through a memory map of the file, up to
// this size, where the file lies on a disk of this workstation.
constexpr qint64 kMemoryMapBytes = qint64(1024) * 1024 * 1024;

// A file on a network share is read without a memory map: other
// workstations' writes reach a mapped page of this one on no rule that
// SQLite's locking could rely on. Only the local file systems are known.
bool IsOnLocalDisk(const QString& path)
{
    static const QSet<QByteArray> local{"ext2", "ext3", "ext4", "xfs",  "btrfs",   "tmpfs",
                                        "overlay", "zfs", "f2fs", "jfs", "reiserfs", "bcachefs"};
    return local.contains(QStorageInfo(path).fileSystemType());
}

} // namespace

void SqliteEngine::Open(Connection& db, const ConnectionString& cs) const
{
    const QString path = cs.Value(QStringLiteral("Data Source"));
    QSqlDatabase& file = AddDatabase(db, QStringLiteral("file"));
    // The file database is never created by opening it: a missing file is an error.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        db.Close();
        throw DataError(err::GeneralFailure, QStringLiteral("Could not find file '%1'.").arg(path),
                        QStringLiteral("Connection"));
    }
    file.setDatabaseName(path);
    // A file shared by several workstations: rollback journal and a busy wait.
    file.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Connection::BusyTimeoutMs));
    OpenOrThrow(db, QStringLiteral("Could not open file '%1'").arg(path));
    const QVariant handle = db.m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (auto* sqlite = *static_cast<sqlite3* const*>(handle.data())) {
            RegisterJetFunctions(sqlite);
            // The wait for another workstation's lock is told to the user
            // (in place of the plain busy timeout set above).
            db.m_lockWait = std::make_unique<LockWait>(path);
            sqlite3_busy_handler(
                sqlite,
                [](void* wait, int count) {
                    return static_cast<LockWait*>(wait)->TryAgain(count, Connection::BusyTimeoutMs) ? 1 : 0;
                },
                db.m_lockWait.get());
        }
    }
    QSqlQuery pragma(db.m_db);
    db.m_localFile = IsOnLocalDisk(path);
    // Opening a file that is not a database, or one cut short, must fail
    // here, not on the first read. It is the first statement: a file another
    // workstation holds is waited for once, not by each statement after it.
    const bool readable = pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (db.m_lockWait)
        db.m_lockWait->End();
    if (!readable) {
        const QString text = pragma.lastError().text();
        const int code = pragma.lastError().nativeErrorCode().toInt();
        pragma = QSqlQuery();
        db.Close();
        const bool notDatabase = (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT
            || text.contains(QLatin1String("not a database")) || text.contains(QLatin1String("malformed"));
        // Held by another workstation, say, rather than no database at all.
        const long other = ErrorNumberOf(ClassifyEngineError(Backend::SQLite, code, text));
        throw DataError(notDatabase ? err::UnrecognizedFormat : (other != 0 ? other : err::GeneralFailure),
                        QStringLiteral("'%1' is not a database file the program can open: %2").arg(path, text),
                        QStringLiteral("Connection"));
    }
    pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    pragma.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kPageCacheKiB));
    if (db.m_lockWait)
        db.m_lockWait->End();
    pragma = QSqlQuery();
    // The connection is listed among the database's users while it is open.
    db.m_roster = std::make_unique<RosterSlot>();
    db.m_roster->Acquire(path);
}

void SqliteEngine::ReadInBulk(Connection& db) const
{
    if (db.m_localFile)
        QSqlQuery(db.m_db).exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kMemoryMapBytes));
}

QVariant SqliteEngine::DateForStorage(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QDate)
        return StorageDate(value.toDate());
    return StorageDateTime(value.toDateTime());
}

bool SqliteEngine::FileReadOnly(const QSqlDatabase& db) const
{
    if (!db.isValid())
        return false;
    const QFileInfo file(db.databaseName());
    if (!file.exists())
        return false;  // gone with its share: not a question of rights
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    return ::access(path.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0;
}

TableSchema SqliteEngine::ReadSchema(QSqlDatabase& db, const QString& table) const
{
    TableSchema schema;
    schema.table = table;
    QSqlQuery q(db);
    bool autoIncrementTable = false;
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    if (q.exec() && q.next())
        autoIncrementTable = q.value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    else
        return schema;
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
        return schema;
    QList<QPair<int, QString>> keyParts;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(1).toString();
        c.kind = KindFromDeclaredType(q.value(2).toString(), &c.size);
        c.notNull = q.value(3).toInt() != 0;
        const int pk = q.value(5).toInt();
        if (pk > 0)
            keyParts.append({pk, c.name});
        schema.columns.append(c);
    }
    std::sort(keyParts.begin(), keyParts.end());
    for (const auto& part : keyParts)
        schema.primaryKey << part.second;
    if (autoIncrementTable && schema.primaryKey.size() == 1) {
        for (ColumnInfo& c : schema.columns)
            if (c.name == schema.primaryKey.first())
                c.autoNumber = true;
    }
    return schema;
}

QString SqliteEngine::ProbeStatement(const QString& table, const QString& column) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table);
}

std::optional<QStringList> SqliteEngine::IndexColumns(Connection& db, const QString& table, const QString& index) const
{
    // A column of an expression has no name: it is listed empty.
    QSqlQuery found = db.RunNative(QStringLiteral("SELECT c.name FROM sqlite_master m, pragma_index_info(m.name) c "
                                                  "WHERE m.type = 'index' AND m.tbl_name = ? COLLATE NOCASE "
                                                  "AND m.name = ? COLLATE NOCASE ORDER BY c.seqno"),
                                   {table, index}, true);
    QStringList columns;
    while (found.next())
        columns << found.value(0).toString();
    return columns;
}

QString SqliteEngine::DatabaseFile(const QSqlDatabase& db) const { return db.databaseName(); }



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

namespace {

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

QHash<QString, QString> SqliteEngine::ColumnDefinitions(Connection& db, const QString& table) const
{
    static const QRegularExpression constraint(QStringLiteral("^(?:CONSTRAINT|PRIMARY|FOREIGN|CHECK|UNIQUE)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> columns;
    for (const QString& part : TableParts(db, table)) {
        if (constraint.match(part).hasMatch())
            continue;
        qsizetype rest = 0;
        const QString name = LeadingName(part, rest);
        if (!name.isEmpty())
            columns.insert(name.toLower(), db.QuoteName(name) + part.mid(rest));
    }
    return columns;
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



void SqliteEngine::ReleaseCacheMemory(Connection& db) const
{
    if (sqlite3* file = FileHandle(db))
        sqlite3_db_release_memory(file);
}

} // namespace platform
