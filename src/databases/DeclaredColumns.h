#pragma once

#include <QString>

namespace platform {
struct ColumnInfo;
}

// A column as the shipped data database declares it (db/data.sql): its kind
// and text size whatever engine holds it. The file database keeps every
// whole number in one 64-bit kind, so what a box may take (a 16-bit count,
// a currency amount) is read from the declaration, the same on both engines.
// Null for a table or column the shipped database does not have.
const platform::ColumnInfo* DeclaredColumn(const QString& table, const QString& column);
