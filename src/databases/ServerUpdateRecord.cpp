/*
 * Marks a server database as being updated and lets other workstations tell a running update from
 * one cut short. The mark has two parts: a row with the old and new version, which outlasts the
 * session, and a session lock, which does not. ServerUpdateRecordHold keeps both on its own
 * connection from Begin to Remove. The free functions serve the next start: they read the mark,
 * find and clear work tables, and list statements the server is still running.
 */
#include "databases/ServerUpdateRecord.h"

#include "databases/ServerUpdateBackup.h"
#include "databases/ShippedDataDefinitions.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/connection/DatabaseEngine.h"
#include "platform/data/recordset/Recordset.h"

using platform::Connection;
using platform::DataError;

namespace {

const QString kTable = QStringLiteral("UpdateRecord");
// Begin takes the lock by this name and ReadServerUpdateRecord asks for it: workstations with
// different texts here would not see each other's updates.
const QString kLock = QStringLiteral("intake-database-update");

constexpr long kUpdateRunning = 3260;  // the data layer's "locked by another user"

// The suffixes of the work tables a rebuild of a table gives.
const QString kWork = QStringLiteral("_Upgrade");
const QString kReplaced = QStringLiteral("_Older");

} // namespace

// Defined here, where Connection is a complete type, because the header only declares it and the
// unique_ptr member needs the full type to delete it.
ServerUpdateRecordHold::ServerUpdateRecordHold() = default;
ServerUpdateRecordHold::~ServerUpdateRecordHold() = default;

void ServerUpdateRecordHold::Begin(const QString& connect, const UpdateRecord& record)
{
    auto db = std::make_unique<Connection>();
    db->Open(connect);
    // The lock comes before any change to the table; otherwise a second workstation would delete
    // the record of the update still running.
    if (!db->Engine().TakeSessionLock(*db, kLock))
        throw DataError(kUpdateRunning, QStringLiteral("Another workstation is updating the shared database."));
    // A record left by an update cut short is this update's now.
    if (db->TableExists(kTable))
        db->Execute(QStringLiteral("DELETE FROM ") + kTable);
    else
        db->Execute(QStringLiteral("CREATE TABLE ") + kTable + QStringLiteral(" (OldVersion TEXT(50), NewVersion TEXT(50))"));
    db->Execute(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (OldVersion, NewVersion) VALUES (?, ?)"),
                {record.oldVersion, record.newVersion});
    // Kept only once the row is written: if anything above throws, the local connection is
    // destroyed, its lock goes with it, and IsHeld stays false.
    m_db = std::move(db);
}

void ServerUpdateRecordHold::Remove()
{
    if (!m_db)
        return;
    // While the lock is still held: a record seen without its lock would look to another
    // workstation like an update cut short.
    RemoveServerUpdateRecord(*m_db);
    m_db->Close();  // the lock goes with the session
    m_db.reset();
}

bool ServerUpdateRecordHold::IsHeld() const { return m_db != nullptr; }

bool ReadServerUpdateRecord(Connection& db, UpdateRecord& record, bool& running)
{
    running = false;
    record = {};
    if (!db.TableExists(kTable))
        return false;
    running = db.Engine().SessionLockHeld(db, kLock);
    platform::Recordset rs;
    rs.Open(QStringLiteral("SELECT OldVersion, NewVersion FROM ") + kTable, db, platform::adOpenStatic,
            platform::adLockReadOnly);
    // A table without a row, as when Begin was cut short before its INSERT, still returns true but
    // with empty versions, and then CanUndo is false.
    if (!rs.Eof()) {
        record.oldVersion = rs.Value(QStringLiteral("OldVersion")).toString();
        record.newVersion = rs.Value(QStringLiteral("NewVersion")).toString();
    }
    return true;
}

void RemoveServerUpdateRecord(Connection& db)
{
    // The record goes after the copies, so a removal cut short in between is still seen at the
    // next start.
    DropServerUpdateBackup(db);
    if (db.TableExists(kTable))
        db.Execute(QStringLiteral("DROP TABLE ") + kTable);
}

QStringList LeftoverWorkTables(Connection& db)
{
    QStringList found;
    for (const QString& table : ShippedTables())
        for (const QString& suffix : {kWork, kReplaced})
            if (db.TableExists(table + suffix))
                found << table + suffix;
    return found;
}

void RemoveLeftoverWorkTables(Connection& db)
{
    for (const QString& work : LeftoverWorkTables(db)) {
        if (work.endsWith(kReplaced)) {
            // "ErrorTable_Older" less the six characters of the suffix gives "ErrorTable". If that
            // table exists, the rebuilt one has taken the name and the old one is dropped below.
            const QString table = work.chopped(kReplaced.size());
            if (!db.TableExists(table)) {
                // Its rebuilt table never took the name: the old one takes it back.
                db.Engine().RenameTable(db, work, table);
                continue;
            }
        }
        db.Execute(QStringLiteral("DROP TABLE [") + work + u']');
    }
}

QStringList UpdateStatementsStillRunning(Connection& db)
{
    constexpr int kShown = 60;
    // Plain names of shipped tables are left out, so that ordinary work on them is not taken for
    // the update's.
    QStringList names{kTable, QStringLiteral("UpdateBackup")};
    for (const QString& table : ShippedTables())
        names << table + kWork << table + kReplaced << table + QStringLiteral("_Backup");
    QStringList running;
    for (const platform::RunningStatement& statement : db.Engine().StatementsRunning(db)) {
        bool update = false;
        for (const QString& name : std::as_const(names))
            update = update || platform::DefinitionNames(statement.text, name);
        if (!update)
            continue;
        const QString text = statement.text.simplified();
        // The whole statement was searched above; only the text shown is cut, so 60 characters
        // stay as they are and 61 become 60 and "...".
        running << (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text)
                + QStringLiteral(" (%1 s)").arg(statement.seconds);
    }
    return running;
}
