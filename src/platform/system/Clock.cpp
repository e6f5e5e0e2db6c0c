/*
 * Readings go through one replaceable function, the system's clock standing in while it is empty.
 * ScopedClock keeps the function it found and puts it back when destroyed, so nested ones must end
 * in reverse order.
 */
#include "platform/system/Clock.h"

#include <utility>

namespace platform {

namespace {

std::function<QDateTime()>& Source()
{
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime Now() { return Source() ? Source()() : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void SetClock(std::function<QDateTime()> source) { Source() = std::move(source); }

ScopedClock::ScopedClock(const QDateTime& moment) : m_previous(Source()) { Set(moment); }

ScopedClock::ScopedClock(std::function<QDateTime()> source) : m_previous(Source())
{
    SetClock(std::move(source));
}

ScopedClock::~ScopedClock() { SetClock(std::move(m_previous)); }

void ScopedClock::Set(const QDateTime& moment)
{
    // m_previous stays untouched, so repeated calls still restore the clock from before.
    SetClock([moment] { return moment; });
}

} // namespace platform
