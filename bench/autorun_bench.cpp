// SPDX-License-Identifier: MIT
// Measures the automatic run in one process on the offscreen platform and prints:
//  - the wall time of whole runs over the sum of the pauses they ask for, at speeds "01", "10"
//    and "20", for a plain and a hint-2 run (1.00 would be pauses of exactly their length and
//    steps that cost nothing);
//  - the cost of one step at speed "0" in a hint-2 run, with the repaint at once (steps 1 to 49)
//    and without it (the later steps), median and 95th percentile;
//  - the process's CPU time over the wall time during a hint-2 and a plain run at "20".
// Usage: autorun_bench [runs for the step costs, default 20]
#include <sys/resource.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fixture.h"
#include "platform.h"
#include "probes.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// The lesson screen, with whole runs played from the run button's handler.
struct Runs {
    Lesson lesson;
    Form1& form = lesson.form();

    Runs() { lesson.start(); }
    void hint2(bool on) { form.Check3.setValue(on ? 1 : 0); }
    // One whole run at the given speed; its wall time.
    double run(const char* speed) {
        form.Combo1.setText(speed);
        const auto t0 = Clock::now();
        form.Command1_Click();
        return secondsSince(t0);
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Runs lesson;
    Form1& f = lesson.form;

    std::printf("wall time over requested pauses (whole runs from the run button)\n");
    std::printf("  %-6s %-6s %6s %10s %10s %7s\n", "layout", "speed", "steps", "pauses/s", "wall/s",
                "ratio");
    for (const char* speed : {"01", "10", "20"}) {
        for (bool hint : {false, true}) {
            lesson.hint2(hint);
            const int steps = hint ? 210 : 290;
            const double wall = lesson.run(speed);
            const double pauses = steps * std::atoi(speed) / 1000.0;
            std::printf("  %-6s %-6s %6d %10.3f %10.3f %7.4f\n", hint ? "hint2" : "plain", speed,
                        steps, pauses, wall, wall / pauses);
        }
    }

    // Step costs: the time from one move of walker A to the next is one step's work. The step
    // that follows an interval decides whether it held the repaint.
    lesson.hint2(true);
    std::vector<double> withRepaint, without;
    {
        Clock::time_point last;
        int lastStep = -1;
        Tap tap(f.Picture2, [&] {
            const int n = f.Elapsed;
            if (f.Picture2.left() == 67.0f || n == lastStep)
                return;
            const auto now = Clock::now();
            if (lastStep >= 1 && n == lastStep + 1) {
                const double us = std::chrono::duration<double, std::micro>(now - last).count();
                (n < 50 ? withRepaint : without).push_back(us);
            }
            last = now;
            lastStep = n;
        });
        for (int i = 0; i < runs; ++i) {
            lastStep = -1;
            lesson.run("0");
        }
    }
    std::printf("one step at speed \"0\", hint 2, %d runs (microseconds)\n", runs);
    std::printf("  %-26s %6s %9s %9s\n", "", "count", "median", "p95");
    std::printf("  %-26s %6zu %9.1f %9.1f\n", "steps 2-49, repaint", withRepaint.size(),
                percentile(withRepaint, 0.5), percentile(withRepaint, 0.95));
    std::printf("  %-26s %6zu %9.1f %9.1f\n", "steps 50-210, no repaint", without.size(),
                percentile(without, 0.5), percentile(without, 0.95));

    for (bool hint : {true, false}) {
        lesson.hint2(hint);
        const double cpu0 = cpuSeconds();
        const double wall = lesson.run("20");
        const double cpu = cpuSeconds() - cpu0;
        std::printf("CPU over wall during a %s run at \"20\": %.3f s / %.3f s = %.2f%%\n",
                    hint ? "hint-2" : "plain", cpu, wall, 100 * cpu / wall);
    }
    return 0;
}
