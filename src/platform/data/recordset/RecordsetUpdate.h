#pragma once

// One row read again by its key (the row shown, read again each time a
// client is shown): the statement is kept prepared on the connection it
// runs on instead of being prepared anew for each read.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

namespace platform {

class Connection;

// The row a kept statement read: its values by position (as the SQL
// driver gives them), and a column's position by its name in any case (the
// first of that name; -1 for none).
class KeptRow {
public:
    virtual ~KeptRow() = default;
    virtual int Count() const = 0;
    virtual int IndexOf(const QString& column) const = 0;
    virtual QVariant Value(int column) const = 0;
};

// Runs SQL (written for the engine: a SELECT of one row at most) with
// PARAMETERS (bound as the connection stores them) through the statement
// kept for it on CONNECTION, prepared at its first use there, and hands its
// row to ROW. True when there was a row and ROW took it, false when there was
// none or ROW refused it; nullopt when it could not run so (the connection
// closed or lost, the statement failed): the caller then reads the row as it
// would without a kept statement, and meets the failure there. The statement
// is left done (no read held on the file) when it returns.
std::optional<bool> ReadKeptRow(Connection& connection, const QString& sql, const QVariantList& parameters,
                                const std::function<bool(const KeptRow& row)>& row);

} // namespace platform
