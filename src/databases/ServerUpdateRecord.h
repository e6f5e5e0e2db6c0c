#pragma once

#include "databases/SharedDatabaseFiles.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class Connection;
}

// The record of an update of a database on a server, kept where every
// workstation reads it: a row of the table UpdateRecord in the database
// itself. The running update holds a lock of the server's session as long
// as it runs; a row whose lock nobody holds was left by an update that was
// cut short (the server lets the lock go when the session ends).

// The record of the update this run is making, on a connection of its own.
class ServerUpdateRecordHold {
public:
    ServerUpdateRecordHold();
    ~ServerUpdateRecordHold();
    ServerUpdateRecordHold(const ServerUpdateRecordHold&) = delete;
    ServerUpdateRecordHold& operator=(const ServerUpdateRecordHold&) = delete;

    // Takes the lock and writes RECORD into the database of CONNECT; throws
    // DataError, also when another update holds the lock.
    void Begin(const QString& connect, const UpdateRecord& record);
    // The update is over (completed or undone): the record goes, then the lock.
    void Remove();
    bool IsHeld() const;

private:
    std::unique_ptr<platform::Connection> m_db;
};

// Reads the record of the connection's database: false when there is none;
// RUNNING tells whether an update holds it now.
bool ReadServerUpdateRecord(platform::Connection& db, UpdateRecord& record, bool& running);
// Removes the record (its table goes with it, and the update's copies).
void RemoveServerUpdateRecord(platform::Connection& db);

// The work tables an update that was cut short may leave: a table being
// rebuilt under its work name ("ErrorTable_Upgrade") and the table it
// replaced ("ErrorTable_Older").
QStringList LeftoverWorkTables(platform::Connection& db);
// Drops them; a replaced table whose rebuilt one is missing takes its name
// back instead. What the connection knows of the tables is stale then: the
// caller goes on on a connection of its own.
void RemoveLeftoverWorkTables(platform::Connection& db);

// The statements of an update cut short that the server still runs (the
// session running one has not yet found its program gone): those naming
// the update's work tables, copies or lists, each shortened, with how long
// it has run ("INSERT INTO `errortable_upgrade` ... (3 s)").
QStringList UpdateStatementsStillRunning(platform::Connection& db);
