#pragma once

#include "services/CloseDatabases.h"

#include <QString>
#include <QStringList>
#include <functional>

class Session;
namespace platform {
class Connection;
}

// Opens (or reopens) the session's data connection with its gDataConnect and
// prepares the shared record sets; 0 when it opened, else the error number
// (after the user chose to try again; Cancel ends the program). A database
// that opens but is not a data database (see MissingDataTables) fails the
// same way, with err::TableNotFound; the connection open before stays. A
// database that another workstation holds locked is said to be busy there:
// Retry tries it again, Cancel ends the program.
long rtnOpenDatabase(Session& session);
// The same for a connection string just chosen: STORE keeps it in the
// settings before it is used, and also when it does not open (the failure is
// told afterwards), but never for a database that opens without the data
// database's tables.
long rtnOpenDatabase(Session& session, const std::function<void()>& store);

// The tables every data database holds that the open connection lacks, in
// the order checked (UserNames, UserTypes, Intake); empty for a data
// database. Without them nobody can sign in and the main menu cannot load:
// a copy of the control database, for one, lacks them all. The shared
// settings row (INIFile) is not among them: a data database without it opens.
QStringList MissingDataTables(platform::Connection& connection);
// The message for a database at LOCATION that lacks the tables MISSING.
QString NotDataDatabaseText(const QString& location, const QStringList& missing);
// The message for a file at LOCATION that is no database (or is cut short).
QString NotDatabaseFileText(const QString& location);

// Every table the program reads: the tables of the shipped data database.
const QStringList& DataTables();
// Those of them the connection lacks, in that order, but the tables a
// database may lack (TableMayBeMissing).
QStringList MissingTablesOf(platform::Connection& connection);
// True for a table the program works without: without the change counters
// (ChangeCounters) the client lists are checked by a count.
bool TableMayBeMissing(const QString& table);
// The message for a data database at LOCATION that lacks the tables MISSING.
QString MissingTablesText(const QString& location, const QStringList& missing);

// Whether VERSION (the shared database's) is of an older release than this
// program: the update of the shared database is what it needs. "0.0", the
// mark of an update running, is no release.
bool IsOlderRelease(const QString& version);
// The tables the connection lacks that the update of the shared database
// adds (the import's look-up tables, ...), in the shipped order.
QStringList TablesTheUpdateAdds(platform::Connection& connection);

// Reads the shared database's own settings row (its version).
void ReadServerINI(const Session& session);
