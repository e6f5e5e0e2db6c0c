#include "platform/data/recordset/ForwardRows.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/recordset/RecordsetValues.h"
#include "platform/data/recordset/ServerRows.h"
#include "platform/data/types/TableSchema.h"
#include "platform/system/ByteSpool.h"

#include <QSqlError>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// The kind of a result column: that of its table's column, else what the
// engine declares for it (a computed column).
ColumnKind KindOf(Connection& connection, const QString& table, const QString& column, const char* declaredType)
{
    if (!table.isEmpty()) {
        if (const ColumnInfo* info = connection.Schema(table).Column(column))
            return info->kind;
    }
    return declaredType ? KindFromDeclaredType(QString::fromUtf8(declaredType)) : ColumnKind::Other;
}

// A stored value as the record set hands it out for a column of KIND.
QVariant FieldValue(ColumnKind kind, QVariant stored)
{
    if (stored.isNull())
        return {};
    switch (kind) {
    case ColumnKind::DateTime:
        return recordset::StoredDate(stored);
    case ColumnKind::YesNo:
        return stored.toLongLong() != 0 ? -1 : 0;
    default:
        return stored;
    }
}

} // namespace

struct ForwardRows::Reader {
    virtual ~Reader() = default;
    virtual bool Next(std::vector<QVariant>& row) = 0;
    virtual qint64 BytesOnDisk() const { return 0; }
    std::vector<ColumnKind> kinds;
};

namespace {

// How a value lies in the spool: a tag byte, then an integer or a real's 8
// bytes, or a text's (UTF-8) or bytes' length (4 bytes) and the bytes.
enum class Spooled : char { Null, Integer, Real, Text, Bytes };

// The file database: the statement prepared on the connection's own handle,
// its rows written down as the engine holds them (no value converted), and
// the statement finished once they are all written.
class FileStatement {
public:
    FileStatement(Connection& connection, const QString& statement, QStringList& columns,
                  std::vector<ColumnKind>& kinds)
        : m_connection(connection)
    {
        m_db = FileHandle(connection);
        if (!m_db)
            throw ClosedConnection();
        m_sql = connection.Translate(statement);
        const QByteArray utf8 = m_sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_statement, nullptr) != SQLITE_OK
            || !m_statement) {
            const DataError e = Failure();
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw e;
        }
        m_columns = sqlite3_column_count(m_statement);
        for (int i = 0; i < m_columns; ++i) {
            const char* table = sqlite3_column_table_name(m_statement, i);
            const char* origin = sqlite3_column_origin_name(m_statement, i);
            columns << QString::fromUtf8(sqlite3_column_name(m_statement, i));
            kinds.push_back(KindOf(connection, table ? QString::fromUtf8(table) : QString(),
                                   origin ? QString::fromUtf8(origin) : QString(), sqlite3_column_decltype(m_statement, i)));
        }
    }
    ~FileStatement() { sqlite3_finalize(m_statement); }
    FileStatement(const FileStatement&) = delete;
    FileStatement& operator=(const FileStatement&) = delete;

    // Appends the next row to OUT (its length, then its values); false past
    // the last row, the statement then finished.
    bool WriteNext(QByteArray& out)
    {
        if (!m_statement)
            return false;
        const int code = sqlite3_step(m_statement);
        if (code != SQLITE_ROW) {
            if (code != SQLITE_DONE)
                throw Failure();
            sqlite3_finalize(m_statement);  // done: the file is free for other workstations
            m_statement = nullptr;
            return false;
        }
        // The row's size first, so that its bytes are written in one go.
        // A text's or bytes' pointer is taken before its length, as sqlite3
        // asks, and lasts until the next step.
        qsizetype size = qsizetype(sizeof(quint32));
        m_cells.resize(size_t(m_columns));
        for (int c = 0; c < m_columns; ++c) {
            Cell& cell = m_cells[size_t(c)];
            cell.type = sqlite3_column_type(m_statement, c);
            if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                cell.bytes = cell.type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c))
                                                      : static_cast<const char*>(sqlite3_column_blob(m_statement, c));
                cell.length = sqlite3_column_bytes(m_statement, c);
                size += 1 + qsizetype(sizeof(quint32)) + cell.length;
            } else {
                size += cell.type == SQLITE_NULL ? 1 : 1 + 8;
            }
        }
        const qsizetype start = out.size();
        out.resize(start + size);
        char* p = out.data() + start;
        Put(p, quint32(size - qsizetype(sizeof(quint32))));
        for (int c = 0; c < m_columns; ++c) {
            const Cell& cell = m_cells[size_t(c)];
            switch (cell.type) {
            case SQLITE_INTEGER:
                Put(p, Spooled::Integer);
                Put(p, qint64(sqlite3_column_int64(m_statement, c)));
                break;
            case SQLITE_FLOAT:
                Put(p, Spooled::Real);
                Put(p, sqlite3_column_double(m_statement, c));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                PutBytes(p, cell.type == SQLITE_TEXT ? Spooled::Text : Spooled::Bytes, cell.bytes, cell.length);
                break;
            default:
                Put(p, Spooled::Null);
                break;
            }
        }
        return true;
    }

private:
    template <typename T> static void Put(char*& p, T value)
    {
        std::memcpy(p, &value, sizeof value);
        p += sizeof value;
    }
    static void PutBytes(char*& p, Spooled tag, const char* bytes, int length)
    {
        Put(p, tag);
        Put(p, quint32(length));
        if (length > 0)
            std::memcpy(p, bytes, size_t(length));
        p += length;
    }

    DataError Failure() const
    {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        return m_connection.MapError(QSqlError(text, text, QSqlError::StatementError), m_sql);
    }

    Connection& m_connection;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    int m_columns = 0;
    struct Cell {
        int type = SQLITE_NULL;
        const char* bytes = nullptr;  // a text's or bytes' own
        int length = 0;
    };
    std::vector<Cell> m_cells;  // the row's values as the engine gives them
    QString m_sql;
};

// The server: the rows stream over a connection of the reader's own (the
// server sends them as they are fetched and a connection reading them can
// run nothing else), the column kinds are read on the caller's.
class ServerReader : public ForwardRows::Reader {
public:
    ServerReader(Connection& connection, const QString& statement, QStringList& columns)
    {
        m_own.Open(connection.GetConnectionString());
        m_sql = m_own.Translate(statement);
        MYSQL* mysql = ServerHandle(m_own);
        if (!mysql)
            throw ClosedConnection();
        const QByteArray utf8 = m_sql.toUtf8();
        if (mysql_real_query(mysql, utf8.constData(), static_cast<unsigned long>(utf8.size())) != 0)
            throw Failure();
        m_result = mysql_use_result(mysql);
        if (!m_result) {
            if (mysql_field_count(mysql) != 0)
                throw Failure();
            return;  // a statement without rows
        }
        const unsigned count = mysql_num_fields(m_result);
        const MYSQL_FIELD* fields = mysql_fetch_fields(m_result);
        for (unsigned i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(fields[i].name, static_cast<qsizetype>(fields[i].name_length));
            const QString table = QString::fromUtf8(fields[i].table, static_cast<qsizetype>(fields[i].table_length));
            columns << name;
            kinds.push_back(KindOf(connection, table, name, nullptr));
        }
    }
    ~ServerReader() override
    {
        if (m_result)
            mysql_free_result(m_result);
    }

    bool Next(std::vector<QVariant>& row) override
    {
        if (!m_result)
            return false;
        MYSQL_ROW values = mysql_fetch_row(m_result);
        if (!values) {
            MYSQL* mysql = ServerHandle(m_own);
            if (!mysql || mysql_errno(mysql) != 0)  // the rows broke off: a lost connection, say
                throw Failure();
            mysql_free_result(m_result);
            m_result = nullptr;
            return false;
        }
        const unsigned long* lengths = mysql_fetch_lengths(m_result);
        const MYSQL_FIELD* fields = mysql_fetch_fields(m_result);
        row.resize(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
            row[i] = FieldValue(kinds[i], ServerCell(fields[i], values[i], lengths[i], kinds[i] == ColumnKind::DateTime));
        return true;
    }

private:
    DataError Failure() const
    {
        MYSQL* mysql = ServerHandle(m_own);
        if (!mysql)
            return ClosedConnection();
        return m_own.MapError(QSqlError(QStringLiteral("QMYSQL: Unable to execute query"), QString::fromUtf8(mysql_error(mysql)),
                                        QSqlError::StatementError, QString::number(mysql_errno(mysql))),
                              m_sql);
    }

    Connection m_own;
    MYSQL_RES* m_result = nullptr;
    QString m_sql;
};

// The rows of a file statement taken at once, in the engine's own form, and
// read back in turn: a row's values become values of the record set only
// as it is read.
class SpoolReader : public ForwardRows::Reader {
public:
    SpoolReader(Connection& connection, const QString& statement, QStringList& columns) : m_spool(kInMemory)
    {
        FileStatement rows(connection, statement, columns, kinds);
        QByteArray pending;
        pending.reserve(kPending + 4096);
        while (rows.WriteNext(pending)) {
            ++m_count;
            if (pending.size() >= kPending) {
                m_spool.Append(pending);
                pending.resize(0);
            }
        }
        if (!pending.isEmpty())
            m_spool.Append(pending);
    }

    int Count() const { return m_count; }
    qint64 BytesOnDisk() const override { return m_spool.BytesOnDisk(); }

    bool Next(std::vector<QVariant>& row) override
    {
        const qint64 size = m_spool.Size();
        if (m_at + kLengthBytes > size)
            return false;
        quint32 length = 0;
        std::memcpy(&length, BytesAt(m_at, kLengthBytes).data(), sizeof length);
        if (m_at + kLengthBytes + length > size)
            throw Unreadable();
        const QByteArrayView bytes = BytesAt(m_at + kLengthBytes, length);
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        row.resize(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
            row[i] = FieldValue(kinds[i], Take(p, end));
        if (p != end)
            throw Unreadable();
        m_at += kLengthBytes + length;
        return true;
    }

private:
    // The rows stay in memory up to this many bytes.
    static constexpr qsizetype kInMemory = 4 * 1024 * 1024;
    // The rows written to the spool at a time.
    static constexpr qsizetype kPending = 64 * 1024;
    // The bytes read back at a time.
    static constexpr qint64 kChunk = 64 * 1024;
    static constexpr qint64 kLengthBytes = sizeof(quint32);

    static DataError Unreadable()
    {
        return DataError(err::GeneralFailure, QStringLiteral("The rows could not be read back from the temporary file."),
                         QStringLiteral("Recordset"));
    }

    template <typename T> static T Get(const char*& p, const char* end)
    {
        T value;
        if (end - p < qsizetype(sizeof value))
            throw Unreadable();
        std::memcpy(&value, p, sizeof value);
        p += sizeof value;
        return value;
    }

    // The value at P as it was stored, P moved past it.
    static QVariant Take(const char*& p, const char* end)
    {
        switch (Get<Spooled>(p, end)) {
        case Spooled::Null:
            return {};
        case Spooled::Integer:
            return QVariant::fromValue<qlonglong>(Get<qint64>(p, end));
        case Spooled::Real:
            return Get<double>(p, end);
        case Spooled::Text:
        case Spooled::Bytes: {
            const bool text = p[-1] == char(Spooled::Text);
            const quint32 length = Get<quint32>(p, end);
            if (quint64(end - p) < length)
                throw Unreadable();
            const char* bytes = p;
            p += length;
            return text ? QVariant(QString::fromUtf8(bytes, qsizetype(length))) : QVariant(QByteArray(bytes, qsizetype(length)));
        }
        }
        throw Unreadable();
    }

    // LENGTH bytes from AT, from the bytes read back ahead.
    QByteArrayView BytesAt(qint64 at, qint64 length)
    {
        if (at < m_chunkAt || at + length > m_chunkAt + m_chunk.size()) {
            m_chunkAt = at;
            try {
                m_chunk = m_spool.Read(at, std::min(m_spool.Size() - at, std::max(length, kChunk)));
            } catch (const std::runtime_error&) {
                throw Unreadable();
            }
        }
        return QByteArrayView(m_chunk).sliced(at - m_chunkAt, length);
    }

    ByteSpool m_spool;
    int m_count = 0;
    qint64 m_at = 0;       // where the next row's bytes start
    QByteArray m_chunk;    // bytes read back ahead, from m_chunkAt on
    qint64 m_chunkAt = 0;
};

} // namespace

ForwardRows::ForwardRows() = default;
ForwardRows::~ForwardRows() = default;

void ForwardRows::Open(const QString& statement, Connection& connection)
{
    Close();
    if (!connection.IsOpen())
        throw ClosedConnection();
    if (FileHandle(connection)) {
        // Read whole here: the statement is finished (the file's read lock
        // let go) before the first row is handed out.
        try {
            auto spooled = std::make_unique<SpoolReader>(connection, statement, m_columns);
            m_count = spooled->Count();
            m_reader = std::move(spooled);
        } catch (const std::runtime_error&) {  // the temporary file could not be written
            m_columns.clear();
            throw DataError(err::GeneralFailure, QStringLiteral("The rows could not be written to a temporary file."),
                            QStringLiteral("Recordset"));
        } catch (...) {
            m_columns.clear();
            throw;
        }
    } else if (ServerHandle(connection))
        m_reader = std::make_unique<ServerReader>(connection, statement, m_columns);
    else
        throw DataError(err::RecordsetClosed, QStringLiteral("Rows cannot be read forward on this connection."),
                        QStringLiteral("Recordset"));
}

void ForwardRows::Close()
{
    m_reader.reset();
    m_columns.clear();
    m_row.clear();
    m_count = -1;
}

qint64 ForwardRows::SpooledBytesOnDisk() const
{
    return m_reader ? m_reader->BytesOnDisk() : 0;
}

bool ForwardRows::Next()
{
    if (!m_reader)
        return false;
    try {
        if (m_reader->Next(m_row))
            return true;
    } catch (...) {
        m_reader.reset();
        m_row.clear();
        throw;
    }
    m_reader.reset();  // the statement is finished
    m_row.clear();
    return false;
}

QVariant ForwardRows::Value(int column) const
{
    return column >= 0 && column < static_cast<int>(m_row.size()) ? m_row[static_cast<size_t>(column)] : QVariant();
}

} // namespace platform
