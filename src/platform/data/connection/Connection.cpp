#include "platform/data/connection/Connection.h"

#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"
#include "platform/data/sharing/LockWait.h"
#include "platform/data/dialect/SqlDialect.h"
#include "platform/data/sharing/UserRoster.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <optional>

namespace platform {

namespace {

QAtomicInteger<int> g_connectionSerial;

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

void Connection::Open(const QString& connectionString)
{
    Close();
    m_lost = false;
    m_connectionString = connectionString;
    const platform::ConnectionString cs = platform::ConnectionString::Parse(connectionString);
    m_engine = &DatabaseEngine::Named(cs);
    m_engine->Open(*this, cs);
}

void Connection::ReadInBulk()
{
    if (m_db.isOpen())
        m_engine->ReadInBulk(*this);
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

QString Connection::Translate(const QString& jetSql) const { return TranslateSql(jetSql, m_engine->Kind()); }

QVariant Connection::ToStorage(const QVariant& value) const
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return m_engine->DateForStorage(value);
    default:
        return value;
    }
}

QSqlQuery Connection::Run(const QString& jetSql, const QVariantList& parameters, bool forwardOnly)
{
    return RunNative(Translate(jetSql), parameters, forwardOnly);
}

QString Connection::QuoteName(const QString& name) const { return m_engine->QuoteName(name); }

QSqlQuery Connection::RunOnce(const QString& sql, const QVariantList& parameters, bool forwardOnly) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(forwardOnly);
    if (parameters.isEmpty() && m_engine->RunsUnprepared()) {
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

namespace {

// A statement that makes, drops, changes or renames a table: the cached
// definitions may no longer hold.
bool ChangesDefinitions(const QString& sql)
{
    const QStringView statement = QStringView(sql).trimmed();
    for (const QLatin1String word : {QLatin1String("CREATE"), QLatin1String("DROP"), QLatin1String("ALTER"), QLatin1String("RENAME")})
        if (statement.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

QSqlQuery Connection::RunNative(const QString& sql, const QVariantList& parameters, bool forwardOnly)
{
    std::optional<QSqlQuery> query;
    RunReader([&] { query.emplace(RunOnce(sql, parameters, forwardOnly)); });
    if (ChangesDefinitions(sql))
        m_schemas.clear();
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
    if (!m_engine->ReopensLostConnection())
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
    long number = m_engine->ErrorNumber(native.toInt(), text);
    QString description = text;
    // Failures from around the program (locks, a lost server, a read-only
    // file, a full disk, the database's own rules) get their own numbers.
    if (number == err::GeneralFailure) {
        FailureCause cause = ClassifyEngineError(m_engine->Kind(), native.toInt(), text);
        // A file that is still there but may no longer be written (made
        // read-only or immutable while the program runs) fails its writes
        // as an I/O error: it is read-only, not lost.
        if (cause == FailureCause::ConnectionLost && m_engine->FileReadOnly(m_db))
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
    if (it == m_schemas.end()) {
        TableSchema unknown;
        unknown.table = table;
        it = m_schemas.insert(key, IsOpen() ? m_engine->ReadSchema(m_db, table) : unknown);
    }
    return it.value();
}

QString Connection::DataLayerVersion()
{
    return QStringLiteral("Qt %1 SQL; drivers: %2; SQLite %3")
        .arg(QString::fromLatin1(qVersion()), QSqlDatabase::drivers().join(QStringLiteral(", ")),
             QString::fromLatin1(sqlite3_libversion()));
}

} // namespace platform
