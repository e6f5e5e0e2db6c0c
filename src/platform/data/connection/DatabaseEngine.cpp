/*
 * Chooses the engine a connection string asks for and holds what the engines have in common.
 * Connection::Open calls Named to get the engine and then has it open the database; AddDatabase
 * and OpenOrThrow are the two steps for that, in this order. Many of the other methods are plain
 * answers for an engine that has none of its own: an empty list, false, or the value as given. The
 * engine objects hold no connection, so each call is handed the one it works on.
 */
#include "platform/data/connection/DatabaseEngine.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {

// One object for each engine, made at the first call and kept until the program ends, so a
// Connection can hold a bare pointer to it. A value outside the enumeration gets the file
// database.
const DatabaseEngine& DatabaseEngine::For(Backend backend)
{
    static const SqliteEngine sqlite;
    static const MariaDbEngine mariaDb;
    static const OdbcEngine odbc;
    switch (backend) {
    case Backend::SQLite:
        return sqlite;
    case Backend::MariaDB:
        return mariaDb;
    case Backend::ODBC:
        return odbc;
    }
    return sqlite;
}

namespace {

bool IsJetProvider(const QString& provider)
{
    return provider.startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive)
        || provider.startsWith(QLatin1String("Microsoft.ACE"), Qt::CaseInsensitive);
}

} // namespace

const DatabaseEngine& DatabaseEngine::Named(const ConnectionString& cs)
{
    const QString provider = cs.Value(QStringLiteral("Provider"));
    const QString driver = cs.Value(QStringLiteral("Driver"));
    // A provider outweighs a driver: where the string names both, the driver is not looked at, and
    // a provider other than Jet or ACE is refused even if the driver could be used.
    if (!provider.isEmpty()) {
        if (IsJetProvider(provider))
            return For(Backend::SQLite);
        throw DataError(err::ProviderNotAvailable,
                        QStringLiteral("The database provider \"%1\" is not available on this workstation.").arg(provider),
                        QStringLiteral("Connection"));
    }
    // Asked before the general ODBC case, which would otherwise take these drivers too. The name
    // is searched for within the value, so the braces Parse keeps, as in {MySQL ODBC Driver}, do
    // not matter.
    if (driver.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || driver.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return For(Backend::MariaDB);
    // A DSN is enough without a driver, and Has counts it even when its value is empty.
    if (!driver.isEmpty() || cs.Has(QStringLiteral("DSN")))
        return For(Backend::ODBC);
    throw DataError(err::GeneralFailure, QStringLiteral("The connection string names no database provider or driver."),
                    QStringLiteral("Connection"));
}

QSqlDatabase& DatabaseEngine::AddDatabase(Connection& db, const QString& what) const
{
    // Checked before anything is registered, so a missing driver leaves the connection's database
    // as it was. WHAT serves only the message.
    if (!QSqlDatabase::isDriverAvailable(m_qtDriver))
        throw DataError(err::ProviderNotAvailable,
                        QStringLiteral("The %1 database driver is not installed on this workstation (Qt driver %2).")
                            .arg(what, m_qtDriver),
                        QStringLiteral("Connection"));
    db.m_db = QSqlDatabase::addDatabase(m_qtDriver, db.m_name);
    return db.m_db;
}

void DatabaseEngine::OpenOrThrow(Connection& db, const QString& failure)
{
    if (db.m_db.open())
        return;
    // The half-made database goes; FAILURE and the driver's words say why.
    const QString text = db.m_db.lastError().text();
    // The error text is copied first because it goes with the handle. The handle is let go before
    // removeDatabase, since Qt expects no QSqlDatabase to be using a name that is removed.
    // Afterwards IsOpen is false and Close finds nothing to do.
    db.m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(db.m_name);
    throw DataError(err::GeneralFailure, failure + QStringLiteral(": ") + text, QStringLiteral("Connection"));
}

QString DatabaseEngine::ProbeStatement(const QString&, const QString&) const { return QStringLiteral("SELECT 1"); }

// No value means the engine cannot tell; an empty list means there is no such index. HasIndex
// relies on the difference.
std::optional<QStringList> DatabaseEngine::IndexColumns(Connection&, const QString&, const QString&) const
{
    return std::nullopt;
}

bool DatabaseEngine::HasIndex(Connection& db, const QString& table, const QString& index) const
{
    const std::optional<QStringList> columns = IndexColumns(db, table, index);
    // An index that cannot be asked about counts as present; only an empty column list says it is
    // absent. With the IndexColumns above, the answer is therefore true for every name.
    return !columns || !columns->isEmpty();
}

QString DatabaseEngine::DatabaseFile(const QSqlDatabase&) const { return {}; }

// Goes straight after a column name, hence the leading space. With "=" a bound null would match no
// row, not even one whose column is null.
QString DatabaseEngine::NullSafeEquals() const { return QStringLiteral(" IS ?"); }

QString DatabaseEngine::InsertDefaults(const QString& quotedTable) const
{
    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
}

QString DatabaseEngine::LockingRead(Connection&, const QString&, const QString& selectSql) const { return selectSql; }

// The catalogue is not read here: nothing is known to be made again.
QList<SchemaObject> DatabaseEngine::ObjectsOnTable(Connection&, const QString&) const { return {}; }

QStringList DatabaseEngine::ViewsNaming(Connection&, const QString&) const { return {}; }

QList<ForeignKey> DatabaseEngine::ForeignKeysTiedTo(Connection&, const QString&) const { return {}; }

QHash<QString, QString> DatabaseEngine::ColumnDefinitions(Connection&, const QString&) const { return {}; }

QStringList DatabaseEngine::TableConstraints(Connection&, const QString&) const { return {}; }

// Not asked of every server: a copy counts on as the server sets it.
void DatabaseEngine::KeepCounter(Connection&, const QString&, const QString&) const {}

// RunNative is used because the statement is already in the engine's own form. It also sees the
// leading DROP and clears the connection's cached table schemas.
void DatabaseEngine::DropIndex(Connection& db, const QString& table, const QString& index) const
{
    db.RunNative(QStringLiteral("DROP INDEX ") + db.QuoteName(index) + QStringLiteral(" ON ") + db.QuoteName(table), {}, true);
}

QList<RunningStatement> DatabaseEngine::StatementsRunning(Connection&) const { return {}; }

bool DatabaseEngine::TakeSessionLock(Connection&, const QString&) const { return false; }

bool DatabaseEngine::SessionLockHeld(Connection&, const QString&) const { return false; }

// A row a statement: not every server takes a list of rows.
int DatabaseEngine::RowsPerInsert(int) const { return 1; }

void DatabaseEngine::ReleaseCacheMemory(Connection&) const {}

void DatabaseEngine::ReadInBulk(Connection&) const {}

// Connection::ToStorage sends only dates that are not null here; returned unchanged, they are
// bound as Qt date values and the driver writes them.
QVariant DatabaseEngine::DateForStorage(const QVariant& value) const { return value; }

QString DatabaseEngine::QuoteName(const QString& name) const
{
    QString inner = name;
    // A quote inside the name is doubled so that it cannot end the name early: a"b becomes "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// Goes by the message text alone; the native code is not used. GeneralFailure means no phrase
// matched, and MapError then looks for a cause around the program, such as a lock or a lost
// server.
long DatabaseEngine::ErrorNumber(int, const QString& text) const
{
    // The file database's words, which ODBC drivers pass on alike.
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive))
        return err::DuplicateKey;
    if (text.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
        return err::TooFewParameters;
    if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
        return err::TableNotFound;
    if (text.contains(QLatin1String("NOT NULL constraint failed"), Qt::CaseInsensitive))
        return 3314;
    if (text.contains(QLatin1String("syntax error"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("incomplete input"), Qt::CaseInsensitive))
        return err::SyntaxError;
    return err::GeneralFailure;
}

bool DatabaseEngine::FileReadOnly(const QSqlDatabase&) const { return false; }

TableSchema DatabaseEngine::ReadSchema(QSqlDatabase& db, const QString& table) const
{
    // What the driver tells of the table's columns and primary index.
    TableSchema schema;
    schema.table = table;
    // For a table the driver does not know the record is empty, so the schema returned has a name
    // but no columns.
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i) {
        ColumnInfo c;
        c.name = record.fieldName(i);
        c.autoNumber = record.field(i).isAutoValue();
        switch (record.field(i).metaType().id()) {
        // Only text columns get a size; the other kinds keep the default of ColumnInfo. Whole
        // numbers of 32 and 64 bits both become Long, and a type not listed here, such as binary
        // data, becomes Other.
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
    // The key's columns are kept in index order, which matters for a key of several columns; a
    // table without a primary key leaves the list empty.
    const auto index = db.primaryIndex(table);
    for (int i = 0; i < index.count(); ++i)
        schema.primaryKey << index.fieldName(i);
    return schema;
}

void DatabaseEngine::RunAsOneStep(Connection& db, const QStringList& statements)
{
    // Inside a caller's transaction the statements simply join it: a failure is passed on with
    // that transaction still open, and the caller decides whether to roll back. Otherwise the
    // transaction is begun and ended here. Either way one is open while the statements run, so
    // RunNative does not reopen a lost connection and carry on halfway through the list.
    const bool own = !db.InTransaction();
    if (own)
        db.BeginTrans();
    try {
        for (const QString& statement : statements)
            db.RunNative(statement, {}, true);
    } catch (const DataError&) {
        if (own)
            db.RollbackTrans();
        throw;
    }
    if (own)
        db.CommitTrans();
}

// Searches the text of a definition for NAME as a whole word, without regard to case; a mention
// inside a comment or a string literal counts as well. "$" is treated as part of a word, which \b
// would not do: Intake is found in "FROM intake.ID" but not in "Intake$Old". The name is escaped,
// so its own special characters match literally.
bool DefinitionNames(const QString& sql, const QString& name)
{
    // A name within another ("Intake_Upgrade", "IntakeNotes") is another name.
    const QRegularExpression word(QStringLiteral("(?<![\\w$])") + QRegularExpression::escape(name)
                                      + QStringLiteral("(?![\\w$])"),
                                  QRegularExpression::CaseInsensitiveOption);
    // An empty name would leave a pattern of two lookarounds that matches between any two spaces,
    // so it is ruled out here.
    return !name.isEmpty() && word.match(sql).hasMatch();
}

} // namespace platform
