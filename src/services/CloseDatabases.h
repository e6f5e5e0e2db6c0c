#pragma once

// Closes and releases the data connection and the selection lists'
// connection; never fails.
void rtnCloseDatabase();
// Closes the control database and its record sets, and the run log; the data
// connection is left to rtnCloseDatabase.
void CloseAllDatabases();

// Ends the program from anywhere: closes every database and the data
// connection, unloads every window and throws ProgramTerminated(exitCode).
[[noreturn]] void EndProgram(int exitCode);
