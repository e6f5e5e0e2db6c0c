/*
 * Opens a record set: turns its source into a statement, reads columns and rows into the in-memory
 * store, and later closes the set or reads it again. Open keeps the connection, source and
 * parameters, and Load works from those members, so Requery can run it again without being given
 * anything. Load empties the old state, then goes to the keyset reading or to ReadRows, which
 * picks a reader by backend. The readers shown here describe the columns through AddFieldMeta
 * first and then fill the store row by row.
 */
#include "platform/data/recordset/Recordset.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/RecordsetValues.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

namespace platform {

using namespace recordset;

namespace {

// Stands in as the column description of a field that no base table column backs.
const ColumnInfo kComputedColumn{};

// A source without blanks (or one bracketed name) is a table to open whole.
bool IsPlainName(const QString& source)
{
    // A blank marks a statement, unless one pair of brackets encloses the whole source: [Order
    // Details] is a table, while [a] + [b] has two opening brackets and is not.
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return !source.contains(blank) || (source.startsWith(u'[') && source.endsWith(u']') && source.count(u'[') == 1);
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                        QStringLiteral("Recordset"));
}

// A row being added is not in the store yet, so an add passes without a position. Otherwise the
// position must lie among the rows: with 3 rows, 0 to 2 pass, while -1 (BOF) and 3 (EOF) throw.
void Recordset::RequireCurrent() const
{
    RequireOpen();
    if (m_editMode == adEditAdd)
        return;
    if (m_currentDeleted || m_pos < 0 || m_pos >= m_store.rows())
        throw NoCurrentRecord();
}

void Recordset::Open(const QString& source, Connection& connection, CursorType cursor, LockType lock,
                     const QVariantList& parameters)
{
    if (m_open)
        throw DataError(3705, QStringLiteral("Operation is not allowed when the object is open."), QStringLiteral("Recordset"));
    // A keyset left here would send Load to LoadKeyset instead of running the source.
    m_keyset.reset();
    m_connection = &connection;
    m_source = source;
    m_parameters = parameters;
    m_cursor = cursor;
    m_lock = lock;
    Load();
    // Set last, so that an Open whose load throws leaves the set closed and it can be opened
    // again.
    m_open = true;
}

void Recordset::AddFieldMeta(const QString& name, const QString& table, const QString& column, const char* declaredType)
{
    FieldMeta meta;
    meta.name = name;
    meta.table = table;
    meta.column = column;
    if (!meta.table.isEmpty()) {
        const TableSchema& schema = m_connection->Schema(meta.table);
        if (const ColumnInfo* info = schema.Column(meta.column)) {
            meta.info = *info;
            // The schema's own spelling of the table name replaces the one the statement gave.
            meta.table = schema.table;
        } else {
            // A column the schema does not know is handled as computed: with the table name
            // emptied, the next block fills in its description.
            meta.table.clear();
            meta.column.clear();
        }
    }
    if (meta.table.isEmpty()) {
        meta.info = kComputedColumn;
        meta.info.name = meta.name;
        if (declaredType)
            meta.info.kind = KindFromDeclaredType(QString::fromUtf8(declaredType), &meta.info.size);
    }
    // Keyed in lower case, so a lookup has to lower the name it is given as well.
    m_fieldIndex.insert(meta.name.toLower(), static_cast<int>(m_fields.size()));
    m_fields.append(meta);
}

void Recordset::Load()
{
    QString sql = m_source.trimmed();
    if (IsPlainName(sql)) {
        QString name = sql;
        if (name.startsWith(u'['))
            name = name.mid(1, name.size() - 2);
        sql = QStringLiteral("SELECT * FROM [%1]").arg(name);
    }
    // AddFieldMeta appends, so the fields of an earlier load must go first or a Requery would list
    // them twice.
    m_fields.clear();
    m_fieldIndex.clear();
    m_store.clear();
    m_findIndex.clear();
    m_editMode = adEditNone;
    m_editValues.clear();
    m_currentDeleted = false;
    if (m_keyset)
        LoadKeyset();
    else
        ReadRows(sql);
    // With no rows, position 0 equals the row count, which is already EOF.
    m_pos = 0;
}

void Recordset::ReadRows(const QString& sql)
{
    if (m_connection->GetBackend() == Backend::SQLite) {
        // LoadServer takes no parameters, so a MariaDB statement that has them goes through the
        // general query below.
        LoadSQLite(sql);
    } else if (m_connection->GetBackend() == Backend::MariaDB && m_parameters.isEmpty()) {
        LoadServer(sql);
    } else {
        QSqlQuery query = m_connection->Run(sql, m_parameters, true);
        LoadFromQuery(query);
    }
}

void Recordset::LoadSQLite(const QString& jetSql)
{
    // The file database is read straight from its statement: no value is
    // built twice on the way into the record set.
    const QVariant handle = m_connection->Database().driver()->handle();
    // The driver hands out its handle as a QVariant holding the pointer; the type name is checked
    // before the cast because another driver's handle would be read as the wrong type.
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3* const*>(handle.data())
        : nullptr;
    if (!db || !m_connection->IsOpen())
        throw ClosedConnection();
    const QString sql = m_connection->Translate(jetSql);
    // The message is copied before the statement is finalized, since later SQLite calls may
    // overwrite it.
    auto fail = [&](sqlite3_stmt* stmt) -> DataError {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        if (stmt)
            sqlite3_finalize(stmt);
        return m_connection->MapError(QSqlError(text, text, QSqlError::StatementError), sql);
    };
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        throw fail(stmt);
    // SQLite numbers parameters from 1, so list entry 0 binds to parameter 1.
    for (int i = 0; i < m_parameters.size(); ++i) {
        const QVariant v = m_connection->ToStorage(m_parameters[i]);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            default: {
                const QString text = v.toString();
                // The length is in bytes, two per UTF-16 unit: "abc" gives 6. SQLITE_TRANSIENT
                // makes SQLite copy the text, which is gone at the end of this block.
                rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw fail(stmt);
    }
    const int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
        // Both names are null for an expression such as a sum, which AddFieldMeta then takes as
        // computed.
        const char* table = sqlite3_column_table_name(stmt, i);
        const char* origin = sqlite3_column_origin_name(stmt, i);
        AddFieldMeta(QString::fromUtf8(sqlite3_column_name(stmt, i)), table ? QString::fromUtf8(table) : QString(),
                     origin ? QString::fromUtf8(origin) : QString(), sqlite3_column_decltype(stmt, i));
    }
    // The store lays out rows with a fixed number of cells, so the width must be known before the
    // first BeginRow.
    m_store.columns = columns;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const Store::Place row = m_store.BeginRow();
        for (int i = 0; i < columns; ++i) {
            // The column's value is taken once and read as a value: each
            // sqlite3_column_* call takes and leaves the connection's mutex,
            // and the connection is only ever used by the thread reading here.
            sqlite3_value* value = sqlite3_column_value(stmt, i);
            // SQLite types each value, not each column, so one column may give a number in one row
            // and text in the next.
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                m_store.SetInteger(row, i, sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                m_store.SetReal(row, i, sqlite3_value_double(value));
                break;
            case SQLITE_TEXT: {
                // The text before its size, as SQLite requires.
                const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
                m_store.SetText(row, i, chars, static_cast<size_t>(sqlite3_value_bytes(value)));
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
                // QByteArray copies the bytes, which SQLite keeps only until the next step.
                m_store.SetCell(row, i, QByteArray(bytes, sqlite3_value_bytes(value)));
                break;
            }
            default:
                // BeginRow leaves cells unwritten, so a NULL has to be stored as well.
                m_store.SetNull(row, i);
                break;
            }
        }
    }
    // The loop also ends on an error part way through the rows; only SQLITE_DONE means that all
    // were read.
    if (rc != SQLITE_DONE)
        throw fail(stmt);
    // Until it is finalized, an unfinished statement can hold its read lock on the shared file.
    sqlite3_finalize(stmt);
}

void Recordset::LoadFromQuery(QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    const int columns = record.count();
    // No declared type is available here, so a computed field keeps the default kind.
    for (int i = 0; i < columns; ++i)
        AddFieldMeta(record.fieldName(i), record.field(i).tableName(), record.fieldName(i), nullptr);
    m_store.columns = columns;
    while (query.next()) {
        // The count before BeginRow is the new row's 0-based number: with 3 rows held, the next is
        // row 3.
        const long row = m_store.rows();
        m_store.BeginRow();
        for (int i = 0; i < columns; ++i)
            m_store.SetCell(row, i, query.value(i));
    }
}

void Recordset::Close()
{
    m_open = false;
    // The store points into the keyset without owning it; clearing the store first drops that
    // pointer before the keyset is freed.
    m_store.clear();
    m_keyset.reset();
    m_findIndex.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_editMode = adEditNone;
    m_editValues.clear();
    m_currentDeleted = false;
    m_pos = 0;
}

// The keyset is kept, so a set opened by its keys reads them again. An edit in progress is
// dropped, the first row becomes current, and bookmarks are given from 1 again, so one taken
// earlier may name another row.
void Recordset::Requery()
{
    RequireOpen();
    Load();
}

} // namespace platform
