#pragma once

#include "databases/ShippedDataDefinitions.h"

#include <QList>
#include <QString>

namespace platform {
class Connection;
}

// What an update of a database on a server changes, kept in the database
// before it changes it, so that an update that fails or is cut short can be
// undone: a copy of each table it rebuilds or adds rows to ("ErrorTable" in
// "ErrorTable_Backup", with its rows and indexes), and the list of what it
// did in the table UpdateBackup: the tables, indexes and triggers it added, the
// tables it copied, the site's foreign keys it took down (with the
// statements that make them). A server commits each definition at once, so
// this is what it has in place of the file database's backup file.
class ServerUpdateBackup {
public:
    // Starts the list when the database has none; an earlier list (an
    // update cut short) goes on, and its copies stay the ones made first.
    explicit ServerUpdateBackup(platform::Connection& db);

    ServerUpdateBackup(const ServerUpdateBackup&) = delete;
    ServerUpdateBackup& operator=(const ServerUpdateBackup&) = delete;

    // What the structure step tells this list, while it lives.
    DefinitionChanges Told();

    // A table's copy is made once per update.
    void CopyBeforeChange(const QString& table);
    void TableAdded(const QString& table);
    void IndexAdded(const QString& table, const QString& index);
    void TriggerAdded(const QString& table, const QString& trigger);
    void KeysTakenDown(const QList<platform::ForeignKey>& keys);

private:
    void Note(const QString& kind, const QString& table, const QString& object, const QString& definition = {});

    platform::Connection& m_db;
    int m_step = 0;
};

// Puts back what the list of the connection's database records, the newest
// first: the added triggers, indexes and tables dropped, each copied table in place
// of the table with the site's views, triggers and keys made again on it,
// and every recorded key of the site's that is missing made again. Throws
// DataError saying what was put back and what is left as the update left
// it. Nothing happens without a list.
void UndoServerUpdateChanges(platform::Connection& db);

// The site's foreign keys the list records that the database lacks, made
// again (a finish of an update cut short between taking them down and
// making them again). Throws DataError naming a key that cannot be made.
void RemakeRecordedKeys(platform::Connection& db);

// Drops the copies and the list: the update is over.
void DropServerUpdateBackup(platform::Connection& db);
