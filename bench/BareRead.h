#pragma once

// The fastest plain way to a report's rows, the bare side of the report
// benchmarks: the statements the layout runs, as the data layer gives them
// to the open database, read to their end through the engine's own C
// interface (sqlite3 on the file database, the MariaDB client library on a
// server), every value of every row touched and nothing converted; and a
// screen's statement with its values read the same way.
#include "platform/data/connection/Connection.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The statements a layout ran: its own and those of the sub-reports whose
// data was opened (on the run so far), each once, in the order found.
inline void RanStatements(const report::Report& layout, QStringList& statements)
{
    if (layout.DataControl.IsOpen() && !layout.DataControl.Source.isEmpty() && !statements.contains(layout.DataControl.Source))
        statements << layout.DataControl.Source;
    for (report::Section* section : layout.Sections())
        for (const auto& control : section->controls)
            if (control->subReport)
                RanStatements(*control->subReport, statements);
}

// Reads every row of each statement, written in the open engine's own SQL,
// on CONNECTION; returns the rows read. A failing statement ends the benchmark.
inline qint64 BareReadNative(platform::Connection& connection, const QStringList& statements)
{
    qint64 rows = 0, touched = 0;
    auto fail = [](const QString& sql, const char* error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), error);
        std::exit(1);
    };
    for (const QString& statement : statements) {
        const QByteArray sql = statement.toUtf8();
        if (sqlite3* db = platform::FileHandle(connection)) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
                fail(statement, sqlite3_errmsg(db));
            const int columns = sqlite3_column_count(stmt);
            int code = SQLITE_ROW;
            while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
                ++rows;
                for (int i = 0; i < columns; ++i) {
                    switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER: touched += sqlite3_column_int64(stmt, i) != 0; break;
                    case SQLITE_FLOAT: touched += sqlite3_column_double(stmt, i) != 0; break;
                    case SQLITE_NULL: break;
                    default: touched += sqlite3_column_text(stmt, i) != nullptr && sqlite3_column_bytes(stmt, i) > 0; break;
                    }
                }
            }
            if (code != SQLITE_DONE)
                fail(statement, sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
        } else if (MYSQL* mysql = platform::ServerHandle(connection)) {
            if (mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
                fail(statement, mysql_error(mysql));
            MYSQL_RES* result = mysql_use_result(mysql);
            if (!result)
                fail(statement, mysql_error(mysql));
            const unsigned columns = mysql_num_fields(result);
            while (MYSQL_ROW row = mysql_fetch_row(result)) {
                ++rows;
                const unsigned long* lengths = mysql_fetch_lengths(result);
                for (unsigned i = 0; i < columns; ++i)
                    touched += row[i] != nullptr && lengths[i] > 0;
            }
            if (mysql_errno(mysql) != 0)
                fail(statement, mysql_error(mysql));
            mysql_free_result(result);
        } else {
            fail(statement, "no engine handle");
        }
    }
    return touched >= 0 ? rows : 0;
}

// Reads every row of each statement (file-database dialect) on CONNECTION, as
// the data layer gives it to the open database; returns the rows read.
inline qint64 BareRead(platform::Connection& connection, const QStringList& statements)
{
    QStringList translated;
    for (const QString& statement : statements)
        translated << connection.Translate(statement);
    return BareReadNative(connection, translated);
}

// Reads STATEMENT (file-database dialect, as the data layer gives it to the
// open database) with VALUES for its "?" in order, to its end, through the
// engine's own C interface on CONNECTION, as a plain program asks: sqlite3
// binds them, the server gets them written into the statement (texts
// escaped by libmariadb), one round trip. Each row goes to ROW as the
// engine hands it: ROW(bytes, lengths, columns), a null value's bytes
// nullptr. Dates are given as the program stores them (YYYY-MM-DD). Returns
// the rows read; a failing statement ends the benchmark.
template <typename Row>
qint64 BareReadBound(platform::Connection& connection, const QString& statement, const QVariantList& values, Row&& row)
{
    constexpr int kMostColumns = 64;
    const char* bytes[kMostColumns];
    unsigned long lengths[kMostColumns];
    auto fail = [&](const char* error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(statement), error);
        std::exit(1);
    };
    auto text = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8() : v.toString().toUtf8();
    };
    auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Long: case QMetaType::Double:
            return true;
        default:
            return false;
        }
    };
    const QByteArray sql = connection.Translate(statement).toUtf8();
    qint64 rows = 0;
    if (sqlite3* db = platform::FileHandle(connection)) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(db));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.isNull())
                sqlite3_bind_null(stmt, i + 1);
            else if (isNumber(v) && v.typeId() != QMetaType::Double)
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else if (isNumber(v))
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
            else {
                const QByteArray t = text(v);
                sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        const int columns = std::min(sqlite3_column_count(stmt), kMostColumns);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                bytes[i] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                lengths[i] = static_cast<unsigned long>(sqlite3_column_bytes(stmt, i));
            }
            row(bytes, lengths, columns);
        }
        if (code != SQLITE_DONE)
            fail(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return rows;
    }
    MYSQL* mysql = platform::ServerHandle(connection);
    if (!mysql)
        fail("no engine handle");
    // Each "?" outside quotes takes its value as a literal.
    QByteArray written;
    int next = 0;
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '`' || c == '"') {
            quote = c;
        } else if (c == '?' && next < values.size()) {
            const QVariant& v = values[next++];
            if (v.isNull()) {
                written += "NULL";
            } else if (isNumber(v)) {
                written += v.toString().toUtf8();
            } else {
                const QByteArray t = text(v);
                QByteArray escaped(t.size() * 2 + 1, Qt::Uninitialized);
                escaped.resize(int(mysql_real_escape_string(mysql, escaped.data(), t.constData(), t.size())));
                written += '\'' + escaped + '\'';
            }
            continue;
        }
        written += c;
    }
    if (mysql_real_query(mysql, written.constData(), static_cast<unsigned long>(written.size())) != 0)
        fail(mysql_error(mysql));
    MYSQL_RES* result = mysql_use_result(mysql);
    if (!result)
        fail(mysql_error(mysql));
    const int columns = std::min(static_cast<int>(mysql_num_fields(result)), kMostColumns);
    while (MYSQL_ROW fetched = mysql_fetch_row(result)) {
        ++rows;
        const unsigned long* rowLengths = mysql_fetch_lengths(result);
        for (int i = 0; i < columns; ++i) {
            bytes[i] = fetched[i];
            lengths[i] = rowLengths[i];
        }
        row(bytes, lengths, columns);
    }
    if (mysql_errno(mysql) != 0)
        fail(mysql_error(mysql));
    mysql_free_result(result);
    return rows;
}
