/*
 * Reads a file database's rows straight from the sqlite3 handle beneath the Qt connection and
 * pushes them to a callback. FileHandle decides whether that is possible, ReadsByHandle lets
 * callers ask beforehand, and ReadByHandle throws when it is not. One buffer of values serves
 * every row, so the callback must copy what it wants to keep.
 */
#include "platform/data/HandleRows.h"

#include "platform/data/Backend.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

sqlite3* FileHandle(Connection& connection)
{
    if (connection.GetBackend() != Backend::SQLite || !connection.IsOpen() || !connection.Database().driver())
        return nullptr;
    const QVariant handle = connection.Database().driver()->handle();
    // The type name is checked before the cast, because the variant holds whatever handle type the
    // driver uses; another type gives null.
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data())
                                                                             : nullptr;
}

namespace {

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

} // namespace

bool ReadsByHandle(Connection& connection) { return FileHandle(connection) != nullptr; }

void ReadByHandle(Connection& connection, const QString& statement, int columns,
                  const std::function<bool(const HandleValue* values)>& row)
{
    sqlite3* db = FileHandle(connection);
    if (!db)
        throw DataError(err::RecordsetClosed, QStringLiteral("Operation is not allowed when the connection is closed."),
                        QStringLiteral("Recordset"));
    const QString sql = connection.Translate(statement);
    auto failure = [&] {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        return connection.MapError(QSqlError(text, text, QSqlError::StatementError), sql);
    };
    sqlite3_stmt* prepared = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int prepareCode = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &prepared, nullptr);
    // Finalizes the statement on every way out, including an exception thrown by the callback. The
    // error text is still read first, since a throw builds its exception before unwinding.
    const std::unique_ptr<sqlite3_stmt, Finalize> owned(prepared);
    if (prepareCode != SQLITE_OK || !prepared)
        throw failure();
    // Asking for 5 columns of a 3-column result gives 3, so the callback must not count on
    // receiving as many as it asked for.
    columns = std::min(columns, sqlite3_column_count(prepared));
    std::vector<HandleValue> values(static_cast<size_t>(std::max(columns, 0)));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            HandleValue& value = values[static_cast<size_t>(i)];
            // Clears what the previous row left, so a null does not show an older value.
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
                // Text (and bytes) as the text it is: sqlite3 turns it into
                // UTF-16 in place, so nothing is copied on the way.
                const auto* chars = static_cast<const QChar*>(sqlite3_column_text16(prepared, i));
                // Asked after the conversion, so it counts UTF-16 bytes; half of them is the
                // length in characters.
                const qsizetype length = sqlite3_column_bytes16(prepared, i) / 2;
                value.kind = HandleValue::Kind::Text;
                value.text = chars ? QStringView(chars, length) : QStringView(u"");
            }
            }
        }
        // A false from the callback stops the reading early without an error.
        if (!row(values.data()))
            return;
    }
    // The loop also ends on errors, and by then the callback may already have received some rows.
    if (code != SQLITE_DONE)
        throw failure();
}

} // namespace platform
