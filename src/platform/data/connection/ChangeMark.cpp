#include "platform/data/connection/ChangeMark.h"

#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QSqlQuery>

namespace platform {

namespace {

// The server's change counter of TABLE; invalid where the database keeps
// none for it (an older database, or one whose triggers are gone: a counter
// that nothing moves would hide every change).
QVariant ServerCounter(Connection& db, const QString& table)
{
    if (db.GetBackend() != Backend::MariaDB || !db.TableExists(QStringLiteral("ChangeCounters")))
        return {};
    try {
        QSqlQuery counter = db.RunNative(
            QStringLiteral("SELECT c.Changes, (SELECT COUNT(*) FROM information_schema.TRIGGERS t "
                           "WHERE t.TRIGGER_SCHEMA = DATABASE() AND t.EVENT_OBJECT_TABLE = ? "
                           "AND t.TRIGGER_NAME IN (?, ?, ?)) FROM ChangeCounters c WHERE c.TableName = ?"),
            {table, QStringLiteral("TR_%1_Added").arg(table), QStringLiteral("TR_%1_Deleted").arg(table),
             QStringLiteral("TR_%1_Renamed").arg(table), table},
            true);
        if (counter.next() && counter.value(1).toInt() == 3 && !counter.value(0).isNull())
            return counter.value(0).toLongLong();
    } catch (const DataError&) {
    }
    return {};
}

} // namespace

ChangeMark TakeChangeMark(Connection& db, const QString& table, const QString& keyColumn, bool rowsToBeRead)
{
    if (db.GetBackend() == Backend::SQLite) {
        QSqlQuery version = db.RunNative(QStringLiteral("PRAGMA data_version"), {}, true);
        return {{version.next() ? QVariant(version.value(0).toLongLong()) : QVariant()}};
    }
    if (const QVariant counter = ServerCounter(db, table); counter.isValid())
        return {{QStringLiteral("changes"), counter}};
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

bool ChangeMarkOfConnection(Connection& db, const QString& table)
{
    return db.GetBackend() == Backend::SQLite || ServerCounter(db, table).isValid();
}

QString ChangeMarkStatement(const QString& table, const QString& keyColumn)
{
    return QStringLiteral("SELECT COUNT(*), MAX(%1) FROM %2").arg(keyColumn, table);
}

QVariantList MarkOfValues(const QVariant& count, const QVariant& highest)
{
    return {count.toLongLong(), highest.isNull() ? QString() : highest.toString()};
}

} // namespace platform
