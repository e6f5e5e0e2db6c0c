#pragma once

// A connection of the server's client library of the program's own, apart
// from Qt's driver: a reading aside's, or the one that ends it; and how the
// server types its values.

#include <QString>

#include <mysql.h>

#include <memory>

namespace platform {

struct CloseServer {
    void operator()(MYSQL* mysql) const { mysql_close(mysql); }
};
using ServerClient = std::unique_ptr<MYSQL, CloseServer>;

// Connects MYSQL to HOST (the local server when empty) on PORT (the
// client's default when none) as USER, into DATABASE (none when null);
// false when it cannot, mysql_error(MYSQL) saying why.
inline bool ConnectServer(MYSQL* mysql, const QString& host, int port, const QString& user, const QString& password,
                          const char* database)
{
    return mysql_real_connect(mysql, host.isEmpty() ? "localhost" : host.toUtf8().constData(), user.toUtf8().constData(),
                              password.toUtf8().constData(), database, static_cast<unsigned int>(port > 0 ? port : 0), nullptr,
                              0)
        != nullptr;
}

// Whether the server sends the values of a column of TYPE as whole numbers.
inline bool WholeNumberType(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
    case MYSQL_TYPE_LONGLONG:
        return true;
    default:
        return false;
    }
}

} // namespace platform
