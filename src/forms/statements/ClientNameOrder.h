#pragma once

#include <QString>

#include <optional>

class Session;

// The order of the client list and of Client Intake's rows is the data
// database's own (ORDER BY LastName, FirstName under the name columns'
// collation: SQLite's NOCASE folds only A-Z, MariaDB's utf8mb4_general_ci
// folds accents too), so a client put in among the rows read is placed by
// asking the database, not by a compare of the program's own.

// How client A's stored name sorts against client B's (keys as stored, nine
// digits): negative when A's comes first, 0 when the two are the same in that
// order, positive when A's comes after; a missing name first. Nothing when
// either client is gone or the database cannot be asked now.
std::optional<int> StoredNameOrder(const Session& session, const QString& socSecNoA, const QString& socSecNoB);
// The client list's number of a client as the key stored.
QString StoredClientKey(qint64 listKey);
