/*
 * Runs a server installation from the typed folder to a final Outcome, either into a new folder or
 * over an existing one. Both drivers first check the folder, ask the operator and check the media,
 * and only then write to the share. The steps work through shared members: NetworkFolder says
 * where to write, CopyFailures collects what did not copy, and Outcome tells a driver whether to
 * go on. An update also upgrades the shared database between the setup media and the program
 * files, and puts it back when those files fail. Both end by pointing this workstation at the
 * database in the network folder.
 */
#include "installation/ServerInstallation.h"

#include "databases/ConnectStrings.h"
#include "databases/ControlDatabase.h"
#include "databases/DataDatabase.h"
#include "databases/ServerUpdateRecord.h"
#include "databases/SharedDatabaseFiles.h"
#include "installation/DatabaseHold.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Pause.h"
#include "platform/system/PrivateFiles.h"
#include "services/CloseDatabases.h"
#include "services/ErrorReport.h"
#include "services/VersionInfo.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "platform/system/FolderPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using platform::DataError;

namespace {

// The product version a version file gave, empty when it gave none.
QString ProductVersionOf(const QString& path)
{
    // The result comes back through the global gFileVersionInfo, so it is taken out before the
    // next file is read.
    ReadFileVersionInfo(path);
    const QString version = gFileVersionInfo[7];
    // An entry still starting with the label "ProductVersion" holds no version and gives an empty
    // text; "3.2.15" would be returned as it is.
    return version.startsWith(QLatin1String("ProductVersion")) ? QString() : version;
}

} // namespace

ServerInstallation::ServerInstallation(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_record(std::make_unique<UpdateRecordHold>()),
      m_serverRecord(std::make_unique<ServerUpdateRecordHold>())
{
    // The timer is only created and connected here, not started; as a child of this object it is
    // deleted with it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &ServerInstallation::Timer1_Timer);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
ServerInstallation::~ServerInstallation() = default;

void ServerInstallation::Status(const QString& text)
{
    // A hook that is set takes the line alone; the log entry and the pause below serve a run
    // without one.
    if (status) {
        status(text);
        return;
    }
    WriteLog(text);
    platform::Pause(150);
}

void ServerInstallation::Refuse(const QString& text)
{
    // The message comes before the focus hook, so the folder box takes the focus once the message
    // is closed. Callers need only return, as Outcome is set here.
    ShowMessage(text, vbOKOnly | vbExclamation, this);
    if (focusFolder)
        focusFolder();
    Outcome = -1;
}

// Counts only plain files directly in the folder. Subfolders and hidden files do not count, and a
// folder that does not exist gives false as well.
bool ServerInstallation::FolderHasFiles(const QString& folder) const
{
    // The folder is named as typed: no wildcard in it selects files.
    return !QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

bool ServerInstallation::ReadVersions(const QString& folder)
{
    const QString exe = ExecutableFileName(gExeName);
    // Folder and file name are joined without a separator, so the folder must already end in one,
    // as must gProgramFolder below.
    const QString server = ProductVersionOf(folder + exe);
    if (!server.isEmpty()) {
        // The members change only when a version was read, so after a failed read they may still
        // hold an earlier run's values. That is why the test below looks at the local texts too.
        ServerVersionText = server;
        ServerRelease = ParseVersionNumber(server);
    }
    const QString program = ProductVersionOf(gProgramFolder + exe);
    if (!program.isEmpty()) {
        ProgramVersionText = program;
        ProgramRelease = ParseVersionNumber(program);
    }
    // Only two versions read now can be compared.
    if (server.isEmpty() || program.isEmpty() || ServerRelease <= 0 || ProgramRelease <= 0) {
        ShowMessage(QStringLiteral("Unable to compare the version installed on the Server with the version of this workstation.")
                   + vbCrLf + QStringLiteral("The Server Installation was not updated."),
               vbOKOnly | vbExclamation, this);
        return false;
    }
    return true;
}

void ServerInstallation::Complete(const QString& first, const QString& last)
{
    Status(first);
    ShowMessage(first + vbCrLf + QStringLiteral("Please refer to HELP for Client Installation Instructions") + vbCrLf + last,
           vbOKOnly | vbInformation, this, kHelpContextClientInstallation);
    // Reached only once the operator has closed the message; a run counts as completed from here.
    Outcome = 0;
}

void ServerInstallation::rtnNewInstallation()
{
    // The object outlives a run, so the last result is cleared before the steps below test
    // Outcome.
    Outcome = 0;
    const QString folder = WithSeparator(FolderText.trimmed());
    if (FolderHasFiles(folder)) {
        Refuse(QStringLiteral("Server Directory contains data") + vbCrLf
               + QStringLiteral("If you have already done a server installation, select the Server UPDATE option.") + vbCrLf
               + QStringLiteral("If this is a new installation, either:") + vbCrLf
               + QStringLiteral("     1) remove all data and folders; ") + vbCrLf
               + QStringLiteral("     2) specify another network location; -or-") + vbCrLf
               + QStringLiteral("     3) contact Information Services to create a new directory"));
        return;
    }
    if (ShowMessage(QStringLiteral("You are about to create a new Server Installation for the ") + gAppTitle + vbCrLf
                   + QStringLiteral("Do you want to continue"),
               vbYesNo | vbQuestion, this) != vbYes) {
        Outcome = -2;
        return;
    }
    if (disableSave)
        disableSave();
    if (!DetermineDiskCount()) {
        Outcome = -1;
        return;
    }
    // Set only after the folder, the operator's answer and the media have passed; the copy and
    // UpdateControlDB work on this member, not on the typed text.
    NetworkFolder = folder;
    // FolderHasFiles does not see subfolders, so a folder holding nothing but "Setup" gets this
    // far and is caught here.
    if (QFileInfo::exists(folder + QStringLiteral("Setup"))) {
        Refuse(QStringLiteral("The Server Directory already holds a folder 'Setup'") + vbCrLf
               + QStringLiteral("Remove it or specify another network location"));
        return;
    }
    if (!platform::MakePrivateFolder(folder + QStringLiteral("Setup"))) {
        Refuse(QStringLiteral("Unable to create the folder '") + folder + QStringLiteral("Setup'"));
        return;
    }
    CopyDiskFiles();
    if (Outcome != 0)
        return;  // left unfinished, or the failures were reported
    Outcome = UpdateControlDB();
    if (Outcome != 0)
        return;
    Complete(QStringLiteral("Server Installation is complete!"), {});
}

void ServerInstallation::rtnUpdateInstallation()
{
    Outcome = 0;
    const QString folder = WithSeparator(FolderText.trimmed());
    if (!FolderHasFiles(folder)) {
        Refuse(QStringLiteral("Server Directory contains no data!") + vbCrLf
               + QStringLiteral("Please specify the correct Network Location") + vbCrLf + QStringLiteral("-or-") + vbCrLf
               + QStringLiteral("Select the New Server installation option.") + vbCrLf + vbCrLf);
        return;
    }
    if (!ReadVersions(folder)) {
        Outcome = -1;
        return;
    }
    // Equal releases ask before installing again, with No as the default button; an older program
    // stops the run; a newer one goes straight on to the confirmation.
    if (ProgramRelease == ServerRelease) {
        const QString text = QStringLiteral("Version ") + FormatReleaseValue(ServerRelease)
            + QStringLiteral(" has already been installed on the Server!") + vbCrLf
            + QStringLiteral("Do you wish to re-install the software anyway?");
        if (ShowMessage(text, vbYesNo | vbQuestion | vbDefaultButton2, this) != vbYes) {
            Outcome = -2;
            return;
        }
    } else if (ProgramRelease < ServerRelease) {
        ShowMessage(QStringLiteral("Version ") + FormatReleaseValue(ServerRelease) + QStringLiteral(" has been installed on the Server")
                   + vbCrLf + QStringLiteral("You are attempting to update the Server with version ") + ProgramVersionText
                   + vbCrLf
                   + QStringLiteral("You must update the application on your system before attempting a Server Installation!"),
               vbOKOnly | vbExclamation, this);
        Outcome = -2;
        return;
    }
    // For example, 3020015 becomes "3.2.15": 3020015 / 1000000 is 3, and the rest, 20015, gives 2
    // and 15 when divided by 10000.
    const QString newVersion = FormatReleaseValue(ProgramRelease);
    const QString text = QStringLiteral("You are about to update your Server Installation for the ") + gAppTitle
        + QStringLiteral(" to version ") + newVersion + vbCrLf + QStringLiteral("Do you want to continue");
    if (ShowMessage(text, vbYesNo | vbQuestion, this) != vbYes) {
        Outcome = -2;
        return;
    }
    if (disableSave)
        disableSave();
    // The folder checked above is the folder updated.
    NetworkFolder = folder;
    // The media are checked before the database is touched.
    if (!DetermineDiskCount()) {
        Outcome = -1;
        return;
    }
    // The setup media go first: an installation left unfinished at a disk
    // request, or media that did not copy, leave the shared database untouched.
    StartCopy();
    if (!CopySetupDisks())
        return;  // left unfinished at the operator's wish
    if (!CopyFailures.isEmpty()) {
        ReportCopyFailures();
        return;
    }
    // False has two meanings, told apart by Outcome: -1 when the database was refused, anything
    // else when the operator cancelled.
    if (!UpdateNetworkDatabase()) {
        if (Outcome == -1)
            return;  // refused before anything changed
        EndProgram(0);  // cancelled while the database was in use: it is as it was
    }
    CopyProgramFiles();
    // Turns the list of failures into Outcome, which decides whether the upgraded database stays.
    ReportCopyFailures();
    if (Outcome != 0) {
        // The program files failed: the database is put back as it was.
        RestoreDatabase();
        return;
    }
    try {
        // The version is stamped before the record is removed, so a run cut short between the two
        // still leaves the record for the next start.
        StampVersion(newVersion);
        m_upgradeStarted = false;
        EndUpdateRecord();
    } catch (const DataError& e) {
        RestoreDatabase();
        UnexpectedError(QStringLiteral("rtnUpdateInstallation"), e);
    }
    if (UpdateControlDB() != 0) {
        Outcome = -1;
        return;
    }
    QString last = QStringLiteral("Be sure to select 'Change Database Location...' from the 'Database' pull-down menu "
                                  "to make use of the Network database");
    // Objects that could not be kept do not fail the update; they are only named in the completion
    // message.
    if (!NotKept.isEmpty())
        last += vbCrLf + vbCrLf + QStringLiteral("The update could not keep these objects of the site's own:") + vbCrLf
            + NotKept.join(vbCrLf) + vbCrLf
            + QStringLiteral("The statements that make them are in the run log: make them again, or contact Information Services.");
    Complete(QStringLiteral("Server Installation Update is complete!"), last);
}

// Takes the parts of the current connect string, tries them at the new location, stores them and
// then copies the control database. It returns its result without touching Outcome, so each caller
// sets that itself.
int ServerInstallation::UpdateControlDB()
{
    const int provider = gProviderIndex;
    QString source;
    QString password;
    QString server;
    QString user;
    switch (provider) {
    case 1:
    case 2: {
        const QString current = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Data Source"));
        // Keeps only the file name, after the last slash of either kind: in "/srv/old/Intake.mdb"
        // the positions are 8 and -1, so the text from 9 on, "Intake.mdb", is joined to
        // NetworkFolder. Without a slash both are -1 and the whole text is used.
        source = NetworkFolder + current.mid(qMax(current.lastIndexOf(u'/'), current.lastIndexOf(u'\\')) + 1);
        password = gDataDBPassword;
        break;
    }
    // A server database stays where it is: its parts are passed on unchanged and NetworkFolder
    // plays no part in them.
    case 3:
    case 5:
        user = ParseDBConnect(m_session.gDataConnect, QStringLiteral("UID="));
        password = ParseDBConnect(m_session.gDataConnect, QStringLiteral("PWD="));
        server = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Server="));
        source = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Database="));
        break;
    // Here "Data Source=" names the server, not a file, and source stays empty.
    case 4:
        password = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Password="));
        user = ParseDBConnect(m_session.gDataConnect, QStringLiteral("User ID="));
        server = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Data Source="));
        break;
    default:
        break;
    }
    // The location is stored only once a data database opened there.
    bool opened = false;
    try {
        // A connection of its own, so the trial does not touch the session's. A database that
        // opens but lacks data tables is turned down like one that does not open.
        platform::Connection probe;
        probe.Open(MakeConnectString(provider, source, password, server, user));
        opened = MissingDataTables(probe).isEmpty();
        probe.Close();
    } catch (const DataError& e) {
        // Only logged here; opened stays false, so the operator gets the one message below.
        WriteLog(QStringLiteral("The database at the new location did not open: ") + e.Description());
    }
    // The order matters: BuildConnectString runs only when the trial succeeded, so a failed trial
    // stores nothing.
    if (!opened || BuildConnectString(m_session, provider, source, password, server, user) != 0) {
        MsgBox(QStringLiteral("Server Installation Process was not successful") + vbCrLf, vbOKOnly | vbExclamation,
               gAppTitle);
        return -1;
    }
    Status(QStringLiteral("Updating Control Database with Server Database location..."));
    // From now on this workstation's network folder (kept in its settings).
    gNetworkFolder = NetworkFolder;
    SaveINIValues(m_session);
    platform::Pause(500);
    Status(QStringLiteral("Copying updated Control Database to Server..."));
    // The settings row holds no server password (it is kept per user), so
    // the copy on the share carries none.
    const QString target = NetworkFolder + gExeName + u'.' + QFileInfo(gControlDBPath).suffix();
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to go
    // first.
    QFile::remove(target);
    // Both must succeed: a copy whose access could not be restricted counts as a failure too.
    if (!QFile::copy(gControlDBPath, target) || !platform::RestrictToOwnerAndGroup(target)) {
        ShowMessage(QStringLiteral("Unable to copy the Control Database to '") + target + u'\'', vbOKOnly | vbExclamation, this);
        return -1;
    }
    OpenControlDatabase(m_session);
    return 0;
}
