#include "platform/data/handle/HandleRows.h"

#include "platform/data/types/Backend.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/data/handle/ServerClient.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringDecoder>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

DataError ClosedConnection()
{
    return DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the connection is closed."),
                     QStringLiteral("Recordset"));
}

namespace {

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

struct FreeResult {
    void operator()(MYSQL_RES* result) const { mysql_free_result(result); }
};

// The failure of a statement on a connection of the data layer's own.
DataError DetachedFailure(const QString& text, const QString& sql)
{
    return DataError(err::GeneralFailure, text + QStringLiteral(" (") + sql + u')', QStringLiteral("DetachedRead"));
}

// Reads SQL on DB; a failure is made by MAPPED from the engine's text.
void ReadFile(sqlite3* db, const QString& sql, int columns, const std::function<bool(const HandleValue* values)>& row,
              HandleTexts texts, const std::function<DataError(const QString& text)>& mapped)
{
    auto failure = [&] { return mapped(QString::fromUtf8(sqlite3_errmsg(db))); };
    sqlite3_stmt* prepared = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int prepareCode = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalize> owned(prepared);
    if (prepareCode != SQLITE_OK || !prepared)
        throw failure();
    columns = std::min(columns, sqlite3_column_count(prepared));
    std::vector<HandleValue> values(static_cast<size_t>(std::max(columns, 0)));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            HandleValue& value = values[static_cast<size_t>(i)];
            value = HandleValue();
            switch (sqlite3_column_type(prepared, i)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
                value.kind = HandleValue::Kind::Integer;
                value.integer = sqlite3_column_int64(prepared, i);
                break;
            case SQLITE_FLOAT:
                value.kind = HandleValue::Kind::Real;
                value.real = sqlite3_column_double(prepared, i);
                break;
            default: {
                value.kind = HandleValue::Kind::Text;
                if (texts == HandleTexts::Utf8) {
                    // The text before its size, as SQLite requires.
                    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(prepared, i));
                    value.utf8 = QByteArrayView(bytes ? bytes : "", sqlite3_column_bytes(prepared, i));
                    break;
                }
                // Text (and bytes) as the text it is: sqlite3 turns it into
                // UTF-16 in place, so nothing is copied on the way.
                const auto* chars = static_cast<const QChar*>(sqlite3_column_text16(prepared, i));
                const qsizetype length = sqlite3_column_bytes16(prepared, i) / 2;
                value.text = chars ? QStringView(chars, length) : QStringView(u"");
            }
            }
        }
        if (!row(values.data()))
            return;
    }
    if (code != SQLITE_DONE)
        throw failure();
}

// How a server column's values are handed out.
HandleValue::Kind KindOf(const MYSQL_FIELD& field)
{
    if (WholeNumberType(field.type))
        return HandleValue::Kind::Integer;
    switch (field.type) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return HandleValue::Kind::Real;
    default:
        return HandleValue::Kind::Text;
    }
}

// The server's UTF-8 bytes as UTF-16 at OUT (room for LENGTH units); returns
// the end. Plain ASCII is widened byte by byte, anything else decoded.
char16_t* Widen(const char* bytes, unsigned long length, char16_t* out)
{
    unsigned long i = 0;
    for (; i < length && static_cast<quint8>(bytes[i]) < 0x80; ++i)
        out[i] = static_cast<char16_t>(bytes[i]);
    if (i == length)
        return out + length;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out + i), QByteArrayView(bytes + i, length - i));
    return reinterpret_cast<char16_t*>(end);
}

// One server value of KIND from its bytes; a number the server wrote in a
// form that does not parse is handed out as its text.
void ServerValue(HandleValue::Kind kind, const char* bytes, unsigned long length, HandleTexts form,
                 std::vector<char16_t>& texts, size_t& used, HandleValue& value)
{
    value = HandleValue();
    if (!bytes)
        return;
    if (kind == HandleValue::Kind::Integer
        && std::from_chars(bytes, bytes + length, value.integer).ec == std::errc()) {
        value.kind = kind;
        return;
    }
    if (kind == HandleValue::Kind::Real && std::from_chars(bytes, bytes + length, value.real).ec == std::errc()) {
        value.kind = kind;
        return;
    }
    value.kind = HandleValue::Kind::Text;
    if (form == HandleTexts::Utf8) {
        value.utf8 = QByteArrayView(bytes, static_cast<qsizetype>(length));
        return;
    }
    char16_t* start = texts.data() + used;
    char16_t* end = Widen(bytes, length, start);
    used += static_cast<size_t>(end - start);
    value.text = QStringView(start, end - start);
}

// Hands out the rows of RESULT, COLUMNS values each, as the engine gives
// them; false when ROW stopped the reading. HANDED tells whether a row was.
bool HandServerRows(MYSQL_RES* result, int columns, HandleTexts form,
                    const std::function<bool(const HandleValue* values)>& row, bool& handed)
{
    const int count = std::min(columns, static_cast<int>(mysql_num_fields(result)));
    const MYSQL_FIELD* fields = mysql_fetch_fields(result);
    std::vector<HandleValue::Kind> kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(KindOf(fields[i]));
    std::vector<HandleValue> values(static_cast<size_t>(std::max(count, 0)));
    std::vector<char16_t> texts;  // the row's texts, as UTF-16
    while (MYSQL_ROW data = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        size_t room = 0;
        for (int i = 0; form == HandleTexts::Utf16 && i < count; ++i)
            room += lengths[i];
        if (texts.size() < room)
            texts.resize(std::max(room, texts.size() * 2));
        size_t used = 0;
        for (int i = 0; i < count; ++i)
            ServerValue(kinds[static_cast<size_t>(i)], data[i], lengths[i], form, texts, used,
                        values[static_cast<size_t>(i)]);
        handed = true;
        if (!row(values.data()))
            return false;
    }
    return true;
}

// Reads on the server; returns the failure that came after rows were handed
// out, which must not make the caller read again (it would see those rows
// twice).
std::optional<DataError> ReadServer(Connection& connection, const QString& sql, int columns,
                                    const std::function<bool(const HandleValue* values)>& row, HandleTexts form)
{
    const QByteArray statement = sql.toUtf8();
    std::optional<DataError> late;
    connection.RunReader([&] {
        MYSQL* mysql = ServerHandle(connection);
        if (!mysql)
            throw ClosedConnection();
        if (mysql_real_query(mysql, statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
            throw ServerError(connection, mysql, sql);
        const std::unique_ptr<MYSQL_RES, FreeResult> result(mysql_use_result(mysql));
        if (!result) {
            if (mysql_field_count(mysql) != 0)
                throw ServerError(connection, mysql, sql);
            return;  // a statement without rows
        }
        bool handed = false;
        if (!HandServerRows(result.get(), columns, form, row, handed))
            return;  // the rest is skipped as the result is freed
        if (mysql_errno(mysql) != 0) {  // the rows broke off: a lost connection, say
            if (!handed)
                throw ServerError(connection, mysql, sql);
            late = ServerError(connection, mysql, sql);
        }
    });
    return late;
}

} // namespace

bool ReadsByHandle(Connection& connection)
{
    return FileHandle(connection) != nullptr || ServerHandle(connection) != nullptr;
}

void ReadByHandle(Connection& connection, const QString& statement, int columns,
                  const std::function<bool(const HandleValue* values)>& row, HandleTexts texts)
{
    const QString sql = connection.Translate(statement);
    if (sqlite3* db = FileHandle(connection)) {
        ReadFile(db, sql, columns, row, texts, [&connection, &sql](const QString& text) {
            return connection.MapError(QSqlError(text, text, QSqlError::StatementError), sql);
        });
        return;
    }
    if (connection.GetBackend() != Backend::MariaDB)
        throw ClosedConnection();
    if (std::optional<DataError> late = ReadServer(connection, sql, columns, row, texts))
        throw *late;
}

namespace {

struct CloseFile {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// The client library's state of the reading thread, kept for the read.
struct ServerThread {
    ServerThread() { mysql_thread_init(); }
    ~ServerThread() { mysql_thread_end(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;
};

} // namespace

DetachedRead::DetachedRead(Connection& connection, const QString& statement)
    : m_backend(connection.GetBackend()), m_busyTimeoutMs(Connection::BusyTimeoutMs), m_statement(connection.Translate(statement))
{
    const QSqlDatabase& db = connection.Database();
    if (m_backend == Backend::SQLite && FileHandle(connection)) {
        m_file = connection.Engine().DatabaseFile(db);
    } else if (m_backend == Backend::MariaDB && ServerHandle(connection)) {
        m_host = db.hostName();
        m_port = db.port();
        m_user = db.userName();
        m_password = db.password();
        m_database = db.databaseName();
    } else {
        throw ClosedConnection();
    }
}

void DetachedRead::Read(int columns, const std::function<bool(const HandleValue* values)>& row, ReadStop* stop) const
{
    try {
        ReadUntilStopped(columns, row, stop);
    } catch (const DataError&) {
        if (!stop || !stop->Stopped())
            throw;  // a stopped reading's failure is its stop
    }
}

void DetachedRead::ReadUntilStopped(int columns, const std::function<bool(const HandleValue* values)>& row,
                                    ReadStop* stop) const
{
    // Under way until its connection is closed (destroyed after it).
    struct UnderWay {
        ReadStop* stop;
        ~UnderWay()
        {
            if (stop)
                stop->Leave();
        }
    };
    if (stop && !stop->Enter())
        return;
    const UnderWay underWay{stop};
    const QString& sql = m_statement;
    if (m_backend == Backend::SQLite) {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(m_file.toUtf8().constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                         nullptr);
        const std::unique_ptr<sqlite3, CloseFile> db(opened);
        if (code != SQLITE_OK)
            throw DetachedFailure(QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(code)), m_file);
        // Another workstation's lock is waited for as the connection waits,
        // and no longer once the reading is stopped.
        struct LockWait {
            ReadStop* stop;
            int timeoutMs;
        } wait{stop, m_busyTimeoutMs};
        sqlite3_busy_handler(
            db.get(),
            [](void* data, int tries) {
                const auto* wait = static_cast<const LockWait*>(data);
                constexpr int kStepMs = 10;
                if ((wait->stop && wait->stop->Stopped()) || tries * kStepMs >= wait->timeoutMs)
                    return 0;
                sqlite3_sleep(kStepMs);
                return 1;
            },
            &wait);
        if (stop)
            sqlite3_progress_handler(db.get(), 1000, &ReadStop::Interrupts, stop);
        ReadFile(db.get(), sql, columns, row, HandleTexts::Utf8,
                 [&sql](const QString& text) { return DetachedFailure(text, sql); });
        return;
    }
    const ServerThread thread;
    const ServerClient mysql(mysql_init(nullptr));
    if (!mysql)
        throw DetachedFailure(QStringLiteral("out of memory"), sql);
    const unsigned int timeout = 30;
    mysql_options(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    const auto failed = [&mysql](const QString& what) {
        return DetachedFailure(QString::fromUtf8(mysql_error(mysql.get())), what);
    };
    if (!ConnectServer(mysql.get(), m_host, m_port, m_user, m_password, m_database.toUtf8().constData()))
        throw failed(m_host);
    // The stop lets go of the socket before the connection closes it.
    struct Disconnecting {
        ReadStop* stop;
        ~Disconnecting()
        {
            if (stop)
                stop->Disconnecting();
        }
    };
    const Disconnecting disconnecting{stop};
    // As the program's own connection has it: UTF-8 texts, || joining them.
    const QByteArray mode("SET SESSION sql_mode = CONCAT(@@sql_mode, ',PIPES_AS_CONCAT')");
    if (mysql_set_character_set(mysql.get(), "utf8mb4") != 0
        || mysql_real_query(mysql.get(), mode.constData(), static_cast<unsigned long>(mode.size())) != 0)
        throw failed(m_host);
    if (stop && !stop->Connected(mysql_thread_id(mysql.get()), static_cast<int>(mysql_get_socket(mysql.get())), m_host, m_port,
                                 m_user, m_password))
        return;
    const QByteArray statement = sql.toUtf8();
    if (mysql_real_query(mysql.get(), statement.constData(), static_cast<unsigned long>(statement.size())) != 0)
        throw failed(sql);
    const std::unique_ptr<MYSQL_RES, FreeResult> result(mysql_use_result(mysql.get()));
    if (!result)
        throw failed(sql);
    bool handed = false;
    if (!HandServerRows(result.get(), columns, HandleTexts::Utf8, row, handed))
        return;
    if (mysql_errno(mysql.get()) != 0)
        throw failed(sql);
}

} // namespace platform
