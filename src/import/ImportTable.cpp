#include "import/ImportTable.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

using platform::DataError;

namespace {

// A server takes at most 65,535 parameters in one statement; a few hundred
// rows a statement already spare nearly every round trip.
constexpr int kServerParameters = 30000;
constexpr int kServerRows = 250;

sqlite3* FileHandle(const platform::Connection& data)
{
    if (data.GetBackend() != platform::Backend::SQLite)
        return nullptr;
    const QVariant handle = data.Database().driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data())
                                                                           : nullptr;
}

// Null as the SQL driver binds it: an empty value, a null text or bytes, a
// date or time that is not valid.
bool IsNullValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(value.constData())->isValid();
    case QMetaType::QDate: return !static_cast<const QDate*>(value.constData())->isValid();
    case QMetaType::QTime: return !static_cast<const QTime*>(value.constData())->isValid();
    default: return false;
    }
}

int BindText(sqlite3_stmt* stmt, int at, const QString& text)
{
    return sqlite3_bind_text16(stmt, at, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// One value bound as the SQL driver binds it on the file database, so the
// stored value is the same: whole numbers and doubles as numbers, texts as
// they are, bytes as a blob, anything else by its text.
int Bind(sqlite3_stmt* stmt, int at, const QVariant& value)
{
    if (IsNullValue(value))
        return sqlite3_bind_null(stmt, at);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        return sqlite3_bind_blob(stmt, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, at, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, at, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, at, value.toLongLong());
    case QMetaType::QDateTime:
        return BindText(stmt, at, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return BindText(stmt, at, value.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(value.constData());
        return sqlite3_bind_text16(stmt, at, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default:
        return BindText(stmt, at, value.toString());
    }
}

} // namespace

ImportTable::ImportTable(platform::Connection& data, const QString& table)
    : m_data(data), m_table(table), m_file(FileHandle(data))
{
    m_columns.Open(table, data, platform::adOpenDynamic, platform::adLockPessimistic);
    for (int i = 0; i < m_columns.FieldCount(); ++i)
        m_indexOf.insert(m_columns.FieldName(i), i);
    if (!m_file) {
        // A MariaDB server takes many rows in one statement, DEFAULT for a
        // column a row does not give; any other server a row a statement.
        if (data.GetBackend() == platform::Backend::MariaDB)
            m_rowsPerStatement = std::clamp(kServerParameters / std::max(1, m_columns.FieldCount()), 1, kServerRows);
        m_serverInsert = QSqlQuery(m_data.Database());
    }
}

ImportTable::~ImportTable()
{
    for (sqlite3_stmt* stmt : std::as_const(m_fileInserts))
        sqlite3_finalize(stmt);
}

int ImportTable::IndexOf(const QString& column) const
{
    const auto known = m_indexOf.constFind(column);
    return known != m_indexOf.constEnd() ? *known : m_columns.FieldIndex(column);
}

void ImportTable::AddNew()
{
    if (m_columns.GetEditMode() != platform::adEditNone)
        m_columns.CancelUpdate();
    m_columns.AddNew();
    m_values.assign(m_columns.FieldCount(), QVariant());
    m_written = QByteArray(m_columns.FieldCount(), '0');
}

void ImportTable::SetValue(const QString& column, const QVariant& value)
{
    const int index = IndexOf(column);
    if (index < 0) {
        m_columns.SetValue(column, value);  // raises the record set's error for a column it lacks
        return;
    }
    m_columns.SetValue(index, value);  // converts, or refuses what does not fit
    m_values[index] = m_data.ToStorage(m_columns.Value(index));
    m_written[index] = '1';
}

sqlite3_stmt* ImportTable::FileInsertFor(const QByteArray& written)
{
    const auto known = m_fileInserts.constFind(written);
    if (known != m_fileInserts.constEnd())
        return *known;
    QStringList names, marks;
    for (int i = 0; i < written.size(); ++i) {
        if (written[i] != '1')
            continue;
        names << m_data.QuoteName(m_columns.FieldName(i));
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_data.QuoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare16_v2(m_file, sql.utf16(), int(sql.size() * sizeof(QChar)), &stmt, nullptr) != SQLITE_OK) {
        const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(m_file)), QSqlError::StatementError,
                              QString::number(sqlite3_errcode(m_file)));
        sqlite3_finalize(stmt);
        throw m_data.MapError(error, sql);
    }
    m_fileInserts.insert(written, stmt);
    return stmt;
}

void ImportTable::InsertInFile()
{
    sqlite3_stmt* stmt = FileInsertFor(m_written);
    int at = 0;
    int rc = SQLITE_OK;
    for (int i = 0; i < m_written.size() && rc == SQLITE_OK; ++i)
        if (m_written[i] == '1')
            rc = Bind(stmt, ++at, m_values[i]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_file));
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        const QSqlError error(QString(), message, QSqlError::StatementError, QString::number(rc));
        throw m_data.MapError(error, QString::fromUtf8(sqlite3_sql(stmt)));
    }
}

void ImportTable::Update()
{
    m_columns.CancelUpdate();
    if (m_file) {
        InsertInFile();
        return;
    }
    Waiting row{m_written, {}};
    row.values.reserve(std::size_t(m_written.count('1')));
    for (int i = 0; i < m_written.size(); ++i)
        if (m_written[i] == '1')
            row.values.push_back(std::move(m_values[std::size_t(i)]));
    m_waiting.push_back(std::move(row));
    if (int(m_waiting.size()) >= m_rowsPerStatement)
        Flush();
}

void ImportTable::Flush()
{
    if (m_waiting.empty())
        return;
    // One row names the columns it gives; several name every column.
    const bool oneRow = m_waiting.size() == 1;
    const QByteArray& first = m_waiting.front().written;
    QStringList names;
    for (int i = 0; i < m_columns.FieldCount(); ++i)
        if (!oneRow || first[i] == '1')
            names << m_data.QuoteName(m_columns.FieldName(i));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_data.QuoteName(m_table), names.join(u','));
    for (std::size_t r = 0; r < m_waiting.size(); ++r) {
        if (r != 0)
            sql += u',';
        sql += u'(';
        const QByteArray& written = m_waiting[r].written;
        bool firstMark = true;
        for (int i = 0; i < written.size(); ++i) {
            if (oneRow && written[i] != '1')
                continue;
            if (!firstMark)
                sql += u',';
            firstMark = false;
            sql += written[i] == '1' ? QStringLiteral("?") : QStringLiteral("DEFAULT");
        }
        sql += u')';
    }
    if (sql != m_serverSql) {
        m_serverSql.clear();
        if (!m_serverInsert.prepare(sql))
            throw m_data.MapError(m_serverInsert.lastError(), sql);
        m_serverSql = sql;
    }
    for (const Waiting& row : m_waiting)
        for (const QVariant& value : row.values)
            m_serverInsert.addBindValue(value);
    m_waiting.clear();
    const bool stored = m_serverInsert.exec();
    const QSqlError error = m_serverInsert.lastError();
    m_serverInsert.finish();
    if (!stored)
        throw m_data.MapError(error, sql);
}
