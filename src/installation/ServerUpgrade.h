#pragma once

#include <QDate>
#include <QString>

#include <memory>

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

// Keeps every workstation away from a shared database file: no connection
// has a slot in its roster and none can take one while it is held (an
// opening connection waits), and no SQLite lock is held on it. A rename or a
// copy alone would go ahead under open connections on this system.
class DatabaseHold {
public:
    DatabaseHold();
    ~DatabaseHold();
    // Empty when held, else why not.
    QString Acquire(const QString& live);

private:
    struct Locks;
    std::unique_ptr<Locks> m_locks;
};

// Copies the live database file LIVE to BACKUP (in the same folder) while
// HOLD keeps every workstation away from it; the live file stays whole under
// its name. Empty when copied, else why not (HOLD is let go then).
QString SetAsideUnusedDatabase(const QString& live, const QString& backup, std::unique_ptr<DatabaseHold>& hold);
