// SPDX-License-Identifier: MIT
#pragma once
// The platform that the helper programs of the tests and the benchmarks start on: offscreen,
// unless whoever started them chose one (a benchmark under Xvfb, a look through xshot). Called
// before the application is made.

#include <QtGlobal>

inline void useOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
