#pragma once

#include "databases/SharedDatabaseFiles.h"

#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// A shared file database whose update was cut short (the process ended, as
// by a power cut), as the next start finds it, and the two ways out: finish
// the update or undo it. No windows here: start-up asks which.

struct InterruptedUpdate {
    enum class Kind {
        None,           // no update was cut short (or one is running now)
        DatabaseAside,  // the live name is missing or empty; the database is under its backup name
        VersionReset,   // the live database is whole but still says "0.0" or holds a record nobody runs
    };
    Kind kind = Kind::None;
    QString live;
    QString backup;     // the update's complete backup; empty when none is known
    bool liveMissing = false;
    UpdateRecord record;  // what the update recorded; empty values where it recorded nothing
};

// What the start finds beside the live database LIVE. Without the update's
// record, a live name that lost its database counts as an update cut short
// only beside a backup that update made: the newest backup by its name's
// date and suffix, holding a whole database marked "0.0", a few days old at
// most.
InterruptedUpdate FindInterruptedUpdate(const QString& live, const QString& password);

// When the backup BACKUP was made and how long ago, by the date in its name
// ("made 12/15/2026, 2 days ago"); empty for a name the update does not give.
QString DescribeBackup(const QString& backup);

// What finishing or undoing is doing now, in the update's own status
// lines, and how far the step has come in per cent (-1: not measured).
using UpdateSteps = std::function<void(const QString& step, int percent)>;

// Finishes the update: the database compacted from its backup where the live
// name lost it, given the shipped structure, and stamped with the version the
// update installs (the record's, or VERSION when none is recorded). Throws
// DataError, also when the database then fails the engine's check of the
// file or lacks rows of the backup (the backup is never changed).
void FinishInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version,
                             const UpdateSteps& steps = {});

// Undoes the update: the backup put back under the live name (when the update
// made one) and the version before the update stamped (the record's, or
// VERSION when none is recorded). Throws DataError, also when the database
// then fails the engine's check of the file or does not hold the backup's
// rows (the backup is never changed).
void UndoInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version,
                           const UpdateSteps& steps = {});

// Writes VERSION into the shared settings row of the connection's database.
void StampDatabaseVersion(platform::Connection& db, const QString& version);
