#pragma once

#include <QString>

#include <functional>

namespace platform {

// A statement on a shared file database that finds the file locked by
// another workstation waits for the lock, at most Connection::BusyTimeoutMs,
// and then fails as busy. The user hears of it at once: once the wait has
// lasted kLockNoticeAfterMs, WAITING is called with the database and the
// time waited so far, and again about every tenth of a second while the wait
// lasts; it answers false when the user gives up (Cancel), and the statement
// then fails as busy at once. OVER is called when the wait ends, either way.
// Without a notice (no windows) the wait is silent.
struct LockWaitNotice {
    std::function<bool(const QString& database, int waitedMs)> waiting;
    std::function<void()> over;
};

inline constexpr int kLockNoticeAfterMs = 700;

// Installs the notice (the widget layer does); returns the one it replaces.
LockWaitNotice SetLockWaitNotice(LockWaitNotice notice);

// The waiting of one connection, for the engine's busy handler.
class LockWait {
public:
    explicit LockWait(QString database) : m_database(std::move(database)) {}
    ~LockWait() { End(); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // Called each time the lock is found taken (COUNT: 0 the first time of
    // a statement): true to try again after a short sleep, false to fail as busy.
    bool TryAgain(int count, int timeoutMs);
    // The statement is past its wait: the notice, when shown, goes.
    void End();

private:
    QString m_database;
    qint64 m_started = 0;
    bool m_told = false;
};

} // namespace platform
