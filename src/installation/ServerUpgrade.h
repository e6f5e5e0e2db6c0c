#pragma once

#include <QDate>
#include <QString>

// The pieces of the shared database's upgrade that need no installation run.

// The first ten characters of a backup's name: the first two capitals "A" to
// "Z" of the program's base name (an "X" for each one missing) and the date
// as "YYYYMMDD": "CaseLog" on 5 March 2014 gives "CL20140305".
QString BackupBaseName(const QString& exeName, const QDate& date);

// The first backup name that no file of FOLDER takes (names compared without
// regard to case): BASE, then BASE with a suffix "A" to "Z", then with a
// number from 27 on, each with ".MDB". Backups are never deleted, so a busy
// day still finds a name.
QString FreeBackupName(const QString& folder, const QString& base);

// Moves the live database file LIVE to BACKUP (in the same folder) only while
// no workstation holds it open: no connection has a slot in its roster and
// none can take one during the move, and no SQLite lock is held on it. A
// rename alone would succeed under open connections on this system. Empty
// when moved, else why not.
QString MoveUnusedDatabase(const QString& live, const QString& backup);

// Writes a compacted copy of the closed SQLite database SOURCE to the new
// file TARGET; SOURCE is not changed. Throws DataError; a failure leaves no
// TARGET behind.
void CompactDatabase(const QString& source, const QString& target, const QString& password);
