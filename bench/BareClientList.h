#pragma once

// The bare side of the client list's benchmarks: the client list, the keys
// and a client's rows read the fastest plain way, through the engine's own C
// interface (sqlite3, libmariadb) on the data connection's own handle, and
// kept as compactly as a plain program would keep them.
#include "BenchSupport.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/recordset/PodArray.h"
#include "state/DataAccessState.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

// What the bare side holds of the rows it reads, as a plain program holds
// them to show the list and move through the clients, and as compactly: the
// list's items (where the name begins, the key as a number) with the names
// one after another, the keys in name order one after another, and the
// first client's values; each text after its length (one byte, or 255 and
// four). Each array lies on large pages (as the program's do): a million
// rows grown without copying them and without a page fault every 4 KB.
struct BareRows {
    struct Item {
        quint32 nameAt;
        qint32 key;
    };
    platform::PodArray<Item> listed;
    platform::PodArray<char> names;
    platform::PodArray<char> keys;
    platform::PodArray<char> values;
    qint64 valueCount = 0;  // of the first client's values, those not null
};

// BYTES kept at the end of INTO after their length; where they begin.
inline size_t KeepText(platform::PodArray<char>& into, const char* bytes, size_t length)
{
    const size_t at = into.size();
    const bool longText = length >= 255;
    char* to = into.grow((longText ? 5 : 1) + length);
    if (longText) {
        *to++ = static_cast<char>(255);
        const auto n = static_cast<quint32>(length);
        std::memcpy(to, &n, sizeof n);
        to += sizeof n;
    } else {
        *to++ = static_cast<char>(length);
    }
    std::memcpy(to, bytes, length);
    return at;
}

// What the bare side reads: the client list's rows (key, name), every
// client's key in name order, both from the list's rows (every row's key,
// the named rows' items), or a client's rows (every value kept).
enum class BareKind { List, Keys, ListAndKeys, Values };

// A row's values as the engine hands them: the bytes of each (nullptr for a
// null) and their lengths.
inline void BareKeep(BareKind kind, const char* const* bytes, const size_t* lengths, int columns, BareRows& into)
{
    switch (kind) {
    case BareKind::ListAndKeys:
        BareKeep(BareKind::Keys, bytes, lengths, columns, into);
        BareKeep(BareKind::List, bytes, lengths, columns, into);
        return;
    case BareKind::List: {
        if (!bytes[1] || lengths[1] == 0)
            return;  // no name: not listed
        int key = 0;
        for (size_t i = 0; bytes[0] && i < lengths[0]; ++i)
            key = key * 10 + (bytes[0][i] - '0');
        into.listed.push_back({static_cast<quint32>(KeepText(into.names, bytes[1], lengths[1])), key});
        return;
    }
    case BareKind::Keys:
        if (bytes[0])
            KeepText(into.keys, bytes[0], lengths[0]);
        else
            into.keys.push_back(static_cast<char>(254));  // held as no key (a length no key has)
        return;
    case BareKind::Values:
        for (int i = 0; i < columns; ++i) {
            if (!bytes[i])
                continue;
            ++into.valueCount;
            KeepText(into.values, bytes[i], lengths[i]);
        }
        return;
    }
}

// Reads STATEMENT (written for the engine; DIGITS, when given, bound as its
// one text parameter) through the engine's own C interface, forward only,
// on the data connection's own handle (its cache and settings, as the
// program reads): sqlite3 for the file database, libmariadb for a server.
inline void BareRead(const QByteArray& statement, const QByteArray& digits, BareKind kind, BareRows& into)
{
    constexpr int kMostColumns = 64;
    const char* bytes[kMostColumns];
    size_t lengths[kMostColumns];
    // The driver's handle says which client library reads it.
    const QVariant handle = TestSession().gDataConnection->Database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, statement.constData(), static_cast<int>(statement.size()), &stmt, nullptr);
        if (!digits.isEmpty())
            sqlite3_bind_text(stmt, 1, digits.constData(), static_cast<int>(digits.size()), SQLITE_STATIC);
        const int columns = std::min(sqlite3_column_count(stmt), kMostColumns);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // A value's text is null for a null: its type need not be asked.
            for (int i = 0; i < columns; ++i) {
                bytes[i] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                lengths[i] = static_cast<size_t>(sqlite3_column_bytes(stmt, i));
            }
            BareKeep(kind, bytes, lengths, columns, into);
        }
        sqlite3_finalize(stmt);
        return;
    }
    MYSQL* mysql = *static_cast<MYSQL* const*>(handle.data());
    QByteArray sql = statement;
    if (!digits.isEmpty())
        sql.replace("?", "'" + digits + "'");  // digits only: nothing to escape
    mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size()));
    MYSQL_RES* result = mysql_use_result(mysql);
    const int columns = result ? std::min(static_cast<int>(mysql_num_fields(result)), kMostColumns) : 0;
    while (MYSQL_ROW row = result ? mysql_fetch_row(result) : nullptr) {
        const unsigned long* rowLengths = mysql_fetch_lengths(result);
        for (int i = 0; i < columns; ++i) {
            bytes[i] = row[i];
            lengths[i] = rowLengths[i];
        }
        BareKeep(kind, bytes, lengths, columns, into);
    }
    if (result)
        mysql_free_result(result);
}

