#pragma once

#include "platform/data/connection/DatabaseEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// A site's own views, triggers, indexes and foreign keys on a table that
// the update rebuilds: read before the table is rebuilt, dropped where the
// rebuild would break them, and made again on the rebuilt table.
class SiteObjects {
public:
    // Reads what a rebuild of TABLE takes with it. The indexes named in
    // SHIPPEDINDEXES are the shipped structure's own and are not made again.
    SiteObjects(platform::Connection& db, const QString& table, const QStringList& shippedIndexes);

    // Drops the foreign keys, views and triggers the rebuild would break;
    // before the rebuild, inside its transaction where the engine has one.
    void DropBeforeRebuild();
    // Makes the site's indexes and then the foreign keys again, on the
    // rebuilt table (an index that cannot be made is told as MakeAgain
    // tells it); a key that cannot be made stops the rebuild: those made
    // are dropped again and DataError names the key.
    void MakeKeysAgain();
    // Drops the keys MakeKeysAgain made, before the rebuilt table is put
    // aside again.
    void DropMadeKeys() noexcept;
    // Makes each again on the rebuilt table, in the order it was made.
    // What cannot be made again is kept for NotKept(); nothing throws.
    void MakeAgain();
    // After a rebuild that failed on an engine whose definitions are not
    // taken back: makes again what was dropped (the foreign keys too), on
    // the table as it was.
    void PutBack() noexcept;

    // What could not be made again, and the views naming the table that no
    // longer read: "view vClients (reason)", one a line.
    const QStringList& NotKept() const { return m_notKept; }
    // The statements of those that could not be made again, for the log.
    const QStringList& LostDefinitions() const { return m_lostDefinitions; }
    // The foreign keys the rebuild takes down and makes again.
    const QList<platform::ForeignKey>& Keys() const { return m_keys; }

private:
    void Make(const platform::SchemaObject& object);
    void CheckViews();

    platform::Connection& m_db;
    QString m_table;
    QList<platform::SchemaObject> m_objects;
    QList<platform::SchemaObject> m_dropped;
    QList<platform::ForeignKey> m_keys;
    QList<platform::ForeignKey> m_droppedKeys;
    QList<platform::ForeignKey> m_madeKeys;
    bool m_indexesMade = false;
    QStringList m_notKept;
    QStringList m_lostDefinitions;
};

// On an engine whose definitions are not taken back (a server): gives
// REPLACEMENT, filled and indexed, the name of TABLE in one rename and
// drops the replaced table; SITE's keys, views and triggers go down before
// and are made again after. A failure (a key that cannot be made again, a
// replaced table that cannot be dropped) gives TABLE its name back with
// what was dropped, and throws DataError naming what stopped it.
void ReplaceTable(platform::Connection& db, const QString& table, const QString& replacement, SiteObjects& site);
