#include "services/ErrorReport.h"
#include "platform/system/PrivateFiles.h"
#include "platform/ui/ScreenRegistry.h"
#include "startup/StartupSequence.h"
#include "app/ScreenList.h"
#include "databases/DataDatabase.h"
#include "state/Session.h"

#include <QtGlobal>

#include <ctime>

namespace {

// Without TZ the C library reads /etc/localtime again for every local-time
// conversion; naming that same file once keeps the zone and spares the reads.
void SetTimeZoneOnce()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace

// The entry point: the application object, the screens, the start-up
// sequence, then the program lives on the events of its windows until Exit,
// a log-off or the error report ends it.
int main(int argc, char* argv[])
{
    SetTimeZoneOnce();
    platform::KeepNewFilesFromOthers();
    // The one session of the run, handed to every screen and to the start-up;
    // made before the application object so that it outlives it.
    Session session;
    SetDataConnectionCloser([&session] { rtnCloseDatabase(session); });
    ProgramApplication app(argc, argv);
    int exitCode = 0;
    try {
        RegisterScreens(session);
        Main(session);
        exitCode = ProgramEnding() ? ProgramExitCode() : app.exec();
        if (ProgramEnding())
            exitCode = ProgramExitCode();
    } catch (const ProgramTerminated& end) {
        exitCode = end.ExitCode();
    }
    // Whatever way the program ended, nothing stays open behind it.
    try {
        platform::ScreenRegistry::UnloadAll();
        CloseAllDatabases();
        rtnCloseDatabase(session);
    } catch (...) {
    }
    return exitCode;
}
