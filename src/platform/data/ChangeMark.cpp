#include "platform/data/ChangeMark.h"

#include "platform/data/Connection.h"

#include <QSqlQuery>

namespace platform {

ChangeMark TakeChangeMark(Connection& db, const QString& table, const QString& keyColumn, bool rowsToBeRead)
{
    if (db.GetBackend() == Backend::SQLite) {
        QSqlQuery version = db.RunNative(QStringLiteral("PRAGMA data_version"), {}, true);
        return {{version.next() ? QVariant(version.value(0).toLongLong()) : QVariant()}};
    }
    // A count walks a whole index (about half a second at a million rows on
    // a server): a reading of every row counts them as it goes instead.
    const QString highest = QStringLiteral("MAX(%1) FROM %2").arg(keyColumn, table);
    QSqlQuery mark =
        db.Run(QStringLiteral("SELECT ") + (rowsToBeRead ? QString() : QStringLiteral("COUNT(*), ")) + highest, {}, true);
    if (!mark.next())
        return {};
    if (rowsToBeRead)
        return {{qlonglong(0), mark.value(0).toString()}, 0};
    return {{mark.value(0).toLongLong(), mark.value(1).toString()}};
}

} // namespace platform
