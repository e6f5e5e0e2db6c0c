#include "startup/StartupSequence.h"

#include "forms/clientlist/ClientList.h"
#include "forms/controls/ControlKinds.h"
#include "services/ErrorReport.h"
#include "services/ProgramTerminated.h"
#include "forms/window/FormSetup.h"
#include "forms/window/Help.h"
#include "startup/Instances.h"
#include "startup/InterruptedUpdateCheck.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "forms/window/SetToolBar.h"
#include "platform/data/types/DataError.h"
#include "platform/system/Pause.h"
#include "platform/ui/ScreenRegistry.h"
#include "rules/Formatting.h"
#include "state/DataAccessState.h"
#include "databases/StartupSeams.h"
#include "startup/TestDatabaseStatus.h"
#include "startup/frmDatabase.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "state/Session.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

using platform::ScreenRegistry;

namespace {

bool g_ending = false;
int g_exitCode = 0;
// The data database whose update cut short the start has already asked about.
QString g_checkedForUpdate;


} // namespace

void InstallStartupServices(Session& session)
{
    InstallDatabaseStatusTest(session);
    InstallDatabaseDialog(session);
    gLoginAndSetAccess = [&session] { LoginAndSetAccess(session); };
    gCheckInterruptedUpdate = [](const QString& connect) {
        CheckInterruptedUpdate(connect);
        g_checkedForUpdate = connect;
    };
}

QString SplashCompanyText(const QString& companyText)
{
    QString shown;
    qsizetype start = 0;
    for (;;) {
        const qsizetype separator = companyText.indexOf(u';', start);
        if (separator < 0)
            break;
        shown += companyText.mid(start, separator - start) + QStringLiteral(" *");
        start = separator + 1;
    }
    return shown + companyText.mid(start);
}

void InitializeApplication(const QString& executablePath)
{
    const QFileInfo exe(executablePath);
    PassOver([&] {
        // File names are case-sensitive here, so the folder keeps its letter case.
        QString folder = QDir::cleanPath(exe.absolutePath());
        if (!folder.endsWith(u'/'))
            folder += u'/';
        gProgramFolder = folder;
    });
    PassOver([] { gVersionText = ProgramVersionText(); });
    PassOver([&] { gExeName = exe.completeBaseName(); });
    PassOver([&] {
        const QDateTime modified = exe.lastModified();
        if (modified.isValid())
            gExeDate = UsDateText(modified.date());
    });
    // A copy that is already running is brought forward and this one ends.
    ActivatePrevInstance();
    // Listen at once, so that a copy started while this one still asks for
    // its database or its login hands over too instead of running twice.
    PassOver([] { StartInstanceListener(); });
    PassOver([] { LocateHelpFile(); });
}

void Main(Session& session) { Main(session, QCoreApplication::applicationFilePath()); }

void Main(Session& session, const QString& executablePath)
{
    try {
        gScreenTitle = QStringLiteral("Program Login");
        InitializeApplication(executablePath);
        InstallStartupServices(session);

        // Loading the splash screen fills its labels; the title is set again as shown.
        QWidget* splash = ScreenRegistry::Load(QStringLiteral("SplashScreen"));
        if (auto* subTitle = splash ? splash->findChild<QLabel*>(QStringLiteral("SubTitle")) : nullptr)
            subTitle->setText(gAppTitle + u' ');
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (splash) {
            splash->show();
            splash->raise();
        }
        platform::DoEvents();

        gLockedColor = 0xE6D8C1;
        gEditColor[0] = 0xFFFFFF;
        gOptionalColor = 0xC0FFFF;

        const long controlResult = OpenControlDatabase(session);
        if (controlResult != 0)
            UnexpectedError(QStringLiteral("MAIN"), controlResult, QStringLiteral("The control database could not be opened."));

        // The program folder's own database was checked as it was chosen.
        if (session.gDataConnect != g_checkedForUpdate)
            CheckInterruptedUpdate(session.gDataConnect);
        rtnOpenNetworkDatabase(session);
        StopIfProgramEnding();
        // A log-off by the status test has closed the data connection: the
        // program ends here, before the login.
        if (!session.gDataConnection || !session.gDataConnection->IsOpen())
            EndProgram(0);

        LoginAndSetAccess(session);
        // On an older shared database only an administrator goes on.
        if (SharedDatabaseIsOlderRelease()) {
            TestDatabaseStatus(session);
            StopIfProgramEnding();
            if (!session.gDataConnection || !session.gDataConnection->IsOpen())
                EndProgram(0);
        }

        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        platform::DoEvents();
        StopIfProgramEnding();
        RestoreMousePointer();
        ScreenRegistry::Unload(QStringLiteral("SplashScreen"));
    } catch (const ProgramTerminated&) {
        throw;
    } catch (const platform::DataError& e) {
        UnexpectedError(QStringLiteral("Module1:Main"), e);
    } catch (const std::exception& e) {
        UnexpectedError(QStringLiteral("Module1:Main"), 0, QString::fromLocal8Bit(e.what()));
    }
}

void SetAdministratorAccess(QWidget* mainMenu, UserType userType)
{
    if (!mainMenu)
        return;
    const bool administrator = userType == UserType::Administrator;
    if (auto* server = mainMenu->findChild<QAbstractButton*>(QStringLiteral("cmdServer")))
        server->setEnabled(administrator);
    for (const char* name : {"mnuServer", "mnuDatabase", "mnuAdmin"})
        if (QAction* item = MenuItem(mainMenu, QString::fromLatin1(name)))
            item->setEnabled(administrator);
    // No user type sees both frames: the provider's goes first, or the
    // main menu would grow to hold both for a moment and keep that width.
    if (administrator)
        if (auto* provider = mainMenu->findChild<QWidget*>(QStringLiteral("fraProvider")))
            provider->setVisible(false);
    if (auto* frame = mainMenu->findChild<QWidget*>(QStringLiteral("fraAdministration")))
        frame->setVisible(administrator);
}

void LoginAndSetAccess(Session& session)
{
    ScreenRegistry::ShowModal(QStringLiteral("frmLogin"));
    StopIfProgramEnding();
    // The login returns only after a sign-on; a login that came back without
    // one (its window closed some other way) ends the program as its Cancel does.
    if (session.SignedInUserType() == UserType::Inactive)
        EndProgram(0);
    // The client list read off the window's thread while the main menu
    // comes up and the user picks a screen: its list then shows at once.
    ReadClientListAtSignIn(session);
    SetAdministratorAccess(ScreenRegistry::Load(QStringLiteral("MainMenu")), session.SignedInUserType());
}


bool ProgramEnding() { return g_ending; }

int ProgramExitCode() { return g_exitCode; }

void StopIfProgramEnding()
{
    if (g_ending)
        throw ProgramTerminated(g_exitCode);
}

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    // Once the end is decided, any event loop that still starts (a message
    // box shown by code that was already under way) stops at its first event.
    if (g_ending)
        QCoreApplication::exit(g_exitCode);
    try {
        try {
            return QApplication::notify(receiver, event);
        } catch (const platform::DataError& e) {
            UnexpectedError(QStringLiteral("Module1:Main"), e);
        } catch (const ProgramTerminated&) {
            throw;
        } catch (const std::exception& e) {
            UnexpectedError(QStringLiteral("Module1:Main"), 0, QString::fromLocal8Bit(e.what()));
        }
    } catch (const ProgramTerminated& end) {
        if (!g_ending) {
            g_ending = true;
            g_exitCode = end.ExitCode();
        }
        QCoreApplication::exit(g_exitCode);
    }
    return false;
}
