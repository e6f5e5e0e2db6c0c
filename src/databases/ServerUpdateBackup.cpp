/*
 * Keeps a journal of what an update changes in a server database, in a table of that same
 * database, and plays it back to undo the update. The structure step reports through the callbacks
 * of Told(), and each report becomes a numbered row; a table about to be changed is first copied
 * beside itself. Undo reads the rows from the highest step down and leaves the foreign keys for
 * last, when the tables they tie are back. Undo does not remove the journal or leftover copies:
 * DropServerUpdateBackup does, once the update is finished or undone.
 */
#include "databases/ServerUpdateBackup.h"

#include "databases/ShippedDataDefinitions.h"
#include "databases/SiteObjects.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"

#include <QSqlQuery>

using platform::Connection;
using platform::DataError;

namespace {

// UpdateStatementsStillRunning in ServerUpdateRecord.cpp spells out this name and the suffix below
// as literals of its own; a change here must be made there too, or it misses statements still
// running on the list or the copies.
const QString kList = QStringLiteral("UpdateBackup");
const QString kCopy = QStringLiteral("_Backup");

// One row of the list. The kind decides what the other fields mean and which branch of the undo
// handles it.
struct Entry {
    QString kind;
    QString table;
    // The name of the index, trigger or key; for "copied" the name of the copy, and empty for
    // "added".
    QString object;
    // The statement that makes the object again, filled for "reindexed" and "key"; the other kinds
    // are undone by name alone.
    QString definition;
};

// The list, the newest first.
QList<Entry> Entries(Connection& db)
{
    QList<Entry> entries;
    // Without a list the result is empty, so undoing and remaking keys do nothing on a database no
    // update has touched.
    if (!db.TableExists(kList))
        return entries;
    QSqlQuery rows = db.RunNative(QStringLiteral("SELECT Kind, TableName, ObjectName, Definition FROM ") + db.QuoteName(kList)
                                      + QStringLiteral(" ORDER BY Step DESC"),
                                  {}, true);
    while (rows.next())
        entries << Entry{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(), rows.value(3).toString()};
    return entries;
}

// Looks among the keys tied to the table for one that belongs to the table itself, since a key of
// another table can have the same name. Names are compared without regard to letter case, as a
// server may hand them back in another case than the list holds.
bool HasKey(Connection& db, const QString& table, const QString& name)
{
    if (!db.TableExists(table))
        return false;
    for (const platform::ForeignKey& key : db.Engine().ForeignKeysTiedTo(db, table))
        if (key.table.compare(table, Qt::CaseInsensitive) == 0 && key.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The copy takes the table's name; the site's views, triggers and keys on
// the table as the update left it are made again on it.
void PutCopyInPlace(Connection& db, const QString& table, const QString& copy)
{
    // Checked before anything is touched, so a missing copy leaves the table as the update left
    // it.
    if (!db.TableExists(copy))
        throw DataError(platform::err::TableNotFound, QStringLiteral("its copy ") + copy + QStringLiteral(" is missing"));
    // With the table gone there are no views, triggers or keys on it to carry over, and a rename
    // is enough.
    if (!db.TableExists(table)) {
        db.Engine().RenameTable(db, copy, table);
        return;
    }
    // The copy has the table's indexes as they were: none is made again.
    QStringList indexes;
    for (const platform::SchemaObject& object : db.Engine().ObjectsOnTable(db, table))
        if (object.kind == platform::SchemaObject::Kind::Index)
            indexes << object.name;
    SiteObjects site(db, table, indexes);
    ReplaceTable(db, table, copy, site);
}

} // namespace

ServerUpdateBackup::ServerUpdateBackup(Connection& db) : m_db(db)
{
    if (!db.TableExists(kList)) {
        // Kind holds ten characters: the longest in use, "reindexed", has nine, and a new kind
        // must fit too.
        db.Execute(QStringLiteral("CREATE TABLE ") + kList
                   + QStringLiteral(" (Step LONG, Kind TEXT(10), TableName TEXT(64), ObjectName TEXT(64), Definition MEMO)"));
        return;
    }
    // Numbering goes on after an earlier list: if that ended at step 7, the next note is step 8.
    // An empty list gives a null maximum, which reads as 0, so the first note is step 1.
    QSqlQuery last = db.RunNative(QStringLiteral("SELECT MAX(Step) FROM ") + db.QuoteName(kList), {}, true);
    m_step = last.next() ? last.value(0).toInt() : 0;
}

// The step number is the order of the undo, so notes must be written in the order the changes are
// made.
void ServerUpdateBackup::Note(const QString& kind, const QString& table, const QString& object, const QString& definition)
{
    m_db.Execute(QStringLiteral("INSERT INTO ") + kList
                     + QStringLiteral(" (Step, Kind, TableName, ObjectName, Definition) VALUES (?, ?, ?, ?, ?)"),
                 {++m_step, kind, table, object, definition});
}

void ServerUpdateBackup::CopyBeforeChange(const QString& table)
{
    // The list is read from the database each time, so a copy made by an update cut short earlier
    // counts as well. Copying again would replace the original rows with half-updated ones.
    for (const Entry& entry : Entries(m_db))
        if (entry.kind == QLatin1String("copied") && entry.table.compare(table, Qt::CaseInsensitive) == 0)
            return;  // the first copy is the table as it was
    const QString copy = table + kCopy;
    // A copy cut short is not in the list: made again whole.
    m_db.RunNative(QStringLiteral("DROP TABLE IF EXISTS ") + m_db.QuoteName(copy), {}, true);
    m_db.Engine().CopyTable(m_db, table, copy);
    // Noted only once the copy is complete: a listed copy is one the undo may put in place of the
    // table.
    Note(QStringLiteral("copied"), table, copy);
}

DefinitionChanges ServerUpdateBackup::Told()
{
    // The callbacks hold this object's address, so it must outlive the returned value. Their order
    // must match the members of DefinitionChanges, as they are given by position.
    return {[this](const QString& table) { CopyBeforeChange(table); },
            [this](const QString& table) { TableAdded(table); },
            [this](const QString& table, const QString& index) { IndexAdded(table, index); },
            [this](const QString& table, const QString& index, const QString& former) {
                Note(QStringLiteral("reindexed"), table, index, former);
            },
            [this](const QList<platform::ForeignKey>& keys) { KeysTakenDown(keys); },
            [this](const QString& table, const QString& trigger) { TriggerAdded(table, trigger); }};
}

void ServerUpdateBackup::TableAdded(const QString& table) { Note(QStringLiteral("added"), table, {}); }

void ServerUpdateBackup::IndexAdded(const QString& table, const QString& index) { Note(QStringLiteral("index"), table, index); }

void ServerUpdateBackup::TriggerAdded(const QString& table, const QString& trigger)
{
    Note(QStringLiteral("trigger"), table, trigger);
}

// Notes each key not yet listed. An update that goes on after one cut short may take down the same
// key again, and the first definition stays the one to restore.
void ServerUpdateBackup::KeysTakenDown(const QList<platform::ForeignKey>& keys)
{
    const QList<Entry> entries = Entries(m_db);
    for (const platform::ForeignKey& key : keys) {
        bool noted = false;
        for (const Entry& entry : entries)
            noted = noted
                || (entry.kind == QLatin1String("key") && entry.table.compare(key.table, Qt::CaseInsensitive) == 0
                    && entry.object.compare(key.name, Qt::CaseInsensitive) == 0);
        if (!noted)
            Note(QStringLiteral("key"), key.table, key.name, key.definition);
    }
}

void UndoServerUpdateChanges(Connection& db)
{
    // Newest first, so that later changes are undone before those they rest on: with step 1 adding
    // a table and step 2 an index on it, the index is dropped first, then the table.
    const QList<Entry> entries = Entries(db);
    QStringList putBack;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        QString what;
        try {
            // No branch handles "key": those rows pass through without effect, and
            // RemakeRecordedKeys deals with them after the loop.
            if (entry.kind == QLatin1String("trigger")) {
                // Noted before it was made: one the account could not make is not there.
                what = QStringLiteral("the trigger ") + entry.object + QStringLiteral(" of ") + entry.table;
                if (db.TableExists(entry.table) && TriggerExists(db, entry.table, entry.object))
                    db.RunNative(QStringLiteral("DROP TRIGGER ") + db.QuoteName(entry.object), {}, true);
                putBack << what + QStringLiteral(" removed");
            } else if (entry.kind == QLatin1String("index")) {
                what = QStringLiteral("the index ") + entry.object + QStringLiteral(" of ") + entry.table;
                if (db.TableExists(entry.table))
                    db.Engine().DropIndex(db, entry.table, entry.object);
                putBack << what + QStringLiteral(" removed");
            } else if (entry.kind == QLatin1String("reindexed")) {
                what = QStringLiteral("the index ") + entry.object + QStringLiteral(" of ") + entry.table;
                if (db.TableExists(entry.table)) {
                    // The update's index goes first, so that its name is free for the recorded
                    // statement.
                    db.Engine().DropIndex(db, entry.table, entry.object);
                    db.RunNative(entry.definition, {}, true);
                }
                putBack << what + QStringLiteral(" made as it was");
            } else if (entry.kind == QLatin1String("added")) {
                what = QStringLiteral("the table ") + entry.table;
                db.RunNative(QStringLiteral("DROP TABLE IF EXISTS ") + db.QuoteName(entry.table), {}, true);
                putBack << what + QStringLiteral(" removed");
            } else if (entry.kind == QLatin1String("copied")) {
                what = QStringLiteral("the table ") + entry.table;
                PutCopyInPlace(db, entry.table, entry.object);
                putBack << what + QStringLiteral(" put back from its copy");
            }
        } catch (const DataError& e) {
            // Entry i failed and those after it were not tried, so both count as left. Keys are
            // not named here, since their turn comes only after the loop.
            QStringList left;
            for (qsizetype j = i; j < entries.size(); ++j)
                if (entries.at(j).kind != QLatin1String("key"))
                    left << entries.at(j).kind + u' ' + entries.at(j).table
                            + (entries.at(j).object.isEmpty() ? QString() : u' ' + entries.at(j).object);
            throw DataError(e.Number(), what + QStringLiteral(" could not be put back: ") + e.FirstLine()
                                            + QStringLiteral(". Put back: ")
                                            + (putBack.isEmpty() ? QStringLiteral("nothing") : putBack.join(QStringLiteral(", ")))
                                            + QStringLiteral(". Left as the update left it: ") + left.join(QStringLiteral(", "))
                                            + QStringLiteral("; the copies of the tables are kept."));
        }
    }
    // Reached only when every entry was undone: a key needs both of its tables back in their
    // former shape.
    RemakeRecordedKeys(db);
}

void RemakeRecordedKeys(Connection& db)
{
    const QList<Entry> entries = Entries(db);
    // Walks the list backwards, oldest key first, in the order they were taken down. Keys already
    // present are skipped, so a call after a failed one takes up the rest.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->kind != QLatin1String("key") || HasKey(db, it->table, it->object))
            continue;
        try {
            db.RunNative(it->definition, {}, true);
        } catch (const DataError& e) {
            throw DataError(e.Number(), QStringLiteral("The foreign key ") + it->object + QStringLiteral(" of the table ")
                                            + it->table + QStringLiteral(" could not be made again: ") + e.FirstLine());
        }
    }
}

void DropServerUpdateBackup(Connection& db)
{
    if (!db.TableExists(kList))
        return;
    for (const QString& table : ShippedTables())
        db.RunNative(QStringLiteral("DROP TABLE IF EXISTS ") + db.QuoteName(table + kCopy), {}, true);
    // The list goes last because its absence ends this function at once: cut short among the
    // copies, a later call still finds the list and drops the others.
    db.RunNative(QStringLiteral("DROP TABLE ") + db.QuoteName(kList), {}, true);
}
