#include "platform/data/connection/ChangeMark.h"

#include "platform/data/connection/Connection.h"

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
    if (rowsToBeRead) {
        QSqlQuery highest = db.Run(QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table), {}, true);
        if (!highest.next())
            return {};
        return {MarkOfValues(qlonglong(0), highest.value(0)), 0};
    }
    QSqlQuery mark = db.Run(ChangeMarkStatement(table, keyColumn), {}, true);
    if (!mark.next())
        return {};
    return {MarkOfValues(mark.value(0), mark.value(1))};
}

bool ChangeMarkOfConnection(Connection& db) { return db.GetBackend() == Backend::SQLite; }

QString ChangeMarkStatement(const QString& table, const QString& keyColumn)
{
    return QStringLiteral("SELECT COUNT(*), MAX(%1) FROM %2").arg(keyColumn, table);
}

QVariantList MarkOfValues(const QVariant& count, const QVariant& highest)
{
    return {count.toLongLong(), highest.isNull() ? QString() : highest.toString()};
}

} // namespace platform
