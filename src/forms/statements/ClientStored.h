#pragma once

#include <QString>

namespace platform {
class Connection;
}

// A client's rows are written only while the client is in Intake: a client
// deleted at another workstation collects no rows that belong to nobody.

// The number of the DataError that refuses such a save (as the file
// database numbered a row whose related row is required and missing).
constexpr long kClientNotStored = 3201;

// Inside the save's transaction, just before the row is written: reads the
// client's Intake row so that no other workstation deletes it until the
// transaction ends, and refuses the save (DataError kClientNotStored)
// when it is gone.
void RequireStoredClient(platform::Connection& connection, const QString& socSecNo);

// What the user is told when a client shown or saved for is no longer there.
QString ClientDeletedMessage(const QString& socSecNo);
// A save refused for that reason: the typed values stay for Cancel.
QString ClientDeletedSaveMessage(const QString& socSecNo);
