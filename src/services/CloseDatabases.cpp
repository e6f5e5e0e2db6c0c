#include "services/CloseDatabases.h"

#include "services/ProgramTerminated.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/system/WindowHooks.h"

#include <QGuiApplication>

namespace {
void Quiet(void (*step)())
{
    try {
        step();
    } catch (...) {
    }
}
}

void rtnCloseDatabase()
{
    // The lists read aside on connections of their own end first: none goes
    // on past the data connection (nor the server's client library with it).
    platform::StopDetachedReads();
    gListConnection.reset();  // the lists' connection goes with the data connection
    if (gDataConnection)
        gDataConnection->Close();
    gDataConnection.reset();
}

void CloseAllDatabases()
{
    CloseLogFile();  // every open file closes; the next log line reopens the log and appends
    if (gControlDB)
        gControlDB->Close();
    gControlDB.reset();
    if (gControlConnection)
        gControlConnection->Close();
    gControlConnection.reset();
}

void EndProgram(int exitCode)
{
    Quiet([] { CloseAllDatabases(); });
    Quiet([] { rtnCloseDatabase(); });
    Quiet([] { platform::UnloadAllWindows(); });
    Quiet([] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    });
    throw ProgramTerminated(exitCode);
}
