// SPDX-License-Identifier: MIT
// The long soak: a seeded stream of user input on the real form (the driver of
// tests/support/soak.h), 100,000 events by default, with every guarantee checked after each event.
// Prints the events played, the runs, the deepest nesting, the peak resident memory after
// set-up and at the end, and the wall time; on a broken guarantee, the seed, the event and the
// events before it, and status 1.
// Usage: soak_bench [events, default 100000] [seed, default the time] [deepest nesting, default 8]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fixture.h"
#include "platform.h"
#include "soak.h"

namespace {

// The process's peak resident set and resident set now, in kB, from /proc/self/status.
long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 100000;
    const auto seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))
                               : static_cast<std::uint32_t>(std::time(nullptr));
    const int depth = argc > 3 ? std::atoi(argv[3]) : 8;

    Lesson lesson;
    const long peakAtStart = statusKb("VmHWM"), rssAtStart = statusKb("VmRSS");
    std::printf("seed %u, %ld events, runs nested up to %d deep\n", seed, events, depth);
    std::printf("peak RSS after set-up: %ld kB (RSS %ld kB)\n", peakAtStart, rssAtStart);
    std::fflush(stdout);

    const auto t0 = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    soak::Driver driver(lesson.form(), lesson.window(),
                        {.seed = seed, .events = events, .maxDepth = depth});
    driver.progressEvery = std::max(1L, events / 10);
    driver.onProgress = [&](long n) {
        const auto& f = driver.figures();
        std::printf("  %7ld events  %6.1f s  runs %ld automatic, %ld manual  peak RSS %ld kB\n", n,
                    seconds(), f.autoRuns, f.manualRuns, statusKb("VmHWM"));
        std::fflush(stdout);
    };
    const bool ok = driver.play();
    const auto& f = driver.figures();
    std::printf("events played: %ld (and %ld to end the runs left over)\n", f.events, f.windDown);
    std::printf("runs played: %ld (%ld automatic, %ld manual)\n", f.autoRuns + f.manualRuns,
                f.autoRuns, f.manualRuns);
    std::printf("deepest nesting: %d runs\n", f.deepest);
    std::printf("hint handlers nested in the other's: %ld\n", f.nestedHints);
    std::printf("peak RSS at the end: %ld kB (RSS %ld kB)\n", statusKb("VmHWM"), statusKb("VmRSS"));
    std::printf("wall time: %.1f s\n", seconds());
    if (!ok) {
        std::printf("FAILED (replay: soak_bench %ld %u %d)\n%s", events, seed, depth,
                    driver.failure().c_str());
        return 1;
    }
    std::printf("every guarantee held after every event\n");
    return 0;
}
