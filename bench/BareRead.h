#pragma once

// The fastest plain way to a report's rows, the bare side of the report
// benchmarks: the statements the layout runs, as the data layer gives them
// to the open database, read to their end through the engine's own C
// interface (sqlite3 on the file database, the MariaDB client library on a
// server), every value of every row touched and nothing converted.
#include "platform/data/connection/Connection.h"
#include "platform/data/handle/HandleRows.h"
#include "platform/data/connection/ServerHandle.h"
#include "platform/report/Report.h"

#include <QStringList>

#include <mysql.h>
#include <sqlite3.h>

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
