#include "installation/ServerUpgrade.h"

#include "installation/DatabaseHold.h"

#include "databases/ConnectStrings.h"
#include "databases/ConnectedWorkstations.h"
#include "databases/InterruptedUpdate.h"
#include "databases/ServerUpdateBackup.h"
#include "databases/ServerUpdateRecord.h"
#include "databases/SharedDatabaseFiles.h"
#include "databases/ShippedDataDefinitions.h"
#include "installation/ServerInstallation.h"
#include "platform/data/connection/Connection.h"
#include "platform/data/types/DataError.h"
#include "platform/data/recordset/Recordset.h"
#include "platform/data/sharing/UserRoster.h"
#include "platform/data/functions/VbFunctions.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBox.h"
#include "platform/system/SettingsStore.h"
#include "rules/SharedSettingsRow.h"
#include "services/CloseDatabases.h"
#include "services/ErrorReport.h"
#include "services/VersionInfo.h"
#include "state/DataAccessState.h"
#include "state/MessageState.h"
#include "state/ProgramIdentity.h"
#include "state/Session.h"
#include "platform/system/FolderPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>

#include <optional>


using platform::DataError;

namespace {

constexpr long kPermissionDenied = 70;
// How long the update's first look waits for a file another workstation holds.
constexpr int kGlanceMs = 300;
constexpr int kLettersInName = 2;
constexpr int kLetterSuffixes = 26;

// The VB form of a number after a text: a blank stands for a plus sign.
QString SignedNumber(long number)
{
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}

} // namespace

QString BackupBaseName(const QString& exeName, const QDate& date)
{
    QString name;
    for (const QChar c : exeName) {
        if (name.size() == kLettersInName)
            break;
        if (c >= u'A' && c <= u'Z')
            name += c;
    }
    while (name.size() < kLettersInName)
        name += u'X';
    return name + date.toString(QStringLiteral("yyyyMMdd"));
}

QString FreeBackupName(const QString& folder, const QString& base)
{
    QSet<QString> taken;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        taken.insert(name.toUpper());
    const QString extension = QStringLiteral(".MDB");
    auto candidate = [&](int suffix) {
        if (suffix == 0)
            return base;
        if (suffix <= kLetterSuffixes)
            return base + QChar(u'A' + suffix - 1);
        return base + QString::number(suffix);
    };
    int suffix = 0;
    while (taken.contains((candidate(suffix) + extension).toUpper()))
        ++suffix;
    return candidate(suffix) + extension;
}

bool ServerInstallation::IsServerDatabase() const { return gDatabaseType >= 3; }

QString ServerInstallation::LiveConnect() const
{
    return IsServerDatabase() ? m_session.gDataConnect : MakeConnectString(2, LiveDatabasePath, gDataDBPassword, {}, {});
}

void ServerInstallation::AddMissingDefinitions()
{
    Status(QStringLiteral("Updating Database Structure..."));
    platform::Connection db;
    db.Open(LiveConnect());
    // A server commits each change at once: what changes is copied first.
    std::optional<ServerUpdateBackup> backup;
    DefinitionChanges told;
    if (IsServerDatabase())
        told = backup.emplace(db).Told();
    const DefinitionsUpdate update = AddMissingShippedDefinitions(db, backup ? &told : nullptr);
    db.Close();
    if (!update.added.isEmpty())
        WriteLog(QStringLiteral("Shared database brought up to date: ") + update.added.join(QStringLiteral(", "))
                 + QStringLiteral(" added"));
    LogNotKept(update);
    NotKept = update.notKept;
}

void ServerInstallation::StampVersion(const QString& version)
{
    Status(QStringLiteral("Updating Database Version ID..."));
    platform::Connection db;
    db.Open(LiveConnect());
    StampDatabaseVersion(db, version);
    db.Close();
}

void ServerInstallation::RestoreDatabase()
{
    m_hold.reset();  // this run's own connections must get through
    if (!m_upgradeStarted)
        return;
    m_upgradeStarted = false;
    const bool putBack = PutBackupBack();
    m_liveReplaced = false;
    if (putBack) {
        // The backup stays as it was: the live name gets a whole copy of it.
        const QString backup = NetworkFolder + BackupName;
        try {
            PutInPlace(CopyToWorkFile(backup, LiveDatabasePath), LiveDatabasePath);
        } catch (const DataError& e) {
            // No room for a copy: the backup itself takes the live name.
            WriteLog(QStringLiteral("The backup could not be copied back: ") + e.Description());
            try {
                PutInPlace(backup, LiveDatabasePath);
            } catch (const DataError& moved) {
                WriteLog(QStringLiteral("The backup could not be put back: ") + moved.Description());
                return;  // the record stays: the next start offers to finish or undo
            }
        }
    }
    if (IsServerDatabase() && !PutBackServerChanges())
        return;  // the record stays: the next start offers to finish or undo
    try {
        StampVersion(m_oldVersion);
        m_record->Remove();
        m_serverRecord->Remove();
    } catch (const DataError& e) {
        WriteLog(QStringLiteral("The old version could not be written back: ") + e.Description());
    }
}

bool ServerInstallation::PutBackupBack() const
{
    // Once the compacted copy took the live name (and the structure may have
    // been brought up to date on it), or when the name was lost, only the
    // backup holds the database as it was.
    return !IsServerDatabase() && BackupRenamed && (m_liveReplaced || !QFileInfo(LiveDatabasePath).isFile());
}

bool ServerInstallation::PutBackServerChanges()
{
    try {
        platform::Connection db;
        db.Open(LiveConnect());
        UndoServerUpdateChanges(db);
        return true;
    } catch (const DataError& e) {
        WriteLog(QStringLiteral("The shared database could not be put back as it was: ") + e.Description());
        return false;
    }
}

void ServerInstallation::EndUpdateRecord()
{
    m_record->Remove();
    m_serverRecord->Remove();
}

QString ServerInstallation::OtherWorkstationsConnected() const
{
    platform::Connection db;
    db.Open(LiveConnect());
    const QStringList others = ServerWorkstations(db, true);
    db.Close();
    if (others.isEmpty())
        return {};
    return QStringLiteral("The database is open at ")
        + (others.size() == 1 ? QStringLiteral("another workstation") : QStringLiteral("%1 other workstations").arg(others.size()))
        + QStringLiteral(": ") + others.join(QStringLiteral(", "));
}

void ServerInstallation::Timer1_Timer()
{
    // A tick while the question or the users list is open starts nothing.
    if (m_inMove || m_databaseFree || m_moveCancelled)
        return;
    m_inMove = true;
    m_attempts = 0;
    for (;;) {
        // A file is copied aside once nobody holds it; a server's database
        // is changed in place once every other workstation has left it.
        m_lastErrorText = IsServerDatabase() ? OtherWorkstationsConnected()
                                             : SetAsideUnusedDatabase(LiveDatabasePath, NetworkFolder + BackupName, m_hold);
        if (m_lastErrorText.isEmpty()) {
            m_databaseFree = true;
            BackupRenamed = !IsServerDatabase();
            Timer1->stop();
            break;
        }
        m_lastError = kPermissionDenied;
        if (!AskWhileInUse(++m_attempts)) {
            m_moveCancelled = true;
            Timer1->stop();
            break;
        }
    }
    m_inMove = false;
}

bool ServerInstallation::AskWhileInUse(int attempt)
{
    const QString text = QStringLiteral("Error ") + SignedNumber(kPermissionDenied)
        + QStringLiteral(" during attempt to update database (") + QStringLiteral("%1").arg(attempt, 3, 10, QChar(u'0'))
        + u')' + vbCrLf + QStringLiteral("Database may be in use") + vbCrLf + vbCrLf
        + QStringLiteral("Respond 'YES' to see a list of users who are logged into the database") + vbCrLf
        + QStringLiteral("Respond 'NO' to retry the operation") + vbCrLf
        + QStringLiteral("Respond 'CANCEL' to cancel the update and exit the program");
    const int answer = ShowMessage(text, vbYesNoCancel, this);
    if (answer == vbYes && showUsers)
        showUsers(IsServerDatabase() ? LiveConnect() : LiveDatabasePath);
    return answer == vbYes || answer == vbNo;
}

void ServerInstallation::TellCancelled()
{
    MsgBox(QStringLiteral("Critical Error: ") + m_lastErrorText + QStringLiteral("  (") + SignedNumber(m_lastError) + u')'
               + vbCrLf + QStringLiteral("Server Update cancelled by user"),
           vbOKOnly | vbCritical, MessageTitle(this));
}

void ServerInstallation::ResetVersion()
{
    platform::Connection db;
    db.Open(LiveConnect());
    platform::Recordset rs;
    OpenSharedSettingsRow(rs, db, QStringLiteral("*"), platform::adOpenKeyset, platform::adLockOptimistic);
    if (!rs.Eof()) {
        m_oldVersion = rs.Value(QStringLiteral("Version")).toString();
        // The next start finds what an update cut short, and what it was;
        // a reset that does not get through leaves no record.
        if (IsServerDatabase())
            m_serverRecord->Begin(m_session.gDataConnect, {m_oldVersion, InstalledVersion(), {}});
        else
            m_record->Begin(LiveDatabasePath, {m_oldVersion, InstalledVersion(), {}});
        try {
            rs.SetValue(QStringLiteral("Version"), QStringLiteral("0.0"));
            rs.Update();
        } catch (const DataError&) {
            EndUpdateRecord();
            throw;
        }
    }
    rs.Close();
    db.Close();
    m_upgradeStarted = true;
}

bool ServerInstallation::ResetVersionWhileFree()
{
    for (int attempt = 1;; ++attempt) {
        try {
            // A file another workstation is reading or writing is met at
            // once, before anything changes, not after the lock's wait.
            const QScopedValueRollback glance(platform::Connection::BusyTimeoutMs,
                                              IsServerDatabase() ? platform::Connection::BusyTimeoutMs : kGlanceMs);
            if (RefuseMissingTables())
                return false;
            ResetVersion();
            return true;
        } catch (const DataError& e) {
            if (IsServerDatabase() || platform::CauseOf(e) != platform::FailureCause::Locked)
                throw;
            m_lastError = kPermissionDenied;
            m_lastErrorText = e.Description();
            if (!AskWhileInUse(attempt)) {
                TellCancelled();
                return false;
            }
        }
    }
}

void ServerInstallation::WaitUntilFree()
{
    BackupRenamed = false;
    m_databaseFree = false;
    m_moveCancelled = false;
    if (IsServerDatabase()) {
        // Nothing to move: the first look is at once, asking until free.
        Timer1_Timer();
        return;
    }
    Timer1->start(MoveIntervalMs);
    while (!m_databaseFree && !m_moveCancelled)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool ServerInstallation::RefuseMissingTables()
{
    QStringList missing;
    {
        platform::Connection db;
        db.Open(LiveConnect());
        missing = MissingUnrestorableTables(db);
        db.Close();
    }
    if (missing.isEmpty())
        return false;
    ShowMessage(QStringLiteral("The shared database lacks the ") + (missing.size() == 1 ? QStringLiteral("table ") : QStringLiteral("tables "))
               + missing.join(QStringLiteral(", ")) + QStringLiteral(", which this release cannot restore.") + vbCrLf
               + QStringLiteral("Restore ") + (missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"))
               + QStringLiteral(" from a backup of the database, or contact Information Services.") + vbCrLf
               + QStringLiteral("The Server Installation was not updated."),
           vbOKOnly | vbExclamation, this);
    Outcome = -1;
    return true;
}

bool ServerInstallation::UpdateNetworkDatabase()
{
    Status(QStringLiteral("Updating Network Database..."));
    NotKept.clear();
    BackupRenamed = false;
    m_liveReplaced = false;
    try {
        const QString source = ParseDBConnect(m_session.gDataConnect, QStringLiteral("Data Source"));
        const QString fileName = source.mid(qMax(source.lastIndexOf(u'/'), source.lastIndexOf(u'\\')) + 1);
        // The folder the operator gave; without one, the one this user last installed.
        if (NetworkFolder.size() < 2)
            NetworkFolder = FolderText;
        if (NetworkFolder.size() < 2)
            NetworkFolder = platform::SettingsStore::GetSetting(gExeName, QStringLiteral("Directories"), QStringLiteral("NDIR"));
        NetworkFolder = WithSeparator(NetworkFolder);
        LiveDatabasePath = IsServerDatabase() ? QString() : NetworkFolder + fileName;
        if (!IsServerDatabase()) {
            if (fileName.isEmpty() || !QFileInfo(LiveDatabasePath).isFile())
                throw DataError(53, QStringLiteral("File not found: '") + LiveDatabasePath + u'\'');
            // This workstation's own connection would hold the move.
            rtnCloseDatabase(m_session);
        }
        // What cannot be brought up to date stops the update before anything
        // changes; then every other workstation's status test reads "0.0" as
        // maintenance.
        if (!ResetVersionWhileFree())
            return false;
        Status(QStringLiteral("Informing all users to logoff application..."));
        if (!IsServerDatabase())
            BackupName = FreeBackupName(NetworkFolder, BackupBaseName(gExeName, platform::Today()));
        // Every other workstation, told by "0.0", leaves before anything
        // changes: a table rebuilt under a workstation still writing would
        // lose what it writes.
        WaitUntilFree();
        if (m_moveCancelled) {
            RestoreDatabase();
            TellCancelled();
            return false;
        }
        if (IsServerDatabase()) {
            // A server keeps its own files: its tables are copied in it as they change.
            AddMissingDefinitions();
            return true;
        }
        m_record->Write({m_oldVersion, InstalledVersion(), NetworkFolder + BackupName});

        // The live name keeps the whole database until the compacted copy
        // is complete and takes its place in one rename.
        Status(QStringLiteral("Compacting Database..."));
        const QString work = CompactToWorkFile(NetworkFolder + BackupName, LiveDatabasePath, gDataDBPassword);
        Status(QStringLiteral("Putting the compacted Database in place..."));
        PutInPlace(work, LiveDatabasePath);
        m_liveReplaced = true;
        m_hold.reset();
        AddMissingDefinitions();
        return true;
    } catch (const DataError& e) {
        RestoreDatabase();
        UnexpectedError(QStringLiteral("UpdateNetworkDatabase"), e);
    }
}
