#pragma once

#include "services/CloseDatabases.h"
#include "state/UserType.h"

#include <QApplication>
#include <QString>

class Session;

// The program's entry procedure and the sign-on it shares with the main menu.

// Runs the start-up once: identity and folders, the previous-instance test,
// the help file, the splash screen, the control database, the data database
// and its status test, the sign-on and the main menu. Returns with the main
// menu on the screen; ends the program (ProgramTerminated) when the user or
// the status test ends it. The screens must be registered (RegisterScreens).
void Main(Session& session);
// The same for the executable at EXECUTABLEPATH: its folder is the program
// folder and its base name the executable's name (tests start the program
// "from" a folder of their own).
void Main(Session& session, const QString& executablePath);

// The identity values: program folder (the executable's folder, letter case
// kept, ending in "/"), base name, version text, file date; then the
// previous-instance test and the help-file search. Passes over what fails.
void InitializeApplication(const QString& executablePath);

// Shows the login screen modally, then enables the administrator's commands
// of the main menu (server installation, Database and Administration menus,
// Administration frame) for user type 9 only. Ends the program when the
// login returns with nobody signed in.
void LoginAndSetAccess(Session& session);

// Applies the administrator's rights of the signed-in user's type to the
// main menu (when it is loaded).
void SetAdministratorAccess(QWidget* mainMenu, UserType userType);

// Hands start-up the status test and the database-location dialog of the
// screens that provide them.
void InstallStartupServices(Session& session);

// The splash screen's company line: every ";" of the company text becomes " *"
// ("A;B;C" gives "A *B *C").
QString SplashCompanyText(const QString& companyText);


// An ending decided inside a window's handler (the error report, a log-off,
// Exit) is caught where the event was delivered: every event loop stops, and
// code that waited on a modal window asks here whether to stop too.
bool ProgramEnding();
int ProgramExitCode();
// Throws ProgramTerminated when the program is ending.
void StopIfProgramEnding();

// The application object of the program: it delivers every window event and
// turns a ProgramTerminated thrown by a handler into the end of every event
// loop, so that no exception crosses the toolkit's own code.
class ProgramApplication : public QApplication {
    Q_OBJECT
public:
    ProgramApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
