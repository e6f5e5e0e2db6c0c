/*
 * Reads a statement's rows strictly forward, one at a time, through a Reader chosen by the
 * connection. On a file database Open drains a FileReader into a SpoolReader at once, so the row
 * count is known before the first Next; on a server a ServerReader streams the rows and m_count
 * stays -1. These two turn stored values into record-set values by column kind, while the spool
 * replays values already turned. Next fills m_row for Value, and the reader is dropped as soon as
 * the rows end or fail.
 */
#include "platform/data/ForwardRows.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/HandleRows.h"
#include "platform/data/RecordsetValues.h"
#include "platform/data/ServerRows.h"
#include "platform/data/TableSchema.h"
#include "platform/system/ByteSpool.h"

#include <QDataStream>
#include <QSqlError>
#include <QtEndian>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

// The kind of a result column: that of its table's column, else what the
// engine declares for it (a computed column).
ColumnKind KindOf(Connection& connection, const QString& table, const QString& column, const char* declaredType)
{
    // A column its table's schema does not list falls through to the declared type as well.
    // ServerReader passes no declared type, so its computed columns come out as Other and
    // FieldValue leaves them as stored.
    if (!table.isEmpty()) {
        if (const ColumnInfo* info = connection.Schema(table).Column(column))
            return info->kind;
    }
    return declaredType ? KindFromDeclaredType(QString::fromUtf8(declaredType)) : ColumnKind::Other;
}

// A stored value as the record set hands it out for a column of KIND.
QVariant FieldValue(ColumnKind kind, QVariant stored)
{
    // Tested before the kind, so a null Yes/No stays empty instead of turning into 0.
    if (stored.isNull())
        return {};
    switch (kind) {
    case ColumnKind::DateTime:
        return recordset::StoredDate(stored);
    case ColumnKind::YesNo:
        // Any nonzero number counts as yes: a stored 1 is handed out as -1, a stored 0 as 0.
        return stored.toLongLong() != 0 ? -1 : 0;
    default:
        return stored;
    }
}

} // namespace

// The contract Open and Next rely on: Next fills the row and returns true, returns false at the
// end and throws on failure. The derived constructors fill kinds, one entry per result column, and
// the row width follows from it.
struct ForwardRows::Reader {
    virtual ~Reader() = default;
    virtual bool Next(std::vector<QVariant>& row) = 0;
    virtual qint64 BytesOnDisk() const { return 0; }
    std::vector<ColumnKind> kinds;
};

namespace {

// The file database: the statement stays prepared on the connection's own
// handle and is stepped a row at a time.
class FileReader : public ForwardRows::Reader {
public:
    FileReader(Connection& connection, const QString& statement, QStringList& columns) : m_connection(connection)
    {
        m_db = FileHandle(connection);
        if (!m_db)
            throw ClosedConnection();
        m_sql = connection.Translate(statement);
        const QByteArray utf8 = m_sql.toUtf8();
        // Blank SQL text prepares without an error but yields no statement, hence the second test.
        if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_statement, nullptr) != SQLITE_OK
            || !m_statement) {
            // The error is built before the finalize because it reads the handle's latest message.
            // The finalize is done by hand because the destructor does not run when the
            // constructor throws.
            const DataError e = Failure();
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw e;
        }
        const int count = sqlite3_column_count(m_statement);
        for (int i = 0; i < count; ++i) {
            const char* table = sqlite3_column_table_name(m_statement, i);
            // The origin is the column's real name and sqlite3_column_name the one the statement
            // gives it. For "ServiceID AS Plan" the caller sees Plan, while the kind is looked up
            // under ServiceID.
            const char* origin = sqlite3_column_origin_name(m_statement, i);
            columns << QString::fromUtf8(sqlite3_column_name(m_statement, i));
            kinds.push_back(KindOf(connection, table ? QString::fromUtf8(table) : QString(),
                                   origin ? QString::fromUtf8(origin) : QString(), sqlite3_column_decltype(m_statement, i)));
        }
    }
    ~FileReader() override { sqlite3_finalize(m_statement); }

    bool Next(std::vector<QVariant>& row) override
    {
        // Keeps a call after the last row from stepping a statement that is already finalized.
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
        row.resize(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            const int c = static_cast<int>(i);
            QVariant stored;
            // SQLite types each value, not each column, so the type is asked anew for every cell,
            // and before any conversion, after which it would no longer be reliable.
            switch (sqlite3_column_type(m_statement, c)) {
            case SQLITE_INTEGER:
                stored = QVariant::fromValue<qlonglong>(sqlite3_column_int64(m_statement, c));
                break;
            case SQLITE_FLOAT:
                stored = sqlite3_column_double(m_statement, c);
                break;
            case SQLITE_TEXT: {
                // The text is fetched first, as that call converts it to UTF-16 and the byte count
                // must be the converted one. Two bytes make one QChar, so 10 bytes give 5. QString
                // copies them, since SQLite's buffer does not outlive the next step.
                const auto* chars = static_cast<const QChar*>(sqlite3_column_text16(m_statement, c));
                stored = QString(chars, sqlite3_column_bytes16(m_statement, c) / 2);
                break;
            }
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, c));
                stored = QByteArray(bytes, sqlite3_column_bytes(m_statement, c));
                break;
            }
            default:
                break;
            }
            row[i] = FieldValue(kinds[i], std::move(stored));
        }
        return true;
    }

private:
    DataError Failure() const
    {
        const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        return m_connection.MapError(QSqlError(text, text, QSqlError::StatementError), m_sql);
    }

    Connection& m_connection;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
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
        // No result has two meanings: if the statement should have returned columns, fetching
        // failed; with a field count of 0 it returns none, and Next then reports the end at once.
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
        // Runs before m_own is destroyed, so the result is released while its connection still
        // exists.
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
        // The lengths belong to the row just fetched and must be asked for each time. They are
        // needed because a value may itself contain zero bytes.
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

// The rows of another reader taken at once, each written down as its length
// and its values' bytes, and read back in turn.
class SpoolReader : public ForwardRows::Reader {
public:
    explicit SpoolReader(ForwardRows::Reader& rows) : m_spool(kInMemory)
    {
        kinds = rows.kinds;
        std::vector<QVariant> row;
        QByteArray bytes;
        while (rows.Next(row)) {
            bytes.clear();
            {
                QDataStream out(&bytes, QIODevice::WriteOnly);
                out.setVersion(QDataStream::Qt_6_0);
                // The first number only reserves room for the row's length, which is not known
                // until the values are written.
                out << quint32(0) << quint32(row.size());
                for (const QVariant& value : row)
                    out << value;
            }
            // The length leaves out its own four bytes: a row filling 64 bytes stores 60, and Next
            // later moves on by 4 + 60. Big-endian is spelled out here and in Next, so both sides
            // agree on any machine.
            qToBigEndian(quint32(bytes.size() - kLengthBytes), bytes.data());
            m_spool.Append(bytes);
            ++m_count;
        }
    }

    int Count() const { return m_count; }
    qint64 BytesOnDisk() const override { return m_spool.BytesOnDisk(); }

    bool Next(std::vector<QVariant>& row) override
    {
        const qint64 size = m_spool.Size();
        // Fewer than four bytes left means there is no further row; this is the normal end, with
        // m_at exactly at the size.
        if (m_at + kLengthBytes > size)
            return false;
        const qint64 length = qFromBigEndian<quint32>(BytesAt(m_at, kLengthBytes).data());
        // A length reaching past the end of the spool is damage, not an end, so it throws instead
        // of silently dropping a row. It also guarantees BytesAt a range that exists.
        if (m_at + kLengthBytes + length > size)
            throw Unreadable();
        const QByteArray bytes = BytesAt(m_at + kLengthBytes, length).toByteArray();
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_0);
        quint32 columns = 0;
        in >> columns;
        row.resize(columns);
        for (QVariant& value : row)
            in >> value;
        if (in.status() != QDataStream::Ok)
            throw Unreadable();
        m_at += kLengthBytes + length;
        return true;
    }

private:
    // The rows stay in memory up to this many bytes.
    static constexpr qsizetype kInMemory = 4 * 1024 * 1024;
    // The bytes read back at a time.
    static constexpr qint64 kChunk = 64 * 1024;
    static constexpr qint64 kLengthBytes = sizeof(quint32);

    static DataError Unreadable()
    {
        return DataError(err::GeneralFailure, QStringLiteral("The rows could not be read back from the temporary file."),
                         QStringLiteral("Recordset"));
    }

    // LENGTH bytes from AT, from the bytes read back ahead.
    QByteArrayView BytesAt(qint64 at, qint64 length)
    {
        // Reads again only when the wanted bytes are not all in the chunk. With a spool of 100000
        // bytes, the first read takes 65536; a 200-byte row at 65500 crosses that edge, so the
        // chunk is refilled from 65500 with the remaining 34500. A row longer than the chunk size
        // is read whole. The returned view points into m_chunk and is good only until the next
        // refill.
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

// Defined here because destroying the held reader needs the complete Reader type.
ForwardRows::ForwardRows() = default;
ForwardRows::~ForwardRows() = default;

void ForwardRows::Open(const QString& statement, Connection& connection)
{
    // Drops the rows of an earlier statement, so one object can be opened repeatedly, and resets
    // m_count to -1.
    Close();
    if (!connection.IsOpen())
        throw ClosedConnection();
    if (FileHandle(connection)) {
        // Read whole here: the statement is finished (the file's read lock
        // let go) before the first row is handed out.
        FileReader rows(connection, statement, m_columns);
        // Only a runtime_error is reworded as a spooling failure. A DataError from the query is
        // not one and passes through with its own number. The reader is stored last, so a failed
        // spool is never left behind as m_reader.
        try {
            auto spooled = std::make_unique<SpoolReader>(rows);
            m_count = spooled->Count();
            m_reader = std::move(spooled);
        } catch (const std::runtime_error&) {  // the temporary file could not be written
            m_columns.clear();
            throw DataError(err::GeneralFailure, QStringLiteral("The rows could not be written to a temporary file."),
                            QStringLiteral("Recordset"));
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
        // A failed reader is not asked again: after the exception, Next returns false and Value
        // gives empty values.
        m_reader.reset();
        m_row.clear();
        throw;
    }
    // Releases what the reader holds, the server connection or the spool, without waiting for
    // Close. The columns and m_count stay until Close or the next Open.
    m_reader.reset();  // the statement is finished
    m_row.clear();
    return false;
}

QVariant ForwardRows::Value(int column) const
{
    // Also covers the time before the first Next and after the last row, when m_row is empty and
    // every column yields an empty value.
    return column >= 0 && column < static_cast<int>(m_row.size()) ? m_row[static_cast<size_t>(column)] : QVariant();
}

} // namespace platform
