// SPDX-License-Identifier: MIT
// The automatic run's CPU under X11, beside autorun_bench's offscreen figure: the program's
// CPU time (all its threads) and the X server's over the wall time of whole runs at the speed
// "20", with hint 2 and the time box ticked and with neither. Two floors come first in each
// round: 290 pauses of 20 ms with nothing drawn, and the same with a bare Qt window's one child
// moved a pixel after each (the least a frame costs in Qt Widgets here); the plain run is given
// as a ratio to the second. The hint run is played twice in each round: with the read-outs
// painting their own texts, and with a screen reader switched on, which leaves every text to
// the edit lines (and adds Qt's own accessibility work). It starts as the program does, on a
// private Xvfb of 1024 x 768 unless DISPLAY is set, and drives the run from the run button's
// handler.
//
// The third hint's panel, which a run redraws in part at every step, is measured over the plain
// run, the ratio of the two in one round being its cost; the median of the rounds' ratios
// closes the figures, steadier than any one round on a machine that other work loads.
//
// Usage: autorun_x11_bench [rounds, default 3]
//                          [hint|editline|plain|hint3: that kind alone | board: plain and hint3]
// The instructions of one kind of run, steadier than CPU shares on a busy machine:
//   valgrind --tool=callgrind --callgrind-out-file=run.cg autorun_x11_bench 1 hint
//   callgrind_annotate --inclusive=yes run.cg | grep 'Command1_Click() \['
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "screen/form1.h"
#include "screen/qt/threads.h"
#include "screen/qt/window.h"
#include "screen/qt/ximages.h"
#include "screen/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Another process's CPU seconds, from its /proc stat (user and system ticks).
double cpuSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::atof(field.c_str());
    return ticks / sysconf(_SC_CLK_TCK);
}

// Starts Xvfb on a free display; its pid, or 0 when it did not come up.
pid_t startXvfb() {
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 3);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0)
        return 0;
    const std::string display = ":" + std::to_string(std::atoi(number));
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

struct Kind {
    const char* name;
    const char* label;
    bool options;
    bool reader;  // a screen reader on
    bool hint3;   // the third hint's panel over the walk
};

const Kind kKinds[] = {
    {"hint", "hint 2 and time box", true, false, false},
    {"editline", "  read-outs by edit line", true, true, false},
    {"plain", "plain", false, false, false},
    {"hint3", "hint 3's panel", false, false, true},
};

// Steps of the automatic run's pause at 20 ms, doing step() after each.
template <class Step>
void pauses(int count, Step step) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t start = screen::GetTickCount();
        std::uint32_t latest = start;
        while (static_cast<std::int64_t>(latest - start) < 20) {
            latest = screen::GetTickCount();
            const std::int64_t left = 20 - static_cast<std::int64_t>(latest - start);
            if (left > 0)
                screen::DoEventsOrWait(static_cast<std::int32_t>(left));
        }
        step();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string only = argc > 2 ? argv[2] : "";
    pid_t xvfb = 0;
    if (!std::getenv("DISPLAY") && (xvfb = startXvfb()) == 0) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // As the program starts (app/main.cpp).
    screen::makeThreadsCheap();
    screen::sendWindowImagesByCopy();
    int status = 0;
    {
        QApplication app(argc, argv);
        Form1 form;
        screen::Window window(form);
        window.start();
        const auto settle = [] {
            const auto until = Clock::now() + std::chrono::milliseconds(500);
            while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        };
        settle();
        form.syoki_Click();
        settle();
        std::printf("CPU over wall time of whole runs at \"20\" under X11 (%s)\n",
                    xvfb ? "private Xvfb 1024x768" : std::getenv("DISPLAY"));
        std::printf("  %-26s %9s %9s %9s\n", "run", "wall/s", "program", "X server");
        // Returns the program's CPU share over the wall time of run(), and prints it.
        const auto measure = [&](const char* label, const auto& run) {
            const double cpu0 = cpuSeconds(), x0 = xvfb ? cpuSecondsOf(xvfb) : 0;
            const auto t0 = Clock::now();
            run();
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            const double cpu = cpuSeconds() - cpu0, x = xvfb ? cpuSecondsOf(xvfb) - x0 : 0;
            std::printf("  %-26s %9.3f %8.2f%% %8.2f%%\n", label, wall, 100 * cpu / wall,
                        100 * x / wall);
            std::fflush(stdout);
            return cpu / wall;
        };
        // Qt's own least frame: a bare window of the lesson's size whose one child, the size of
        // a walker's figure, moves a pixel after every pause, as a figure does.
        QWidget bare;
        bare.setGeometry(window.geometry());
        QWidget figure(&bare);
        figure.setGeometry(20, 200, 41, 70);
        figure.setAutoFillBackground(true);
        figure.setPalette(QPalette(Qt::black, QColor(0, 128, 0)));
        const auto wanted = [&](const Kind& kind) {
            const std::string name = kind.name;
            return only.empty() || only == name ||
                   (only == "board" && (name == "plain" || name == "hint3"));
        };
        std::vector<double> boardRatios;
        for (int i = 0; i < runs; ++i) {
            double floor = 0, plain = 0, hint3 = 0;
            if (only.empty()) {
                measure("pauses alone", [] { pauses(290, [] {}); });
                bare.show();
                settle();
                floor = measure("bare window, child moved", [&] {
                    pauses(290, [&] { figure.move(figure.x() % 900 + 1, figure.y()); });
                });
                bare.hide();
                settle();
            }
            for (const Kind& kind : kKinds) {
                if (!wanted(kind))
                    continue;
                const bool options = kind.options;
                QAccessible::setActive(kind.reader);
                form.Check3.setValue(options ? 1 : 0);
                form.Check2.setValue(options ? 1 : 0);
                form.Check4.setValue(kind.hint3 ? 1 : 0);
                form.Combo1.setText("20");
                settle();
                const double share = measure(kind.label, [&] { form.Command1_Click(); });
                if (kind.hint3)
                    hint3 = share;
                else if (!kind.options)
                    plain = share;
            }
            if (plain > 0 && hint3 > 0) {
                std::printf("  hint 3's panel / plain: %.2f\n", hint3 / plain);
                boardRatios.push_back(hint3 / plain);
            }
            if (floor > 0)
                std::printf("  plain / bare window: %.2f\n", plain / floor);
        }
        if (!boardRatios.empty()) {
            std::vector<double> sorted = boardRatios;
            std::sort(sorted.begin(), sorted.end());
            const std::size_t n = sorted.size();
            const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
            std::printf("hint 3's panel / plain, median of %zu rounds: %.2f (", n, median);
            for (std::size_t k = 0; k < n; ++k)
                std::printf("%s%.2f", k ? ", " : "", boardRatios[k]);
            std::printf(")\n");
        }
    }
    if (xvfb) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, &status, 0);
    }
    return 0;
}
