#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

// The program's one clock: every date and time the program stamps, shows or
// counts from ("today" for a new record, the log's times, the report presets)
// is read here, so a test can set the day and the time of day and get the
// same answers on every run. Times are local wall-clock times.
namespace platform {

QDateTime Now();
QDate Today();

// Replaces the clock: SOURCE is asked at every reading (an empty function
// gives the system's clock back). For tests; prefer ScopedClock.
void SetClock(std::function<QDateTime()> source);

// Sets the clock while it lives and gives back the one before when it goes.
class ScopedClock {
public:
    // The clock stands at MOMENT until Set moves it.
    explicit ScopedClock(const QDateTime& moment);
    // The clock reads SOURCE (one that moves between readings).
    explicit ScopedClock(std::function<QDateTime()> source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    void Set(const QDateTime& moment);

private:
    std::function<QDateTime()> m_previous;
};

} // namespace platform
