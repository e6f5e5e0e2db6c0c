#pragma once

#include <functional>

class Session;

// Closes and releases the data connection and the selection lists'
// connection; never fails.
void rtnCloseDatabase(Session& session);
// Closes the control database and its record sets, and the run log; the data
// connection is left to rtnCloseDatabase.
void CloseAllDatabases();

// Ends the program from anywhere: closes every database and the data
// connection, unloads every window and throws ProgramTerminated(exitCode).
[[noreturn]] void EndProgram(int exitCode);

// How an ending from anywhere (EndProgram, the error report, an update that
// replaces the program) closes the data connection: the entry point installs
// the close of its session's. Nothing is closed while none is installed.
void SetDataConnectionCloser(std::function<void()> close);
void CloseDataConnection();
