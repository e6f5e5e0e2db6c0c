#pragma once

// The benchmarks' server database: INTAKE_BENCH_MYSQL names a MariaDB server
// connection string whose database the benchmark may replace.
#include "platform/data/connection/Connection.h"
#include "platform/data/connection/ConnectionString.h"
#include "platform/data/types/DataError.h"

#include <QTextStream>

// INTAKE_BENCH_MYSQL with its database dropped and made anew, empty; empty
// when it is not set. *FAILED is set, after saying why, when the server
// cannot be reached or the database not made.
inline QString FreshBenchServer(QTextStream& out, bool* failed)
{
    *failed = false;
    const QString server = qEnvironmentVariable("INTAKE_BENCH_MYSQL");
    if (server.isEmpty())
        return {};
    platform::ConnectionString admin = platform::ConnectionString::Parse(server);
    const QString database = admin.Value(QStringLiteral("DATABASE"));
    admin.Set(QStringLiteral("DATABASE"), QString());
    try {
        platform::Connection connection;
        connection.Open(admin.ToString(platform::ConnectionString::Quoting::Odbc));
        connection.Execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        connection.Execute(QStringLiteral("CREATE DATABASE `%1`").arg(database));
    } catch (const platform::DataError& e) {
        out << "server: " << e.Description() << '\n';
        *failed = true;
        return {};
    }
    return server;
}
