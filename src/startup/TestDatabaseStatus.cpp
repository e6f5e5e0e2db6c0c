#include "startup/TestDatabaseStatus.h"
#include "startup/TestDatabaseStatusData.h"

#include "services/ErrorReport.h"
#include "forms/window/FormSetup.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/system/MessageBox.h"
#include "platform/system/PrivateFiles.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/ui/ScreenRegistry.h"
#include "startup/frmLogoff.h"
#include "rules/CleanSQL.h"
#include "state/DataAccessState.h"
#include "state/Session.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "services/NetworkUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

using namespace platform;

std::function<void(int)> gEndProgram = DefaultEndProgram;

namespace {

// The version the last successful reading of this run found: a row whose
// Version is empty keeps the program on it.
QString g_lastReadVersion;
// The last problem with the shared settings row that was shown, with the
// database it was found in; the timer repeats the test every minute, so the
// same problem of the same database is shown once per run.
QString g_lastProblemShown;
bool g_testRunning = false;
bool g_olderReleaseTold = false;  // the administrator was told how to update the older database

int LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 0xFFFF)
            return 0xFFFF;  // parts are 16-bit numbers
    }
    return static_cast<int>(value);
}

void ReportSettingsProblem(Session& session, const QString& problem)
{
    WriteLog(problem);
    const QString key = session.gDataConnect + u'\n' + problem;
    if (key == g_lastProblemShown)
        return;
    g_lastProblemShown = key;
    ShowMessage(problem, vbOKOnly | vbExclamation);
}

// What reading the shared settings row found.
enum class RowRead { Read, NoTable, NotUsable };

RowRead ReadSharedSettingsRow(Session& session)
{
    const SharedSettingsRow row = ReadSharedSettings(session);
    if (row.found == SharedSettingsRow::Found::NoTable) {
        // No settings table: nothing to compare with.
        gUpdateAppDir.clear();
        QString folder;
        CreateUpdateFolder(folder);
        return RowRead::NoTable;
    }

    gUpdateAppDir.clear();
    if (row.found == SharedSettingsRow::Found::NoRow) {
        QString folder;
        CreateUpdateFolder(folder);
        ReportSettingsProblem(session, QStringLiteral("The shared database holds no settings row for ") + gExeName
                              + QStringLiteral(" in its INIFile table.") + vbCrLf + vbCrLf
                              + QStringLiteral("Its version cannot be checked.  Please contact Information Services."));
        return RowRead::NotUsable;
    }

    if (row.hasVersion) {
        if (!row.version.isEmpty()) {
            gDatabaseVersion = row.version;
            g_lastReadVersion = row.version;
        } else {
            gDatabaseVersion = g_lastReadVersion;
        }
    }
    if (row.hasUpdateAppDir)
        gUpdateAppDir = row.updateAppDir;
    QString folder;
    CreateUpdateFolder(folder);

    if (!row.hasVersion) {
        ReportSettingsProblem(session, QStringLiteral("The INIFile table of the shared database has no Version column.")
                              + vbCrLf + vbCrLf
                              + QStringLiteral("Its version cannot be checked.  Please contact Information Services."));
        return RowRead::NotUsable;
    }
    g_lastProblemShown.clear();
    return RowRead::Read;
}

// The administrator chose another database in the warning.
DatabaseStatus ChooseAnotherDatabase(Session& session)
{
    if (gShowDatabaseDialog)
        gShowDatabaseDialog();
    SaveINIValues(session);
    // The main menu comes back only where it was already loaded: during
    // start-up nobody has signed in yet.
    if (QWidget* menu = ScreenRegistry::Find(QStringLiteral("MainMenu"))) {
        ScreenRegistry::Show(QStringLiteral("MainMenu"));
        menu->repaint();
    }
    return DatabaseStatus::SwitchedDatabase;
}

DatabaseStatus EndAfterLogoff(int exitCode)
{
    gEndProgram(exitCode);
    return DatabaseStatus::LoggedOff;
}

// A locked or missing database: the message, then the program ends.
DatabaseStatus EndWithMessage(Session& session, const QString& message)
{
    ShowMessage(message, vbOKOnly | vbExclamation);
    WriteLog(message);
    CloseAllDatabases();
    rtnCloseDatabase(session);
    return EndAfterLogoff(1);
}

// The shared database holds an older release than this program (this
// workstation was given the new release first, as the main menu's Server
// Installation asks). Only an administrator on this workstation can bring it
// up to date, so the start goes on to the sign-in, an administrator is told
// how, and everyone else is told to wait for it.
DatabaseStatus OlderSharedDatabase(Session& session)
{
    QString older = QStringLiteral("The Network Database is of an older release (V") + gDatabaseVersion
        + QStringLiteral(") than this program (V") + gVersionText + QStringLiteral(").");
    const UserType user = session.SignedInUserType();
    // Said once, to whoever signed in, in place of a message of tables missing.
    const QStringList adds =
        session.gDataConnection && user != UserType::Inactive ? TablesTheUpdateAdds(*session.gDataConnection) : QStringList();
    if (!adds.isEmpty())
        older += QStringLiteral("  It lacks ") + (adds.size() == 1 ? QStringLiteral("the table ") : QStringLiteral("the tables "))
            + adds.join(QStringLiteral(", ")) + QStringLiteral(", which the update adds; until then the screens and reports that use ")
            + (adds.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" cannot be opened.");
    older += vbCrLf + vbCrLf;
    if (user == UserType::Administrator) {
        if (!g_olderReleaseTold) {
            g_olderReleaseTold = true;
            ShowMessage(older + QStringLiteral("To update it to this release, choose Server Installation on the main menu; ")
                       + QStringLiteral("\"Update Server Program\" is chosen for you.  Until then the other workstations ")
                       + QStringLiteral("are asked to try again later."),
                   vbOKOnly | vbInformation);
        }
        return DatabaseStatus::Usable;
    }
    if (user == UserType::Inactive) {
        // The start, before anyone has signed in.
        const int answer = ShowMessage(older + QStringLiteral("Only an administrator can update it, from this workstation: ")
                                      + QStringLiteral("sign in as an administrator and choose Server Installation on ")
                                      + QStringLiteral("the main menu.") + vbCrLf + vbCrLf
                                      + QStringLiteral("Respond 'OK' to sign in") + vbCrLf
                                      + QStringLiteral("Respond 'CANCEL' to exit the program"),
                                  vbOKCancel | vbExclamation);
        if (answer == vbOK)
            return DatabaseStatus::Usable;
        CloseAllDatabases();
        rtnCloseDatabase(session);
        return EndAfterLogoff(0);
    }
    const QString reason = older + QStringLiteral("An administrator updates it with the Server Installation of this ")
        + QStringLiteral("release.  Please try again later.  If you continue to experience problems, please contact ")
        + QStringLiteral("Information Services.") + vbCrLf + vbCrLf;
    if (ShowLogoffWarning(session, reason) == LogoffResult::ChoseOtherDatabase)
        return ChooseAnotherDatabase(session);
    return EndAfterLogoff(0);
}

DatabaseStatus RunTest(Session& session)
{
    WriteLog(QStringLiteral("Testing Database Status..."));
    try {
        if (ReadSharedSettingsRow(session) != RowRead::Read)
            return DatabaseStatus::Usable;

        const VersionAction action = CompareDatabaseVersion(gDatabaseVersion, ProgramVersion());
        if (action == VersionAction::NewInstallation || action == VersionAction::ExecutableUpdate) {
            const QString reason = QStringLiteral("A new version (V") + gDatabaseVersion + QStringLiteral(") ")
                + QStringLiteral(" of the ") + gAppTitle + QStringLiteral(" has been released.") + vbCrLf + vbCrLf
                + QStringLiteral("This program version is V") + gVersionText + QStringLiteral(".") + vbCrLf + vbCrLf;
            if (ShowLogoffWarning(session, reason) == LogoffResult::ChoseOtherDatabase)
                return ChooseAnotherDatabase(session);
            int exitCode = 0;
            try {
                UpdateApplication(action == VersionAction::NewInstallation);
            } catch (const ProgramTerminated& end) {
                exitCode = end.ExitCode();  // the updater was started; end the same way as a log-off
            }
            return EndAfterLogoff(exitCode);
        }
        if (action == VersionAction::Maintenance && SharedDatabaseIsOlderRelease())
            return OlderSharedDatabase(session);
        QString reason;
        if (action == VersionAction::Maintenance) {
            reason = QStringLiteral("Maintenance is currently being performed on the")
                + QStringLiteral(" Network Database.") + vbCrLf + vbCrLf
                + QStringLiteral("Please try again later.  If you continue to experience ")
                + QStringLiteral("problems, please contact Information Services.") + vbCrLf + vbCrLf;
        } else if (ValidateMDACVersion(&reason)) {
            return DatabaseStatus::Usable;
        }
        if (ShowLogoffWarning(session, reason) == LogoffResult::ChoseOtherDatabase)
            return ChooseAnotherDatabase(session);
        return EndAfterLogoff(0);
    } catch (const DataError& e) {
        switch (e.Number()) {
        case err::ItemNotFound:
        case err::InvalidUseOfNull:
        case err::RecordsetClosed:
            WriteLog(QStringLiteral("TestDatabaseStatus: ") + e.Description());
            return DatabaseStatus::Usable;
        case 3051:
        case 3000:
        case 3261:
        case 3260:  // the data layer's "locked by another user"
        case 75:
            return EndWithMessage(session, QStringLiteral("Database currently in use by someone else.  ")
                                  + QStringLiteral("Please try again later."));
        case 3024:
        case 3044:
        case err::ObjectNotSet:
            return EndWithMessage(session, QStringLiteral("Database not currently available.  ") + vbCrLf + QStringLiteral("Your ")
                                  + gExeName + QStringLiteral(" Registry settings may be incorrect.  Please verify ")
                                  + QStringLiteral("that the proper directory is specified for the Back End database."));
        default:
            UnexpectedError(QStringLiteral("TestDatabaseStatus"), e);
        }
    }
}

} // namespace

void DefaultEndProgram(int exitCode)
{
    if (QThread::currentThread()->loopLevel() == 0)
        throw ProgramTerminated(exitCode);
    QCoreApplication::exit(exitCode);
}

VersionParts SplitVersion(const QString& text)
{
    VersionParts parts;
    const QStringList pieces = text.split(u'.');
    parts.major = LeadingNumber(pieces.value(0));
    parts.minor = LeadingNumber(pieces.value(1));
    parts.revision = LeadingNumber(pieces.value(2));
    return parts;
}

VersionParts ProgramVersion()
{
    return VersionParts{INTAKE_VERSION_MAJOR, INTAKE_VERSION_MINOR, INTAKE_VERSION_PATCH};
}

VersionAction CompareDatabaseVersion(const QString& databaseVersion, const VersionParts& program)
{
    const VersionParts shared = SplitVersion(databaseVersion);
    if (shared.major < program.major || (shared.major == program.major && shared.minor < program.minor))
        return VersionAction::Maintenance;
    if (shared.major > program.major || shared.minor > program.minor)
        return VersionAction::NewInstallation;
    if (shared.revision > program.revision)
        return VersionAction::ExecutableUpdate;
    return VersionAction::None;
}

bool SharedDatabaseIsOlderRelease()
{
    // "0.0" is no release: an update marks the database with it while it runs.
    const VersionParts shared = SplitVersion(gDatabaseVersion);
    return (shared.major > 0 || shared.minor > 0)
        && CompareDatabaseVersion(gDatabaseVersion, ProgramVersion()) == VersionAction::Maintenance;
}

DatabaseStatus TestDatabaseStatus(Session& session)
{
    if (g_testRunning)
        return DatabaseStatus::Usable;
    g_testRunning = true;
    struct Reset {
        ~Reset() { g_testRunning = false; }
    } reset;
    return RunTest(session);
}

void InstallDatabaseStatusTest(Session& session)
{
    gTestDatabaseStatus = [&session] { return TestDatabaseStatus(session); };
}

bool ValidateMDACVersion(QString* reportedText)
{
    try {
        const QString installed = Connection::DataLayerVersion();
        if (installed.isEmpty()) {
            WriteLog(QStringLiteral("User not logged on as administrator: Unable to verify MDAC Version"));
            return true;
        }
        const QString required = gIniSettings.MDACVersion;
        if (gIniSettings.IsServerProduct && installed.left(required.size()) != required) {
            const QString text = QStringLiteral("An incorrect version of Microsoft MDAC is installed on this machine.") + vbCrLf
                + vbCrLf + QStringLiteral("MDAC Version '") + required
                + QStringLiteral("' is required for this application ") + QStringLiteral("but MDAC Version '") + installed
                + QStringLiteral("' is installed.") + vbCrLf + vbCrLf
                + QStringLiteral("Please contact Technical Support to have the correct version of ")
                + QStringLiteral("MDAC installed, or install a version of this application that is ")
                + QStringLiteral("compatible with the installed version of MDAC.");
            ShowMessage(text, vbOKOnly | vbCritical);
            WriteLog(text);
            if (reportedText)
                *reportedText = text;
            return false;
        }
        return true;
    } catch (const DataError& e) {
        UnexpectedError(QStringLiteral("ValidateMDACVersion"), e);
    }
}

void CreateUpdateFolder(QString& folder)
{
    if (!folder.isEmpty())
        return;
    folder = gProgramFolder + QStringLiteral("Updates/");
    // Without a program folder the name would point at the working directory.
    if (gProgramFolder.isEmpty())
        return;
    // The update script runs from this folder: nobody but the owner and the
    // group may put anything in it, also when an earlier version made it.
    if (!QFileInfo(folder).isDir()) {
        WriteLog(QStringLiteral("Creating Update Folder: ") + folder);
        MakePrivateFolder(folder);  // a failure is passed over
    }
    RestrictToOwnerAndGroup(folder);
}
