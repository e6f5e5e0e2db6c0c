#include "services/CloseDatabases.h"

#include "services/ProgramTerminated.h"
#include "services/RunLog.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "platform/data/handle/ReadStop.h"
#include "platform/system/WindowHooks.h"

#include <QGuiApplication>

namespace {
std::function<void()> g_closeData;

template <typename Step>
void Quiet(const Step& step)
{
    try {
        step();
    } catch (...) {
    }
}
}

void rtnCloseDatabase(Session& session)
{
    // The lists read aside on connections of their own end first: none goes
    // on past the data connection (nor the server's client library with it).
    platform::StopDetachedReads();
    session.gListConnection.reset();  // the lists' connection goes with the data connection
    if (session.gDataConnection)
        session.gDataConnection->Close();
    session.gDataConnection.reset();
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

void SetDataConnectionCloser(std::function<void()> close) { g_closeData = std::move(close); }

void CloseDataConnection()
{
    if (g_closeData)
        g_closeData();
}

void EndProgram(int exitCode)
{
    Quiet([] { CloseAllDatabases(); });
    Quiet([] { CloseDataConnection(); });
    Quiet([] { platform::UnloadAllWindows(); });
    Quiet([] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    });
    throw ProgramTerminated(exitCode);
}
