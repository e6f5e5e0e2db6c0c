#pragma once

#include <QString>

class Session;

// Opens the control database, reads the settings row into gIniSettings and
// derives the connection string, driver, database folder, web links and SQL
// dialect from it. 0 when done. A control database that is missing, or is no
// database file, is named in a message and the program ends; every other
// failure ends in the error report.
long OpenControlDatabase(Session& session);
void LoadINIFileArrays();

// Writes one group of settings back: 1 driver and connection string, 2 one of
// Opt0..Opt3 (item 0..3), 4 Interval and LastDate, 34 web link and support
// address, 64 one of UOpt0..UOpt3 (item 0..3). Other groups write nothing.
void rtnSaveINIData(int group, int item);

// After the data connection opens: stores it, sets the dialect, the database
// and network folders, the main menu's database label and the per-user folders.
void SaveINIValues(Session& session);

// The folder of the shared database that a server installation updates, one
// answer for the start-up, the database label and the main menu: for a file
// database, the network folder it lies in (this workstation's, or the one
// this user last installed), else its own folder when it lies outside the
// program folder (on a share mounted here, or on a disk of the file server
// itself); for a server database, the folder this user last installed the
// program in. Empty for the program folder's own database, and when nothing
// names one.
QString SharedDatabaseFolder(const Session& session);

// The start-up connection loop: returns once the data connection is open.
void rtnOpenNetworkDatabase(Session& session);

// Connects the default local database when the settings hold no connection.
void GetDefaultDatabase(Session& session);

// Writes the per-user folder settings (ADIR, DDIR, NDIR, SDIR) that are not
// empty and have changed.
void WriteRegistryKeys(const QString& application, const QString& section);

// Builds the connection string of a driver (1 Jet 3.51, 2 Jet 4.0, 3 SQL
// Server, 4 Oracle, 5 MySQL) from the dialog's fields, makes it the session's gDataConnect,
// stores it in the settings and opens the data connection; returns 0 or the
// error number. A database that opens but is not a data database is refused
// before anything is stored: the connection and settings before it stay.
// For driver 4 the source becomes the server.
long BuildConnectString(Session& session, int provider, QString& source, const QString& password, const QString& server,
                        const QString& userID);
