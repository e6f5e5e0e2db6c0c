#pragma once

#include "databases/SharedDatabaseFiles.h"

#include <QString>
#include <QStringList>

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
    QString live;       // the file database, or the server's database name
    QString connect;    // a server database's connection; empty for a file database
    QString backup;     // the update's complete backup; empty when none is known
    bool liveMissing = false;
    UpdateRecord record;  // what the update recorded; empty values where it recorded nothing
    bool recorded = false;
    QString storedVersion;   // what the live database says now ("0.0" while it is refused)
    QStringList workTables;  // work tables of a rebuild the update left in a server database
    QStringList stillRunning;  // its statements the server still runs, with how long each has run

    // Only the update's record knows the version the database had before
    // it: without one nothing can be put back that the older-release check
    // would catch.
    bool CanUndo() const { return !record.oldVersion.isEmpty(); }
};

// What the start finds beside the live database LIVE. Without the update's
// record, a live name that lost its database counts as an update cut short
// only beside a backup that update made: the newest backup by its name's
// date and suffix, holding a whole database marked "0.0", a few days old at
// most.
InterruptedUpdate FindInterruptedUpdate(const QString& live, const QString& password);
// The same for a server database: its record row, left with nobody holding
// its lock, or a version "0.0" or work tables no running update accounts for.
InterruptedUpdate FindInterruptedServerUpdate(const QString& connect);

// The connection to the database whose users may answer for the update:
// the live database, or its backup where the live name lost it.
QString UsersConnect(const InterruptedUpdate& found, const QString& password);

// When the backup BACKUP was made and how long ago, by the date in its name
// ("made 12/15/2026, 2 days ago"); empty for a name the update does not give.
QString DescribeBackup(const QString& backup);

// Whether USERNAME and TYPED sign in an active administrator of the database
// of CONNECT, checked as the sign-in checks them: the name without regard to
// letter case and blanks around it, the password against its stored hash.
// Throws DataError when the users cannot be read.
bool IsAdministratorSignOn(const QString& connect, const QString& userName, const QString& typed);

// What finishing or undoing is doing now, in the update's own status
// lines, and how far the step has come in per cent (-1: not measured).
using UpdateSteps = std::function<void(const QString& step, int percent)>;

// Asked while a finish or undo waits for a statement of the update cut
// short that the server still runs: with true about every quarter second
// while the wait lasts (true back: stop waiting, as Cancel asks), and once
// with false when it is over.
using StopWaiting = std::function<bool(bool waiting)>;
// The longest such wait; a statement still running then stops the finish
// or undo as Cancel does (a setting tests shorten).
inline int StatementWaitLimitMs = 10 * 60 * 1000;

// Finishes the update: the database compacted from its backup where the live
// name lost it, the work tables of a server database dropped, given the
// shipped structure, and stamped with the version the
// update installs (the record's, or VERSION when none is recorded). Throws
// DataError, also when the database then fails the engine's check of the
// file or lacks rows of the backup (the backup is never changed). Finish and
// undo hold the update's record while they run: another workstation waits
// as for the update itself. STEPS is told what is being done. A statement
// of the update that the server still runs is waited for first, at most
// StatementWaitLimitMs or until STOP asks: stopped, it throws DataError
// saying so, with nothing changed (the next start asks again).
void FinishInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const QString& version,
                             const UpdateSteps& steps = {}, const StopWaiting& stop = {});

// Undoes the update: the backup put back under the live name (when the update
// made one), the work tables of a server database dropped, and the version
// the record holds from before the update stamped. Refused (DataError)
// without the record's version (CanUndo). Throws DataError, also when the
// database then fails the engine's check of the file or does not hold the
// backup's rows (the backup is never changed). STEPS and STOP as for the finish.
void UndoInterruptedUpdate(const InterruptedUpdate& found, const QString& password, const UpdateSteps& steps = {},
                           const StopWaiting& stop = {});

// Writes VERSION into the shared settings row of the connection's database.
void StampDatabaseVersion(platform::Connection& db, const QString& version);
