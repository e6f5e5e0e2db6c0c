#pragma once

#include "databases/StartupSeams.h"

#include <QString>
#include <functional>

class Session;

// The status test of the shared data database: compares the released version
// in the shared settings row (INIFile) with this program's own version and
// moves the user off the database when they no longer match.

// A version text split into its numbers: the text before the first ".", the
// text after it up to the next ".", and the text after the second "."; each
// counts its leading digits, a missing or non-numeric part counts 0.
struct VersionParts {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
VersionParts SplitVersion(const QString& text);
// The running program's own version numbers.
VersionParts ProgramVersion();

enum class VersionAction {
    None,              // same release (an older revision of the shared row is ignored)
    Maintenance,       // the shared database is older: it is being upgraded
    NewInstallation,   // a newer major or minor release is installed
    ExecutableUpdate,  // only the revision is newer: the executable is updated
};
VersionAction CompareDatabaseVersion(const QString& databaseVersion, const VersionParts& program);

// Runs the test. The result tells the caller how to go on:
// - Usable: nothing happened (also when the shared row cannot be read; the
//   user has been told why).
// - LoggedOff: the program is ending. Every database and every window has
//   been closed (the caller's own window among them, so the caller returns
//   at once without touching it). Outside the event loop (start-up) the test
//   does not return but throws ProgramTerminated through gEndProgram.
// - SwitchedDatabase: the administrator chose another database; the settings
//   have been saved again and the main menu is back.
// A test already running (its warning is counting down) makes a second call
// return Usable at once, so the main menu's timer never stacks warnings.
DatabaseStatus TestDatabaseStatus(Session& session);

// Whether the shared settings row, as the status test last read it, holds a
// release older than this program's (not the "0.0" of a running update).
// The status test lets the start go on to the sign-in then: only an
// administrator, signed in on this workstation, can update that database
// (Server Installation); anyone else is logged off with the reason.
bool SharedDatabaseIsOlderRelease();

// Sets gTestDatabaseStatus to TestDatabaseStatus on SESSION; the entry point calls it.
void InstallDatabaseStatusTest(Session& session);

// True when the installed data layer is acceptable; false after a mismatch
// on a server installation has been reported (its text also goes to
// reportedText, when given, for the log-off warning that follows).
// The data layer's version text (Qt, its SQL drivers and SQLite) stands in
// for the installed data-access components.
bool ValidateMDACVersion(QString* reportedText = nullptr);

// With an empty argument: sets it to the program folder's "Updates/" folder
// and creates that folder when it is missing. A non-empty argument is left
// alone. Failures are passed over.
void CreateUpdateFolder(QString& folder);

// How the program ends after a log-off or a database it cannot use. The
// default throws ProgramTerminated(code) when no event loop is running (the
// start-up sequence, whose entry point catches it) and otherwise asks the
// application to leave its event loops with the code, after which the status
// test returns LoggedOff so that the caller (a timer or a command) stops.
// Tests replace it to watch the end without ending.
extern std::function<void(int exitCode)> gEndProgram;
void DefaultEndProgram(int exitCode);
