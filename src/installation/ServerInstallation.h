#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Session;

class QTimer;
class DatabaseHold;
class UpdateRecordHold;
class ServerUpdateRecordHold;

// One server installation: puts the program, its setup media and the shared
// data database into a folder on a mounted share (a new installation), or
// brings such a folder up to this workstation's release (an update), which
// upgrades the shared database on the way. Holds what the steps share while
// the installation screen is loaded; the screen gives the folder, the media
// folder and the type, and shows the status lines. No windows here: the
// screen fills the hooks, and the tests drive it without one.
//
// A run ends with its Outcome: 0 completed, -1 failed (a message was shown),
// -2 or 6 (Yes) stopped at the operator's wish.
class ServerInstallation : public QObject {
    Q_OBJECT
public:
    explicit ServerInstallation(Session& session, QObject* parent = nullptr);
    ~ServerInstallation() override;

    // The help topic of the client installation instructions, opened by the
    // Help button of the completion message.
    static constexpr qint32 kHelpContextClientInstallation = 101;

    // What the screen lends the run; every hook may be left empty.
    std::function<void(const QString&)> status;  // a status-bar line (also logged)
    std::function<void()> focusFolder;           // the folder box takes the focus
    std::function<void()> disableSave;           // after the operator confirmed a run
    std::function<void(const QString&)> showUsers; // the connected-users list of this database file or server connection, modal
    std::function<void()> filesListed;           // lstFiles was listed again (a further disk)
    std::function<void(qsizetype)> copyingEntry; // the entry of lstFiles at this index is being copied

    // Given by the screen before a run.
    QString FolderText;  // the installation folder as typed
    bool IsUpdate = false;

    // Shared by the steps of a run (kept while the screen stays loaded).
    QString NetworkFolder;  // the folder installed or updated, ending in '/'
    QString SourceDrive;  // the media folder, ending in '/' once checked
    qint16 DiskCount = 0;
    QString ServerVersionText;
    QString ProgramVersionText;
    qint32 ServerRelease = 0;
    qint32 ProgramRelease = 0;
    QString LiveDatabasePath;
    QString BackupName;
    bool BackupRenamed = false;

    // The media as listed when the media folder was chosen, and again for
    // each further disk before its copy: every folder (work list of the
    // walk) and every entry to copy, as full paths.
    QStringList lstDirectories;
    QStringList lstFiles;
    QString FileCountText;

    // The outcome of the last run (see above).
    int Outcome = 0;

    // The drivers.
    void rtnNewInstallation();
    void rtnUpdateInstallation();
    // A release value (major x 1,000,000 + minor x 10,000 + revision) as
    // "major.minor.revision"; empty when the major part is beyond 32,767.
    static QString FormatReleaseValue(qint32 releaseValue);
    // Points this workstation at the database in the network folder and
    // copies the control database there: 0, or -1 when the database does not
    // open there (nothing is stored then).
    int UpdateControlDB();

    // The media (ServerMedia.cpp).
    void CreateFleList(const QString& mediaFolder);
    // Reads the number of disks from the media's layout file; false (after
    // a message) when it cannot be read or is 0.
    bool DetermineDiskCount();
    // Copies every disk into "Setup" and the program files into the network
    // folder; 0, 6 (left unfinished) or -1 (failures listed in CopyFailures,
    // already reported) in Outcome.
    void CopyDiskFiles();
    int ConfirmExitInstall();
    QStringList CopyFailures;
    // The program files of this workstation's program folder to copy.
    static QStringList ProgramFiles(const QString& programFolder, bool update);
    // The program files of the network folder that copy updates in place
    // (manifest.sha256 for the workstations' update, the program's version file).
    bool WriteReleaseFiles(const QStringList& copied);

    // The shared database (ServerUpgrade.cpp). Resets the version to "0.0",
    // copies the live file to its backup name while no workstation holds it,
    // writes the compacted copy under a work name and puts it in place in
    // one rename, and brings it to the shipped structure; the new version is
    // stamped by StampVersion once everything else succeeded. A record beside
    // the database (in a server database, a row of it) tells the next start
    // of an update that was cut short.
    // False when the operator cancelled (the old version is back and nothing
    // was moved), or with Outcome -1 when the database lacks a table the
    // upgrade cannot make up (nothing was changed; a message was shown). A
    // failure puts the database back as it was, then ends in the error report.
    bool UpdateNetworkDatabase();
    // The site's own views, triggers and indexes that the last upgrade
    // could not keep, each with the reason; the completion message names them.
    QStringList NotKept;
    // The version written into the live database's settings row.
    void StampVersion(const QString& version);
    // The update is complete: the record the next start would read goes.
    void EndUpdateRecord();
    // The version the database held before the upgrade reset it.
    const QString& OldVersion() const { return m_oldVersion; }
    // Puts the database back as it was before the upgrade: under its own
    // name (a server's database from the copies the update made), with its
    // old version. Never fails towards its caller.
    void RestoreDatabase();
    // One tick of the move's timer: one attempt, and the question on failure
    // (a server's database: whether other workstations are still connected).
    void Timer1_Timer();
    QTimer* Timer1 = nullptr;
    // The move's timer interval (1,500 ms; tests shorten it).
    int MoveIntervalMs = 1500;

private:
    void Status(const QString& text);
    void Refuse(const QString& text);
    bool FolderHasFiles(const QString& folder) const;
    bool ReadVersions(const QString& folder);
    void Complete(const QString& first, const QString& last);
    // The copy's parts: the status line and a clean failure list; every
    // disk of the media into "Setup" (false when the operator chose to leave
    // the installation unfinished); the program files, the program itself
    // last; the failures told (Outcome -1) or Outcome 0.
    void StartCopy();
    bool CopySetupDisks();
    void CopyProgramFiles();
    void ReportCopyFailures();
    void XCopyFiles(QStringList& copied);
    void CreateDirectoryStructure();
    bool IsServerDatabase() const;
    QString LiveConnect() const;
    // Waits until no other workstation holds the shared database (the file
    // then copied to its backup name), asking while one does; m_moveCancelled
    // when the operator cancelled.
    void WaitUntilFree();
    // Empty when no other workstation has a session on the server
    // database, else which do.
    QString OtherWorkstationsConnected() const;
    // What an older shared database lacks of today's look-up tables and
    // indexes, added from the shipped definitions before the version is stamped.
    void AddMissingDefinitions();
    // A shipped table that the upgrade cannot make up is missing: says so
    // (Outcome -1) before anything is changed.
    bool RefuseMissingTables();
    // The version reset to "0.0" once the file database is free (no other
    // workstation reading or writing it): while it is in use the operator
    // is asked, as at the move; false when the operator cancelled (told) or
    // the database was refused (Outcome -1), with nothing changed. The
    // update's record is written with the reset and goes when it fails.
    bool ResetVersionWhileFree();
    void ResetVersion();
    // The in-use question: true to try again (after the users list on Yes).
    bool AskWhileInUse(int attempt);
    void TellCancelled();
    // Whether undoing must put the backup under the live name.
    bool PutBackupBack() const;
    // The version this update installs, as the settings row holds it.
    QString InstalledVersion() const;

    QString m_oldVersion;
    // What this run copied to the share, relative to it (the manifest lists it).
    QStringList m_copied;
    // A server database's changes put back from the update's copies; false
    // (and logged) when they could not be.
    bool PutBackServerChanges();
    // Every workstation kept away from the live file from its backup until
    // the compacted copy is in place.
    std::unique_ptr<DatabaseHold> m_hold;
    Session& m_session;
    std::unique_ptr<UpdateRecordHold> m_record;
    // The same record, kept in a server database itself.
    std::unique_ptr<ServerUpdateRecordHold> m_serverRecord;
    bool m_upgradeStarted = false;
    bool m_liveReplaced = false;  // the compacted copy holds the live name
    bool m_moveCancelled = false;
    bool m_databaseFree = false;  // no other workstation holds the database (a file: copied aside)
    bool m_inMove = false;
    int m_attempts = 0;
    long m_lastError = 0;
    QString m_lastErrorText;
};
