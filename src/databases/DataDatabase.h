#pragma once

#include "services/CloseDatabases.h"

// Opens (or reopens) the shared data connection with gDataConnect and
// prepares the shared record sets; 0 when it opened, else the error number
// (after the user chose to try again; Cancel ends the program).
long rtnOpenDatabase();
// Reads the shared database's own settings row (its version).
void ReadServerINI();
