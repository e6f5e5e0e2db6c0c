#pragma once

#include <QString>

#include <memory>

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
