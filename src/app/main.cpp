#include "common/ErrorReport.h"
#include "common/Help.h"
#include "common/Instances.h"
#include "common/MessageState.h"
#include "common/ProgramIdentity.h"
#include "platform/MessageBox.h"
#include "platform/ScreenRegistry.h"
#include "startup/DataAccessState.h"
#include "startup/StartupSeams.h"
#include "startup/modOpenControlDB.h"
#include "startup/modOpenDatabases.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    gProgramFolder = QDir::cleanPath(exe.absolutePath()) + u'/';
    gExeName = exe.completeBaseName();
    gVersionText = ProgramVersionText();
    gExeDate = exe.lastModified().toString(QStringLiteral("MM/dd/yyyy"));
    try {
        ActivatePrevInstance();  // a second copy hands over to the first and ends
        LocateHelpFile();
        OpenControlDatabase();
        rtnOpenNetworkDatabase();
        StartInstanceListener();
        // The screens after the data connection (login, main menu) come next;
        // until then the program reports what it connected to and ends.
        MsgBox(QStringLiteral("%1 %2").arg(DatabaseLabel(0), DatabaseLabel(1)) + vbCrLf
                   + QStringLiteral("The login and main menu are not available in this version yet."),
               vbOKOnly | vbInformation, gAppTitle);
        CloseAllDatabases();
        rtnCloseDatabase();
        return 0;
    } catch (const ProgramTerminated& end) {
        platform::ScreenRegistry::UnloadAll();
        return end.ExitCode();
    }
}
