/*
 * Starts a detached thread that sleeps and, if the process still exists afterwards, has the other
 * threads print their stacks before it aborts. It sends SIGUSR2 to one thread at a time, and the
 * handler runs on the receiving thread, so backtrace there sees that thread's frames. A program
 * that ends in time takes the sleeper with it.
 */
#include "support/EndWatch.h"

#include <QDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void WriteOwnStack(int)
{
    char header[64];
    const int length = std::snprintf(header, sizeof header, "--- thread %ld\n", static_cast<long>(syscall(SYS_gettid)));
    if (length > 0)
        (void)!write(STDERR_FILENO, header, static_cast<size_t>(length));
    // Writes straight to the descriptor without malloc, which could deadlock if the interrupted
    // thread holds the heap's lock.
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
}

} // namespace

void WatchTheEnd(unsigned seconds)
{
    void* frames[4];
    backtrace(frames, 4);  // loaded now: never first inside a signal handler
    struct sigaction action = {};
    action.sa_handler = WriteOwnStack;
    sigaction(SIGUSR2, &action, nullptr);
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::fprintf(stderr, "The program has not ended %u s after its last test; every thread's stack:\n", seconds);
        const long self = syscall(SYS_gettid);
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const long thread = task.toLong();
            if (thread == self)
                continue;
            syscall(SYS_tgkill, getpid(), thread, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // one stack at a time
        }
        std::abort();
    }).detach();
}
