#pragma once

#include "platform/data/connection/DatabaseEngine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Connection;
}

// A site's own views, triggers and indexes on a table that the update
// rebuilds: read before the table is rebuilt, dropped where the rebuild
// would break them, and made again on the rebuilt table.
class SiteObjects {
public:
    // Reads what a rebuild of TABLE takes with it. The indexes named in
    // SHIPPEDINDEXES are the shipped structure's own and are not made again.
    SiteObjects(platform::Connection& db, const QString& table, const QStringList& shippedIndexes);

    // Drops the views and triggers the rebuild would break; before the
    // rebuild, inside its transaction where the engine has one.
    void DropBeforeRebuild();
    // Makes each again on the rebuilt table, in the order it was made.
    // What cannot be made again is kept for NotKept(); nothing throws.
    void MakeAgain();
    // After a rebuild that failed on an engine whose definitions are not
    // taken back: makes again what was dropped, on the table as it was.
    void PutBack() noexcept;

    // What could not be made again, and the views naming the table that no
    // longer read: "view vClients (reason)", one a line.
    const QStringList& NotKept() const { return m_notKept; }
    // The statements of those that could not be made again, for the log.
    const QStringList& LostDefinitions() const { return m_lostDefinitions; }

private:
    void CheckViews();

    platform::Connection& m_db;
    QString m_table;
    QList<platform::SchemaObject> m_objects;
    QList<platform::SchemaObject> m_dropped;
    QStringList m_notKept;
    QStringList m_lostDefinitions;
};
