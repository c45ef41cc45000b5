// The event pump and the end of the program, on Qt's event loop.
#include <unistd.h>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "screen/toolkit.h"

namespace screen {

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DoEventsOrWait(std::int32_t maxWaitMs) {
    // processEvents with WaitForMoreEvents dispatches what is ready, or blocks until something
    // is. The timer bounds the block at the deadline; it dies with this frame, so a nested pump
    // arms its own and a late expiry never reaches an outer one.
    QTimer deadline;
    if (maxWaitMs >= 0) {
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);
        deadline.start(maxWaitMs);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void EndProgram() {
    // Not exit(): static destructors would run under a live application on main's stack.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

}  // namespace screen
