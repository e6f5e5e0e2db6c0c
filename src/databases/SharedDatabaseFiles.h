#pragma once

#include <QString>

#include <functional>

// The files of the shared file database's update, written so that a cut at
// any moment (a power cut, the process ended) leaves the live name holding a
// whole database: every new file is written under a work name beside it and
// takes its name in one rename once it is complete. Files are for the owner
// and the group only, whatever the umask.

// The work file beside FILE that a new copy is written to: "DBTemp.mdb".
QString UpdateWorkFile(const QString& file);

// Removes the work file beside FILE and the journal SQLite kept beside it:
// what an update cut short while it wrote its copy leaves in the share.
// Only while no update runs.
void RemoveWorkFiles(const QString& file);

// How far a copy has come, in per cent of the whole (0 to 100).
using CopyProgress = std::function<void(int percent)>;

// Writes a compacted copy of the closed SQLite database SOURCE to the work
// file beside TARGET (SOURCE is not changed). Returns the work file; throws
// DataError, leaving no work file behind.
QString CompactToWorkFile(const QString& source, const QString& target, const QString& password,
                          const CopyProgress& progress = {});

// Copies SOURCE to the work file beside TARGET; returns the work file.
// Throws DataError, leaving no work file behind.
QString CopyToWorkFile(const QString& source, const QString& target, const CopyProgress& progress = {});

// Gives the complete WORK file the name TARGET in one rename (a file of that
// name is replaced; a symbolic link there is refused). A journal the old file
// left beside the name (a write cut short) is first rolled back on the old
// file and removed, so it never meets the new file. Throws DataError, also
// while another connection writes the old file.
void PutInPlace(const QString& work, const QString& target);

// The record of a running update beside the live database (its name +
// "-update"): the version before the update, the version it installs and
// the backup once it is complete. The running update holds the record
// locked; a record nobody holds is left by an update that was cut short.
struct UpdateRecord {
    QString oldVersion;
    QString newVersion;
    QString backup;  // full path, once the backup is complete
};

QString UpdateRecordPath(const QString& live);

// The record of the update that this run is making; the lock is let go when
// the object goes (as when the process ends), the file only by Remove.
class UpdateRecordHold {
public:
    UpdateRecordHold() = default;
    ~UpdateRecordHold();
    UpdateRecordHold(const UpdateRecordHold&) = delete;
    UpdateRecordHold& operator=(const UpdateRecordHold&) = delete;

    // Writes RECORD beside LIVE and holds it; throws DataError.
    void Begin(const QString& live, const UpdateRecord& record);
    void Write(const UpdateRecord& record);
    // The update is over (completed or undone): the record goes.
    void Remove();
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    QString m_path;
};

// Reads the record beside LIVE: false when there is none; RUNNING tells
// whether an update holds it now.
bool ReadUpdateRecord(const QString& live, UpdateRecord& record, bool& running);
// Removes a record that nobody holds.
void RemoveUpdateRecord(const QString& live);
