#pragma once

#include "state/UserType.h"

#include <QString>

#include <functional>

class Session;

namespace platform {
class Connection;
class OlderDatabase;
}

// The legacy import without its windows: fills an empty data database with
// the clients of an older client database. Every older client becomes an
// intake and an income record, with up to two employer rows (current and
// previous job) and two technology rows (home and work); what cannot be
// carried over is logged in ErrorTable. The whole run is one transaction:
// it completes, or the data database stays as it was.

// Shown for each older client as it is imported.
using ImportStatus = std::function<void(const QString& text)>;

// The file name the older edition gave its client database.
QString OlderClientDatabaseName();

// Imports the older database's Intake table into DATA for the signed-in
// administrator. Returns an empty text when the import completed, or why it
// was refused before anything changed: an older table that lacks Intake or a
// column the import reads, a user who is not an administrator, or an Intake
// table that already holds clients (both checked again inside the
// transaction). A failure on the way is rolled back and raised as
// platform::DataError. After a completed import the current client
// (the session's gCurrentSocSecNo) is the last client imported, none when none was; the
// run itself passes each client's number to what it writes and logs.
QString ImportOlderClients(Session& session, platform::Connection& data, const platform::OlderDatabase& older,
                           const ImportStatus& status = {});

// Why the signed-in user (UserNames.ID userId, signed in as type) may not
// import into DATA now (not an administrator, by the type or by the stored
// row, or Intake holds clients); empty when the import may run.
QString ImportNotAllowed(platform::Connection& data, long userId, UserType type);
