#pragma once

// Opens (or reopens) the shared data connection with gDataConnect and
// prepares the shared record sets; 0 when it opened, else the error number
// (after the user chose to try again; Cancel ends the program).
long rtnOpenDatabase();
// Closes and releases the data connection; never fails.
void rtnCloseDatabase();
// Reads the shared database's own settings row (its version).
void ReadServerINI();
// Closes the control database and its record sets; the data connection is
// left to rtnCloseDatabase.
void CloseAllDatabases();
