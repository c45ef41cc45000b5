// SPDX-License-Identifier: MIT
// How much CPU a manual run uses while it waits for a step: the run is started with the second
// hint ticked, waits a given time (5 s unless a number of seconds is given) with no input, and
// is then ended by a click on "←". It prints the process's CPU time (user and system) over the
// wall time of the wait, as a percentage; a wait that blocks in the event loop rather than
// spinning stays far below 0.5 %.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fixture.h"
#include "platform.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;

    Lesson lesson;
    Form1& form = lesson.form();
    lesson.start();
    lesson.click(form.Check3);

    // The first timer fires in the first wait, at step 0. The window's first paint of the
    // lesson screen is still pending then; it is done within a few milliseconds, so the wait
    // itself is measured from half a second on, and the whole wait is printed as well.
    using Clock = std::chrono::steady_clock;
    struct Mark {
        Clock::time_point wall;
        double cpu;
    };
    auto mark = [] { return Mark{Clock::now(), cpuSeconds()}; };
    Mark start{}, settled{}, end{};
    int waitingAt = -1;
    QTimer::singleShot(0, [&] {
        start = mark();
        QTimer::singleShot(500, Qt::PreciseTimer, [&] {
            settled = mark();
            QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, [&] {
                end = mark();
                waitingAt = form.Elapsed;
                lesson.click(form.Command5);
            });
        });
    });
    lesson.click(form.Command2);  // returns when the run has ended

    auto report = [](const char* what, Mark from, Mark to) {
        const double wall = std::chrono::duration<double>(to.wall - from.wall).count();
        const double cpu = to.cpu - from.cpu;
        std::printf("%-28s cpu %8.3f ms over wall %6.3f s: %.4f %%\n", what, cpu * 1000, wall,
                    wall > 0 ? 100 * cpu / wall : 0.0);
    };
    std::printf("manual run waiting at step %d (ended at step %d)\n", waitingAt, int(form.Elapsed));
    report("wait, from 0.5 s on:", settled, end);
    report("wait, with the first paint:", start, end);
    return waitingAt == 0 && form.Elapsed == -2 ? 0 : 1;
}
