// Times key presses given during the program's fixed pauses, through a real
// display's queue: 20 presses of a key within one second, each handled by a
// command that pauses 150 ms as the status message does (the pause holds the
// user's input back, so the presses wait their turn). It prints when the last
// press was handled against the end of the pause before it, and the longest
// wait of a press after the pause that held it back. Aim: all 20 handled,
// the last within 1 s of the last pause.
// Then Next Record (Ctrl+F7, a shortcut whose command pauses 150 ms) is held
// down 5 s, the display repeating it as a keyboard does (25 a second after
// its delay): it prints the moves made while held and those begun after the
// release. Aim: 0-1 moves after the release.
// Run by hand on an X display (Xvfb is enough): the presses are made by the
// display's test extension (libXtst), as a keyboard would make them:
//   Xvfb :93 & DISPLAY=:93 QT_QPA_PLATFORM=xcb build/bench/bench_keypresses
#include "platform/system/Pause.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kPresses = 20;
constexpr int kPauseMs = 150;   // the status message's pause
constexpr int kSpacingMs = 50;  // 20 presses within one second
constexpr int kHoldMs = 5000;   // Next Record held down

// The few calls of libX11 and libXtst the presses need, found at run time.
struct XTest {
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using Flush = int (*)(void*);
    using FakeKey = int (*)(void*, unsigned int, int, unsigned long);
    OpenDisplay open = nullptr;
    CloseDisplay close = nullptr;
    KeysymToKeycode keycode = nullptr;
    Flush flush = nullptr;
    FakeKey fakeKey = nullptr;

    bool Load()
    {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst)
            return false;
        open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        keycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
        fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
        return open && close && keycode && flush && fakeKey;
    }
};

// A window whose command, run by each press of "a", pauses as the program's
// commands do.
class PausingWindow : public QWidget {
public:
    std::vector<double> handledAt;   // ms since the first press was sent
    std::vector<double> pauseEndAt;  // ms, the end of each press's pause
    std::vector<double> movedAt;     // ms, the start of each move of the held key
    QElapsedTimer clock;

    PausingWindow()
    {
        auto* next = new QAction(QStringLiteral("&Next Record"), this);
        next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
        addAction(next);
        connect(next, &QAction::triggered, this, [this] {
            if (m_moving)
                return;  // no command inside another
            m_moving = true;
            movedAt.push_back(clock.nsecsElapsed() / 1e6);
            platform::Pause(kPauseMs);
            m_moving = false;
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_A)
            return QWidget::keyPressEvent(event);
        handledAt.push_back(clock.nsecsElapsed() / 1e6);
        platform::Pause(kPauseMs);
        pauseEndAt.push_back(clock.nsecsElapsed() / 1e6);
    }

private:
    bool m_moving = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QTextStream out(stdout);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        out << "needs an X display (DISPLAY), e.g. Xvfb :93\n";
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    XTest x;
    if (!x.Load()) {
        out << "libX11.so.6 or libXtst.so.6 cannot be loaded\n";
        return 1;
    }
    platform::SetPauseScale(1);
    PausingWindow window;
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    window.setFocus();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    std::atomic<bool> sent{false};
    window.clock.start();
    std::thread keyboard([&] {
        void* display = x.open(nullptr);
        if (!display)
            return;
        const unsigned int key = x.keycode(display, 0x61);  // XK_a
        for (int i = 0; i < kPresses; ++i) {
            x.fakeKey(display, key, 1, 0);
            x.fakeKey(display, key, 0, 0);
            x.flush(display);
            QThread::msleep(kSpacingMs);
        }
        x.close(display);
        sent = true;
    });
    // The event loop runs until every press is handled, or 10 s.
    QEventLoop presses;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if ((sent && int(window.pauseEndAt.size()) >= kPresses) || window.clock.elapsed() > 10000)
            presses.quit();
    });
    poll.start(5);
    presses.exec();
    poll.stop();
    keyboard.join();

    const int handled = int(window.handledAt.size());
    double longestWait = 0;  // a press's wait after the pause that held it back
    for (int i = 1; i < handled; ++i)
        longestWait = std::max(longestWait, window.handledAt[size_t(i)] - window.pauseEndAt[size_t(i - 1)]);
    out << kPresses << " presses sent in " << kPresses * kSpacingMs << " ms, " << handled << " handled";
    if (handled >= 2) {
        out << "; the last handled " << QString::number(window.handledAt.back() - window.pauseEndAt[size_t(handled - 2)], 'f', 1)
            << " ms after the pause before it ended, " << QString::number(window.handledAt.back(), 'f', 0)
            << " ms after the first press; the longest wait of a press after its pause "
            << QString::number(longestWait, 'f', 1) << " ms";
    }
    out << " (aim: all " << kPresses << " handled, the last within 1000 ms of the last pause)\n";
    out.flush();

    // Ctrl+F7 held down 5 s: the display repeats it.
    std::atomic<double> releasedAt{-1};
    window.clock.restart();
    std::thread holder([&] {
        void* display = x.open(nullptr);
        if (!display)
            return;
        const unsigned int control = x.keycode(display, 0xffe3);  // XK_Control_L
        const unsigned int f7 = x.keycode(display, 0xffc4);       // XK_F7
        x.fakeKey(display, control, 1, 0);
        x.fakeKey(display, f7, 1, 0);
        x.flush(display);
        QThread::msleep(kHoldMs);
        x.fakeKey(display, f7, 0, 0);
        x.fakeKey(display, control, 0, 0);
        x.flush(display);
        releasedAt = window.clock.nsecsElapsed() / 1e6;
        x.close(display);
    });
    // The event loop runs until 3 s after the release with no move (or 30 s).
    QEventLoop holding;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const double now = window.clock.nsecsElapsed() / 1e6;
        const double last = window.movedAt.empty() ? 0 : window.movedAt.back();
        if ((releasedAt >= 0 && now - std::max(last, releasedAt.load()) > 3000) || now > 30000)
            holding.quit();
    });
    watch.start(10);
    holding.exec();
    holder.join();
    int after = 0;
    for (const double moved : window.movedAt)
        after += moved > releasedAt ? 1 : 0;
    const double lastMove = window.movedAt.empty() ? 0 : window.movedAt.back();
    const double lastFromRelease = lastMove - releasedAt;
    out << "Ctrl+F7 held " << kHoldMs << " ms: " << window.movedAt.size() << " moves, " << after
        << " begun after the release, the last " << QString::number(std::abs(lastFromRelease), 'f', 0) << " ms "
        << (lastFromRelease > 0 ? "after" : "before") << " it (aim: 0-1 moves after the release)\n";
    return handled == kPresses && !window.movedAt.empty() && after <= 1 ? 0 : 1;
}
