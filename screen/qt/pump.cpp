// SPDX-License-Identifier: MIT
// The backend operations on Qt's event loop: the pump, ending the program and the clock.
#include <unistd.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "screen/backend.h"

namespace screen::backend {

void pumpPending() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pumpOrWait(std::int32_t maxWaitMs) {
    // processEvents with WaitForMoreEvents dispatches what is ready, or blocks until something
    // is. A timer bounds the block at the deadline; it is this call's own and goes when the call
    // returns, so a nested pump arms its own and a late expiry never reaches an outer one. One
    // object takes them all (its timer events do nothing), so that no timer object is made and
    // destroyed on every step of a run.
    static QObject* const deadlines = new QObject;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const int timer = maxWaitMs >= 0 && dispatcher
                          ? dispatcher->registerTimer(maxWaitMs, Qt::PreciseTimer, deadlines)
                          : 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (timer > 0)
        dispatcher->unregisterTimer(timer);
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
