#include "platform/data/sharing/LockWait.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

// Short enough that the lock is taken soon after the other workstation lets
// it go, long enough to leave the processor to others.
constexpr int kStepMs = 25;

LockWaitNotice& Current()
{
    static LockWaitNotice notice;
    return notice;
}

} // namespace

LockWaitNotice SetLockWaitNotice(LockWaitNotice notice)
{
    LockWaitNotice before = std::move(Current());
    Current() = std::move(notice);
    return before;
}

bool LockWait::TryAgain(int count, int timeoutMs)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (count == 0 || m_started == 0)
        m_started = now;
    const qint64 waited = now - m_started;
    if (waited >= timeoutMs) {
        End();
        return false;
    }
    if (waited >= kLockNoticeAfterMs && Current().waiting) {
        m_told = true;
        if (!Current().waiting(m_database, int(waited))) {
            End();
            return false;
        }
    }
    QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(timeoutMs - waited, 1, kStepMs)));
    return true;
}

void LockWait::End()
{
    m_started = 0;
    if (!m_told)
        return;
    m_told = false;
    if (Current().over)
        Current().over();
}

} // namespace platform
