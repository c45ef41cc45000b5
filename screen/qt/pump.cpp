// SPDX-License-Identifier: MIT
// The backend operations on Qt's event loop: the pump, ending the program and the clock.
#include <unistd.h>
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "screen/backend.h"

namespace screen::backend {

void pumpPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pumpOrWait(std::int32_t maxWaitMs) {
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

void endProgram() {
    // Not exit(): static destructors would run under a live application on main's stack.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

double monotonicMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace screen::backend
