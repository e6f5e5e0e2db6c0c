// Changing a record set's rows and writing them back by key, with the check
// that no other workstation changed them since they were read.
#include "platform/data/recordset/Recordset.h"
#include "platform/data/recordset/RecordsetUpdate.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/types/Money.h"
#include "platform/data/recordset/RecordsetValues.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/data/handle/FileInsert.h"

#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <sqlite3.h>

namespace platform {

using namespace recordset;

namespace {

// What a statement binds for a column's value: an amount goes to the
// database as its exact decimal text, so that a server's DECIMAL column takes
// every cent of it, whatever a double would round.
QVariant StatementValue(ColumnKind kind, const QVariant& value)
{
    if (kind != ColumnKind::Currency || value.isNull() || !value.isValid())
        return value;
    const std::optional<Money> amount = MoneyFromValue(value);
    return amount ? QVariant(MoneyStorageText(*amount)) : value;
}

// A statement kept prepared on a connection for reading one row by its key.
struct KeptStatement {
    std::weak_ptr<Connection> alive;  // empty once the connection is gone
    Connection* connection = nullptr;
    const QSqlDriver* driver = nullptr;  // a connection opened again has another
    QString sql;
    std::unique_ptr<QSqlQuery> query;
};

// A few statements of each thread's connections (the row shown of each table
// a form reads), the one used last at the end: a server keeps each prepared
// statement until it is let go.
constexpr size_t kKeptStatements = 16;

std::vector<KeptStatement>& KeptStatements()
{
    thread_local std::vector<KeptStatement> kept;
    return kept;
}

// A server's row, as its result gives it.
class QueryRow final : public KeptRow {
public:
    explicit QueryRow(const QSqlQuery& query) : m_query(query), m_record(query.record()) {}
    int Count() const override { return m_record.count(); }
    int IndexOf(const QString& column) const override { return m_record.indexOf(column); }
    QVariant Value(int column) const override { return m_query.value(column); }

private:
    const QSqlQuery& m_query;
    const QSqlRecord m_record;
};

// A file database's row read from the statement's own values: the SQL
// driver would describe every column again at each run (names, types,
// tables), a few dozen for a client's row.
class FileRow final : public KeptRow {
public:
    explicit FileRow(sqlite3_stmt* stmt) : m_stmt(stmt), m_count(sqlite3_column_count(stmt)) {}
    int Count() const override { return m_count; }
    int IndexOf(const QString& column) const override
    {
        for (int i = 0; i < m_count; ++i)
            if (column.compare(QString::fromUtf8(sqlite3_column_name(m_stmt, i)), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // As the SQL driver gives it: whole numbers as 64-bit, reals as double,
    // a missing value as a null text.
    QVariant Value(int column) const override
    {
        if (column < 0 || column >= m_count)
            return {};
        sqlite3_value* value = sqlite3_column_value(m_stmt, column);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return QVariant::fromValue<qlonglong>(sqlite3_value_int64(value));
        case SQLITE_FLOAT: return sqlite3_value_double(value);
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            return QByteArray(bytes, sqlite3_value_bytes(value));
        }
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        default: {
            // The text before its size, as SQLite requires.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return QString::fromUtf8(text, sqlite3_value_bytes(value));
        }
        }
    }

private:
    sqlite3_stmt* m_stmt;
    int m_count;
};

// The engine's statement behind a query the SQL driver prepared on a file
// database (the driver still owns it, and lets it go when the file is closed).
sqlite3_stmt* FileStatement(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.data());
}

// Runs the file database's kept statement STMT with PARAMETERS and hands its
// row to ROW; nullopt when it failed. The statement is reset before it returns.
std::optional<bool> RunFileStatement(Connection& connection, sqlite3_stmt* stmt, const QVariantList& parameters,
                                     const std::function<bool(const KeptRow& row)>& row)
{
    QVariantList values;  // bound without a copy: kept until the statement is reset
    values.reserve(parameters.size());
    for (const QVariant& p : parameters)
        values << connection.ToStorage(p);
    const auto done = qScopeGuard([stmt] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    });
    sqlite3_reset(stmt);
    if (sqlite3_bind_parameter_count(stmt) != values.size())
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        if (BindAsDriver(stmt, i + 1, values[i]) != SQLITE_OK)
            return std::nullopt;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        return std::nullopt;
    return row(FileRow(stmt));
}

}  // namespace

std::optional<bool> ReadKeptRow(Connection& connection, const QString& sql, const QVariantList& parameters,
                                const std::function<bool(const KeptRow& row)>& row)
{
    if (!connection.IsOpen())
        return std::nullopt;
    const QSqlDriver* driver = connection.Database().driver();
    std::vector<KeptStatement>& kept = KeptStatements();
    std::erase_if(kept, [](const KeptStatement& k) { return k.alive.expired(); });
    auto it = std::find_if(kept.begin(), kept.end(), [&](const KeptStatement& k) {
        return k.connection == &connection && k.sql == sql;
    });
    if (it != kept.end() && it->driver != driver) {
        kept.erase(it);
        it = kept.end();
    }
    if (it == kept.end()) {
        KeptStatement fresh{connection.Watch(), &connection, driver, sql,
                            std::make_unique<QSqlQuery>(connection.Database())};
        fresh.query->setForwardOnly(true);
        if (!fresh.query->prepare(sql))
            return std::nullopt;
        if (kept.size() >= kKeptStatements)
            kept.erase(kept.begin());
        kept.push_back(std::move(fresh));
        it = kept.end() - 1;
    } else if (it + 1 != kept.end()) {
        std::rotate(it, it + 1, kept.end());  // used last: kept longest
        it = kept.end() - 1;
    }
    QSqlQuery& query = *it->query;
    if (connection.GetBackend() == Backend::SQLite) {
        // A statement the driver let go (the file closed and opened again) is prepared again at the next read.
        sqlite3_stmt* stmt = FileStatement(query);
        const std::optional<bool> read = stmt ? RunFileStatement(connection, stmt, parameters, row) : std::nullopt;
        if (!read)
            kept.pop_back();
        return read;
    }
    for (int i = 0; i < parameters.size(); ++i)
        query.bindValue(i, connection.ToStorage(parameters[i]));
    if (!query.exec()) {
        kept.pop_back();  // prepared again at the next read
        return std::nullopt;
    }
    bool found = false, failed = false, taken = false;
    {
        // Done with the row, however ROW ends: a file database's statement
        // left running would hold its read of the file.
        const auto done = qScopeGuard([&query] { query.finish(); });
        found = query.next();
        failed = !found && query.lastError().isValid();
        if (found)
            taken = row(QueryRow(query));
    }
    if (failed) {
        kept.pop_back();
        return std::nullopt;
    }
    return taken;
}

void Recordset::CheckUpdatable(int field) const
{
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_fields[field].table.isEmpty())
        throw DataError(err::NotUpdatable,
                        QStringLiteral("The field %1 is computed and cannot be changed.").arg(m_fields[field].name),
                        QStringLiteral("Recordset"));
}

QVariant Recordset::ConvertForColumn(int field, const QVariant& value) const
{
    const ColumnInfo& info = m_fields[field].info;
    const QString& name = m_fields[field].name;
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (info.kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        QString text;
        if (value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        else if (value.typeId() == QMetaType::Bool)
            text = value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            text = value.toString();
        // A text column's size counts characters: an emoji is two units of the text but one character.
        if (info.kind == ColumnKind::Text && info.size > 0 && text.size() > info.size
            && text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); }) > info.size)
            throw DoesNotFit(name, value);
        return text;
    }
    case ColumnKind::YesNo: {
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (!t.compare(QLatin1String("True"), Qt::CaseInsensitive) || !t.compare(QLatin1String("Yes"), Qt::CaseInsensitive))
                return -1;
            if (!t.compare(QLatin1String("False"), Qt::CaseInsensitive) || !t.compare(QLatin1String("No"), Qt::CaseInsensitive))
                return 0;
        }
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        return n != 0 ? -1 : 0;
    }
    case ColumnKind::Byte:
    case ColumnKind::Integer:
    case ColumnKind::Long: {
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        const double rounded = std::nearbyint(n);  // half to even, as the file database rounds
        double low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        if (info.kind == ColumnKind::Byte) {
            low = 0;
            high = 255;
        } else if (info.kind == ColumnKind::Integer) {
            low = -32768;
            high = 32767;
        }
        if (rounded < low || rounded > high)
            throw DoesNotFit(name, value);
        return static_cast<qlonglong>(rounded);
    }
    case ColumnKind::Currency: {
        // Read digit by digit to its four places; the statement passes it as
        // that exact text (StatementValue), the row keeps the nearest double.
        const std::optional<Money> amount = MoneyFromValue(value);
        if (!amount)
            throw DoesNotFit(name, value);
        return MoneyAsDouble(*amount);
    }
    case ColumnKind::Double:
    case ColumnKind::Single: {
        double n = 0;
        if (!ToNumber(value, &n))
            throw DoesNotFit(name, value);
        return n;
    }
    case ColumnKind::DateTime: {
        const QVariant d = ParseDate(value);
        if (d.isNull())
            throw DoesNotFit(name, value);
        return m_connection->ToStorage(d);
    }
    case ColumnKind::Other:
        return m_connection->ToStorage(value);
    }
    return value;
}

void Recordset::SetValue(int index, const QVariant& value)
{
    RequireOpen();
    if (index < 0 || index >= m_fields.size())
        throw FieldNotFound(QString::number(index));
    RequireCurrent();
    CheckUpdatable(index);
    const QVariant stored = ConvertForColumn(index, value);
    if (m_editMode == adEditNone) {
        m_editValues = RowValues(m_pos);
        m_changed = QList<bool>(m_fields.size(), false);
        m_editMode = adEditInProgress;
    }
    m_editValues[index] = stored;
    m_changed[index] = true;
}

void Recordset::SetValue(const QString& field, const QVariant& value)
{
    RequireOpen();
    const int index = FieldIndex(field);
    if (index < 0)
        throw FieldNotFound(field);
    SetValue(index, value);
}

void Recordset::AddNew()
{
    RequireOpen();
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_editMode != adEditNone)
        Update();
    m_editValues = QList<QVariant>(m_fields.size());
    m_changed = QList<bool>(m_fields.size(), false);
    m_editMode = adEditAdd;
}

void Recordset::CancelUpdate()
{
    RequireOpen();
    m_editMode = adEditNone;
    m_changed.clear();
    m_editValues.clear();
    m_unchecked.clear();
}

QString Recordset::KeyWhere(const QString& table, const QList<QVariant>& values, QVariantList& params) const
{
    const TableSchema& schema = m_connection->Schema(table);
    QStringList keyColumns = schema.primaryKey;
    QStringList conditions;
    const QString nullSafeEquals = m_connection->Engine().NullSafeEquals();
    bool haveKey = !keyColumns.isEmpty();
    for (const QString& key : keyColumns) {
        bool found = false;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].table == table && m_fields[i].column.compare(key, Qt::CaseInsensitive) == 0) {
                conditions << m_connection->QuoteName(key) + QStringLiteral(" = ?");
                params << values[i];
                found = true;
                break;
            }
        }
        if (!found) {
            haveKey = false;
            break;
        }
    }
    if (!haveKey) {
        // Without the key in the record set, the row is found by every column read.
        conditions.clear();
        params.clear();
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].table != table)
                continue;
            conditions << m_connection->QuoteName(m_fields[i].column) + nullSafeEquals;
            params << values[i];
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

void Recordset::Update()
{
    RequireOpen();
    if (m_editMode == adEditNone)
        return;
    if (m_editMode == adEditAdd)
        WriteInsert();
    else
        WriteUpdate();
    m_changed.clear();
    m_unchecked.clear();
}

void Recordset::WriteUpdate()
{
    const QList<QVariant> originals = RowValues(m_pos);
    QStringList tables;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_changed[i] && !tables.contains(m_fields[i].table))
            tables << m_fields[i].table;
    const QString nullSafeEquals = m_connection->Engine().NullSafeEquals();
    const bool ownTransaction = tables.size() > 1 && !m_connection->InTransaction();
    if (ownTransaction)
        m_connection->BeginTrans();
    try {
        for (const QString& table : tables) {
            QStringList sets;
            QVariantList params;
            QStringList checks;
            QVariantList checkParams;
            for (int i = 0; i < m_fields.size(); ++i) {
                if (!m_changed[i] || m_fields[i].table != table)
                    continue;
                sets << m_connection->QuoteName(m_fields[i].column) + QStringLiteral(" = ?");
                params << StatementValue(m_fields[i].info.kind, m_editValues[i]);
                // Optimistic check: the column still holds what was read.
                if (m_unchecked.contains(i))
                    continue;
                checks << m_connection->QuoteName(m_fields[i].column) + nullSafeEquals;
                checkParams << originals[i];
            }
            QVariantList whereParams;
            QString where = KeyWhere(table, originals, whereParams);
            if (!checks.isEmpty())
                where += QStringLiteral(" AND ") + checks.join(QStringLiteral(" AND "));
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(m_connection->QuoteName(table), sets.join(QStringLiteral(", ")), where);
            QSqlQuery q = m_connection->RunNative(sql, params + whereParams + checkParams, true);
            if (q.numRowsAffected() < 1) {
                throw DataError(err::RowChangedByOther,
                                QStringLiteral("The record was changed or deleted at another workstation after it was "
                                               "read, so these changes were not saved. Cancel them and look at the "
                                               "record again."),
                                QStringLiteral("Recordset"));
            }
        }
        if (ownTransaction)
            m_connection->CommitTrans();
    } catch (...) {
        if (ownTransaction)
            m_connection->RollbackTrans();
        throw;  // the edit stays pending with the typed values
    }
    StoreRow(m_pos, m_editValues);
    m_editMode = adEditNone;
    m_editValues.clear();
}

void Recordset::WriteInsert()
{
    QString table;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        if (table.isEmpty())
            table = m_fields[i].table;
        else if (table != m_fields[i].table)
            throw DataError(err::NotUpdatable, QStringLiteral("A new record can be added to one table only."),
                            QStringLiteral("Recordset"));
    }
    if (table.isEmpty())
        table = UniqueTable();

    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i] || m_fields[i].table != table)
            continue;
        columns << m_connection->QuoteName(m_fields[i].column);
        marks << QStringLiteral("?");
        params << StatementValue(m_fields[i].info.kind, m_editValues[i]);
    }
    QString sql;
    if (columns.isEmpty())
        sql = m_connection->Engine().InsertDefaults(m_connection->QuoteName(table));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_connection->QuoteName(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q = m_connection->RunNative(sql, params, true);

    QList<QVariant> values = m_editValues;
    const TableSchema& schema = m_connection->Schema(table);
    const QVariant lastId = q.lastInsertId();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].table != table || m_changed[i])
            continue;
        const ColumnInfo* info = schema.Column(m_fields[i].column);
        if (info && info->autoNumber && lastId.isValid())
            values[i] = lastId;
    }
    RereadRow(values, table);
    AppendRow(values);
    m_pos = m_store.rows() - 1;  // the saved row is shown
    m_currentDeleted = false;
    m_editMode = adEditNone;
    m_editValues.clear();
}

bool Recordset::RereadRow(QList<QVariant>& values, const QString& table)
{
    // Defaults given by the database become visible, as after a fresh read.
    const TableSchema& schema = m_connection->Schema(table);
    if (schema.primaryKey.isEmpty())
        return true;
    QVariantList params;
    const QString where = KeyWhere(table, values, params);
    if (params.isEmpty())
        return true;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(m_connection->QuoteName(table), where);
    auto take = [&](const KeptRow& row) {
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].table != table)
                continue;
            const int c = row.IndexOf(m_fields[i].column);
            if (c >= 0)
                values[i] = row.Value(c);
        }
        return true;
    };
    if (const std::optional<bool> read = ReadKeptRow(*m_connection, sql, params, take))
        return *read;
    QSqlQuery q = m_connection->RunNative(sql, params, true);
    return q.next() && take(QueryRow(q));
}

QString Recordset::UniqueTable() const
{
    // The table a new or deleted row belongs to: the first one read with its
    // key, else the first one read at all.
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty() && !m_connection->Schema(f.table).primaryKey.isEmpty())
            return f.table;
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty())
            return f.table;
    throw NotUpdatableError();
}

void Recordset::Delete()
{
    RequireOpen();
    if (m_lock == adLockReadOnly)
        throw NotUpdatableError();
    if (m_editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    RequireCurrent();
    m_editMode = adEditNone;
    const QString table = UniqueTable();
    QVariantList params;
    const QString where = KeyWhere(table, RowValues(m_pos), params);
    m_connection->RunNative(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_connection->QuoteName(table), where), params,
                            true);
    m_store.EraseRow(m_pos);
    m_currentDeleted = true;
}

// ---- rows others change

namespace {

bool IsDateType(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

QDateTime AsDateTime(const QVariant& v)
{
    const QVariant d = ParseDate(v);
    if (d.typeId() == QMetaType::QDate)
        return QDateTime(d.toDate(), QTime(0, 0), Qt::UTC);
    const QDateTime dt = d.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// Two values of one column in storage form: the same value though the
// engine handed one back as another type (a number as text, a date as a
// date-time); an empty text and no value are the same.
bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    const bool aEmpty = a.isNull() || !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = b.isNull() || !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    if (a.typeId() == b.typeId() && !IsDateType(a))
        return a == b;
    if (vb::IsNumberType(a) && vb::IsNumberType(b))
        return a.toDouble() == b.toDouble();
    if (IsDateType(a) || IsDateType(b)) {
        const QDateTime x = AsDateTime(a), y = AsDateTime(b);
        return x.isValid() && x == y;
    }
    if (vb::IsNumberType(a) || vb::IsNumberType(b)) {
        bool okA = false, okB = false;
        const double x = a.toString().toDouble(&okA), y = b.toString().toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return a.toString() == b.toString();
}

} // namespace

bool Recordset::Resync()
{
    RequireOpen();
    RequireCurrent();
    QStringList tables;
    for (const FieldMeta& f : m_fields)
        if (!f.table.isEmpty() && !tables.contains(f.table))
            tables << f.table;
    // A row of a set read by its keys that is not read yet is read now, as
    // it is stored: reading it again would only repeat the same statement.
    if (m_keyset && m_store.Absent(m_pos) && tables.size() == 1
        && tables.front().compare(m_keyset->table, Qt::CaseInsensitive) == 0)
        return m_keyset->Read(m_store, m_pos);
    QList<QVariant> values = RowValues(m_pos);
    for (const QString& table : tables)
        if (!RereadRow(values, table))
            return false;
    StoreRow(m_pos, values);
    return true;
}

void Recordset::SetStamp(const QString& field, const QVariant& value)
{
    if (m_editMode == adEditNone)
        m_unchecked.clear();
    SetValue(field, value);
    const int index = FieldIndex(field);
    if (!m_unchecked.contains(index))
        m_unchecked << index;
}

int Recordset::KeepOnlyChanges()
{
    if (m_editMode != adEditInProgress)
        return m_editMode == adEditAdd ? 1 : 0;
    const QList<QVariant> originals = RowValues(m_pos);
    int changes = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        if (SameStoredValue(m_editValues[i], originals[i]))
            m_changed[i] = false;
        else if (!m_unchecked.contains(i))
            ++changes;
    }
    if (changes == 0)
        CancelUpdate();
    return changes;
}

} // namespace platform
