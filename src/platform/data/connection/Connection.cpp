#include "platform/data/connection/Connection.h"

#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/data/sharing/LockWait.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/data/sharing/ServerSessionTag.h"
#include "platform/system/ServerSecrets.h"
#include "platform/data/dialect/SqlDialect.h"
#include "platform/data/functions/SqliteJetFunctions.h"
#include "platform/data/sharing/UserRoster.h"

#include <QAtomicInteger>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

QAtomicInteger<int> g_connectionSerial;

bool IsJetProvider(const QString& provider)
{
    return provider.startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("Microsoft.ACE"), Qt::CaseInsensitive);
}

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

Connection::Connection()
    : m_name(QStringLiteral("intake-connection-%1").arg(++g_connectionSerial))
{
}

Connection::~Connection()
{
    Close();
}

bool Connection::IsOpen() const { return m_db.isValid() && m_db.isOpen(); }

void Connection::RequireDriver(const QString& driver, const QString& what) const
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DataError(err::ProviderNotAvailable,
                        QStringLiteral("The %1 database driver is not installed on this workstation (Qt driver %2).")
                            .arg(what, driver),
                        QStringLiteral("Connection"));
}

void Connection::Open(const QString& connectionString)
{
    Close();
    m_lost = false;
    m_connectionString = connectionString;
    const platform::ConnectionString cs = platform::ConnectionString::Parse(connectionString);
    const QString provider = cs.Value(QStringLiteral("Provider"));
    const QString driver = cs.Value(QStringLiteral("Driver"));

    if (!provider.isEmpty()) {
        if (IsJetProvider(provider)) {
            OpenSQLite(cs.Value(QStringLiteral("Data Source")));
            return;
        }
        throw DataError(err::ProviderNotAvailable,
                        QStringLiteral("The database provider \"%1\" is not available on this workstation.").arg(provider),
                        QStringLiteral("Connection"));
    }
    if (driver.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || driver.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)) {
        OpenMariaDB(cs);
        return;
    }
    if (!driver.isEmpty() || cs.Has(QStringLiteral("DSN"))) {
        OpenOdbc(connectionString);
        return;
    }
    throw DataError(err::GeneralFailure,
                    QStringLiteral("The connection string names no database provider or driver."),
                    QStringLiteral("Connection"));
}

void Connection::ReadInBulk()
{
    if (m_backend == Backend::SQLite && m_localFile && m_db.isOpen())
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kMemoryMapBytes));
}

void Connection::OpenOrThrow(const QString& failure)
{
    if (m_db.open())
        return;
    // The half-made database goes; FAILURE and the driver's words say why.
    const QString text = m_db.lastError().text();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    throw DataError(err::GeneralFailure, failure + QStringLiteral(": ") + text, QStringLiteral("Connection"));
}

void Connection::OpenSQLite(const QString& path)
{
    RequireDriver(DatabaseEngine::For(Backend::SQLite).QtDriver(), QStringLiteral("file"));
    m_backend = Backend::SQLite;
    // The file database is never created by opening it: a missing file is an error.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw DataError(err::GeneralFailure, QStringLiteral("Could not find file '%1'.").arg(path),
                        QStringLiteral("Connection"));
    m_db = QSqlDatabase::addDatabase(Engine().QtDriver(), m_name);
    m_db.setDatabaseName(path);
    // A file shared by several workstations: rollback journal and a busy wait.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    OpenOrThrow(QStringLiteral("Could not open file '%1'").arg(path));
    const QVariant handle = m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        if (auto* sqlite = *static_cast<sqlite3* const*>(handle.data())) {
            RegisterJetFunctions(sqlite);
            // The wait for another workstation's lock is told to the user
            // (in place of the plain busy timeout set above).
            m_lockWait = std::make_unique<LockWait>(path);
            sqlite3_busy_handler(
                sqlite,
                [](void* wait, int count) { return static_cast<LockWait*>(wait)->TryAgain(count, BusyTimeoutMs) ? 1 : 0; },
                m_lockWait.get());
        }
    }
    QSqlQuery pragma(m_db);
    m_localFile = IsOnLocalDisk(path);
    // Opening a file that is not a database, or one cut short, must fail
    // here, not on the first read. It is the first statement: a file another
    // workstation holds is waited for once, not by each statement after it.
    const bool readable = pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (m_lockWait)
        m_lockWait->End();
    if (!readable) {
        const QString text = pragma.lastError().text();
        const int code = pragma.lastError().nativeErrorCode().toInt();
        pragma = QSqlQuery();
        Close();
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
    if (m_lockWait)
        m_lockWait->End();
    pragma = QSqlQuery();
    // The connection is listed among the database's users while it is open.
    m_roster = std::make_unique<RosterSlot>();
    m_roster->Acquire(path);
}

void Connection::OpenMariaDB(const platform::ConnectionString& cs)
{
    RequireDriver(DatabaseEngine::For(Backend::MariaDB).QtDriver(), QStringLiteral("MySQL/MariaDB"));
    m_backend = Backend::MariaDB;
    QString server = cs.Value(QStringLiteral("Server"));
    int port = cs.Value(QStringLiteral("Port")).toInt();
    // "host:port" is accepted as well as a separate PORT part.
    const qsizetype colon = server.lastIndexOf(u':');
    if (colon > 0 && port == 0) {
        bool ok = false;
        const int p = server.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            server = server.left(colon);
        }
    }
    const QString database = cs.Value(QStringLiteral("Database"));
    const QString user = cs.Value(QStringLiteral("UID"));
    QString password = cs.Value(QStringLiteral("PWD"));
    if (password.isEmpty())
        password = ServerSecrets::Lookup(cs.Value(QStringLiteral("Server")), database, user);

    m_db = QSqlDatabase::addDatabase(Engine().QtDriver(), m_name);
    m_db.setHostName(server.isEmpty() ? QStringLiteral("localhost") : server);
    if (port > 0)
        m_db.setPort(port);
    m_db.setDatabaseName(database);
    m_db.setUserName(user);
    m_db.setPassword(password);
    // The server counts the rows a statement matched, as the file database
    // does: a save that writes back the stored values is no conflict.
    m_db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS").arg(ConnectionTimeout));
    OpenOrThrow(QStringLiteral("Could not connect to the database server %1").arg(server));
    RequireCaselessTableNames(server);
    RefuseStatementBatches(*this);
    // Texts join with ||, as in the file database (quoted backslashes are
    // doubled by the translation).
    QSqlQuery mode(m_db);
    mode.exec(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',PIPES_AS_CONCAT')"));
    mode.exec(QStringLiteral("SET NAMES utf8mb4"));
    // A row lock held at another workstation is waited for as long as the
    // file database waits for its lock, not the server's default 50 s; so is
    // a table another workstation holds (LOCK TABLES, or a change of its
    // definition under way), not the server's default of a day.
    mode.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(std::max(1, BusyTimeoutMs / 1000)));
    mode.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(std::max(1, BusyTimeoutMs / 1000)));
    mode = QSqlQuery();
    // The connected-users list names the workstation, not the account.
    TagServerSession(m_db);
}

QString Connection::TableNameCaseRefusal(const QVariant& lowerCaseTableNames)
{
    bool number = false;
    const int value = lowerCaseTableNames.toInt(&number);
    if (lowerCaseTableNames.isNull() || !number || value == 1)
        return {};  // a server that does not say is left to its first statement
    return QStringLiteral("The server's setting lower_case_table_names is %1; the program needs "
                          "lower_case_table_names=1 (table names compared without regard to case). "
                          "Ask the server's administrator to set it.")
        .arg(value);
}

void Connection::RequireCaselessTableNames(const QString& server)
{
    QSqlQuery setting(m_db);
    const QVariant value =
        setting.exec(QStringLiteral("SELECT @@lower_case_table_names")) && setting.next() ? setting.value(0) : QVariant();
    setting = QSqlQuery();
    const QString refusal = TableNameCaseRefusal(value);
    if (refusal.isEmpty())
        return;
    Close();
    throw DataError(err::GeneralFailure,
                    QStringLiteral("Could not connect to the database server %1: %2").arg(server, refusal),
                    QStringLiteral("Connection"));
}

void Connection::OpenOdbc(const QString& connectionString)
{
    RequireDriver(DatabaseEngine::For(Backend::ODBC).QtDriver(), QStringLiteral("ODBC"));
    m_backend = Backend::ODBC;
    m_db = QSqlDatabase::addDatabase(Engine().QtDriver(), m_name);
    m_db.setDatabaseName(connectionString);
    m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(ConnectionTimeout));
    OpenOrThrow(QStringLiteral("Could not connect through ODBC"));
}

void Connection::Close()
{
    m_roster.reset();
    m_schemas.clear();
    m_transactionDepth = 0;
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QString Connection::Translate(const QString& jetSql) const { return TranslateSql(jetSql, m_backend); }

QVariant Connection::ToStorage(const QVariant& value) const
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QDate:
        if (m_backend == Backend::SQLite)
            return StorageDate(value.toDate());
        return value;
    case QMetaType::QDateTime:
        if (m_backend == Backend::SQLite)
            return StorageDateTime(value.toDateTime());
        return value;
    default:
        return value;
    }
}

QSqlQuery Connection::Run(const QString& jetSql, const QVariantList& parameters, bool forwardOnly)
{
    return RunNative(Translate(jetSql), parameters, forwardOnly);
}

QString Connection::QuoteName(const QString& name) const
{
    QString inner = name;
    if (m_backend == Backend::MariaDB) {
        inner.replace(u'`', QStringLiteral("``"));
        return u'`' + inner + u'`';
    }
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QSqlQuery Connection::RunOnce(const QString& sql, const QVariantList& parameters, bool forwardOnly) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(forwardOnly);
    if (parameters.isEmpty() && m_backend == Backend::MariaDB) {
        // Nothing to bind: the server gets the statement as it is, without
        // the round trip of preparing it first.
        if (!query.exec(sql))
            throw MapError(query.lastError(), sql);
        return query;
    }
    if (!query.prepare(sql))
        throw MapError(query.lastError(), sql);
    for (const QVariant& p : parameters)
        query.addBindValue(ToStorage(p));
    const bool done = query.exec();
    if (m_lockWait)
        m_lockWait->End();
    if (!done)
        throw MapError(query.lastError(), sql);
    return query;
}

QSqlQuery Connection::RunNative(const QString& sql, const QVariantList& parameters, bool forwardOnly)
{
    std::optional<QSqlQuery> query;
    RunReader([&] { query.emplace(RunOnce(sql, parameters, forwardOnly)); });
    return std::move(*query);
}

void Connection::RunReader(const std::function<void()>& read)
{
    if (!IsOpen()) {
        if (!m_lost)
            throw DataError(err::RecordsetClosed,
                            QStringLiteral("Operation is not allowed when the connection is closed."),
                            QStringLiteral("Connection"));
        Reopen();  // an earlier try found the server away: try again now
    }
    try {
        read();
        return;
    } catch (const DataError& e) {
        if (!ReopenAfterLoss(e))
            throw;
    }
    read();  // once: a second loss goes to the caller
}

bool Connection::ReopenAfterLoss(const DataError& error)
{
    // A connection the server dropped (restarted, timed out while the program
    // was idle, killed) is opened again with its own connection string. Not
    // inside a transaction: its earlier statements went with the connection.
    // A file database is never opened again behind the user's back: its
    // handle stays valid, and opening it anew would drop this workstation's
    // roster slot and could leave a failed write's journal behind.
    if (m_backend == Backend::SQLite)
        return false;
    if (CauseOf(error) != FailureCause::ConnectionLost || m_transactionDepth > 0 || m_connectionString.isEmpty())
        return false;
    Reopen();
    return true;
}

void Connection::Reopen()
{
    const QString connectionString = m_connectionString;
    try {
        Open(connectionString);
    } catch (const DataError& e) {
        // Still away: the next statement tries again.
        m_lost = true;
        throw DataError(err::NetworkError,
                        QStringLiteral("The connection to the database was lost and could not be opened again: ")
                            + e.Description(),
                        QStringLiteral("Connection"));
    }
}

long long Connection::Execute(const QString& sql, const QVariantList& parameters)
{
    QSqlQuery query = Run(sql, parameters, true);
    const int affected = query.numRowsAffected();
    if (sql.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        || sql.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive)
        || sql.trimmed().startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
        m_schemas.clear();
    return affected < 0 ? 0 : affected;
}

QString Connection::LockingRead(const QString& table, const QString& selectSql)
{
    QString sql = selectSql.trimmed();
    while (sql.endsWith(u';'))
        sql.chop(1);
    if (m_transactionDepth == 0)
        return sql;  // a lock outside a transaction would end with the statement
    return Engine().LockingRead(*this, table, sql);
}

bool Connection::FileReadOnly() const
{
    if (m_backend != Backend::SQLite || !m_db.isValid())
        return false;
    const QFileInfo file(m_db.databaseName());
    if (!file.exists())
        return false;  // gone with its share: not a question of rights
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    return ::access(path.constData(), W_OK) != 0 || ::access(folder.constData(), W_OK) != 0;
}

void Connection::BeginTrans()
{
    if (!IsOpen() && m_lost && m_transactionDepth == 0)
        Reopen();
    if (!IsOpen())
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the connection is closed."));
    if (!m_db.transaction()) {
        const DataError error = MapError(m_db.lastError(), QStringLiteral("BEGIN"));
        if (m_transactionDepth > 0 || !ReopenAfterLoss(error))
            throw error;
        if (!m_db.transaction())
            throw MapError(m_db.lastError(), QStringLiteral("BEGIN"));
    }
    ++m_transactionDepth;
}

void Connection::CommitTrans()
{
    if (m_transactionDepth == 0)
        throw DataError(err::GeneralFailure, QStringLiteral("No transaction is active."));
    const bool done = m_db.commit();
    if (m_lockWait)
        m_lockWait->End();
    if (!done)
        throw MapError(m_db.lastError(), QStringLiteral("COMMIT"));
    --m_transactionDepth;
}

void Connection::RollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DataError(err::GeneralFailure, QStringLiteral("No transaction is active."));
    m_db.rollback();
    --m_transactionDepth;
}

DataError Connection::MapError(const QSqlError& error, const QString& sql) const
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString native = error.nativeErrorCode();
    long number = err::GeneralFailure;
    QString description = text;
    if (m_backend == Backend::MariaDB) {
        const int code = native.toInt();
        switch (code) {
        case 1062: number = err::DuplicateKey; break;
        case 1054: number = err::TooFewParameters; break;
        case 1146: number = err::TableNotFound; break;
        case 1064: number = err::SyntaxError; break;
        case 1048: number = 3314; break;  // a required field left empty
        case 1213: number = err::WriteConflict; break;  // a deadlock, broken at once
        default: break;
        }
    } else {
        if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive))
            number = err::DuplicateKey;
        else if (text.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            number = err::TooFewParameters;
        else if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            number = err::TableNotFound;
        else if (text.contains(QLatin1String("NOT NULL constraint failed"), Qt::CaseInsensitive))
            number = 3314;
        else if (text.contains(QLatin1String("syntax error"), Qt::CaseInsensitive)
                 || text.contains(QLatin1String("incomplete input"), Qt::CaseInsensitive))
            number = err::SyntaxError;
    }
    // Failures from around the program (locks, a lost server, a read-only
    // file, a full disk, the database's own rules) get their own numbers.
    if (number == err::GeneralFailure) {
        FailureCause cause = ClassifyEngineError(m_backend, native.toInt(), text);
        // A file that is still there but may no longer be written (made
        // read-only or immutable while the program runs) fails its writes
        // as an I/O error: it is read-only, not lost.
        if (cause == FailureCause::ConnectionLost && FileReadOnly())
            cause = FailureCause::ReadOnly;
        if (cause != FailureCause::ProgramFault)
            number = ErrorNumberOf(cause);
    }
    if (number == err::DuplicateKey)
        description = QStringLiteral("The changes you requested to the table were not successful because they would "
                                     "create duplicate values in the index, primary key, or relationship. (%1)")
                          .arg(text);
    Q_UNUSED(sql);
    return DataError(number, description, QStringLiteral("Connection"));
}

bool Connection::TableExists(const QString& table) { return Schema(table).IsValid(); }

const TableSchema& Connection::Schema(const QString& table)
{
    const QString key = table.toLower();
    auto it = m_schemas.find(key);
    if (it == m_schemas.end())
        it = m_schemas.insert(key, LoadSchema(table));
    return it.value();
}

TableSchema Connection::LoadSchema(const QString& table)
{
    TableSchema schema;
    schema.table = table;
    if (!IsOpen())
        return schema;
    QSqlQuery q(m_db);
    if (m_backend == Backend::SQLite) {
        bool autoIncrementTable = false;
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE"));
        q.addBindValue(table);
        if (q.exec() && q.next()) {
            autoIncrementTable = q.value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
        } else {
            return schema;
        }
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
    } else if (m_backend == Backend::MariaDB) {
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
    } else {
        const QSqlRecord record = m_db.record(table);
        for (int i = 0; i < record.count(); ++i) {
            ColumnInfo c;
            c.name = record.fieldName(i);
            c.autoNumber = record.field(i).isAutoValue();
            switch (record.field(i).metaType().id()) {
            case QMetaType::QString: c.kind = ColumnKind::Text; c.size = record.field(i).length(); break;
            case QMetaType::Int:
            case QMetaType::LongLong: c.kind = ColumnKind::Long; break;
            case QMetaType::Double: c.kind = ColumnKind::Double; break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: c.kind = ColumnKind::DateTime; break;
            case QMetaType::Bool: c.kind = ColumnKind::YesNo; break;
            default: c.kind = ColumnKind::Other; break;
            }
            schema.columns.append(c);
        }
        const auto index = m_db.primaryIndex(table);
        for (int i = 0; i < index.count(); ++i)
            schema.primaryKey << index.fieldName(i);
    }
    return schema;
}

QString Connection::DataLayerVersion()
{
    return QStringLiteral("Qt %1 SQL; drivers: %2; SQLite %3")
        .arg(QString::fromLatin1(qVersion()), QSqlDatabase::drivers().join(QStringLiteral(", ")),
             QString::fromLatin1(sqlite3_libversion()));
}

} // namespace platform
