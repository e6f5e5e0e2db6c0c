#include "platform/data/handle/FileInsert.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"

#include <QDateTime>
#include <QSqlError>

#include <sqlite3.h>

namespace platform {

namespace {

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

// A text made for this bind alone: the engine keeps its own copy.
int BindCopy(sqlite3_stmt* stmt, int at, const QString& text)
{
    return sqlite3_bind_text16(stmt, at, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// One value bound as the SQL driver binds it on the file database: whole
// numbers and doubles as numbers, texts as they are, bytes as a blob,
// anything else by its text.
int BindValue(sqlite3_stmt* stmt, int at, const QVariant& value)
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
        return BindCopy(stmt, at, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return BindCopy(stmt, at, value.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(value.constData());
        return sqlite3_bind_text16(stmt, at, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default:
        return BindCopy(stmt, at, value.toString());
    }
}

DataError Failure(const Connection& data, const QString& message, int code, const QString& sql)
{
    return data.MapError(QSqlError(QString(), message, QSqlError::StatementError, QString::number(code)), sql);
}

} // namespace

int BindAsDriver(sqlite3_stmt* stmt, int at, const QVariant& value) { return BindValue(stmt, at, value); }

bool FileInsert::Possible(Connection& data) { return FileHandle(data) != nullptr; }

FileInsert::FileInsert(Connection& data, const QString& table, const QStringList& columns)
    : m_data(data), m_file(FileHandle(data))
{
    if (!m_file)
        throw ClosedConnection();
    QStringList names, marks;
    for (const QString& column : columns) {
        names << data.QuoteName(column);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(data.QuoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (sqlite3_prepare16_v2(m_file, sql.utf16(), int(sql.size() * sizeof(QChar)), &m_stmt, nullptr) != SQLITE_OK) {
        const DataError error = Failure(data, QString::fromUtf8(sqlite3_errmsg(m_file)), sqlite3_errcode(m_file), sql);
        sqlite3_finalize(m_stmt);
        throw error;
    }
}

FileInsert::~FileInsert() { sqlite3_finalize(m_stmt); }

void FileInsert::Bind(int column, const QVariant& value)
{
    const int rc = BindValue(m_stmt, column + 1, value);
    if (rc != SQLITE_OK && m_bindFailure == 0)
        m_bindFailure = rc;
}

void FileInsert::Run()
{
    int rc = m_bindFailure;
    m_bindFailure = 0;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_stmt);
    const QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_file));
    sqlite3_reset(m_stmt);
    // Texts bound without a copy are let go before their values are.
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        throw Failure(m_data, message, rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

} // namespace platform
