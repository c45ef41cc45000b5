// SPDX-License-Identifier: MIT
// Measures the program's start-up under Xvfb against a bare Qt Widgets window of the same size
// with 32 child widgets (startup/bare_window.cpp): from the start of the process, as a new user
// starts it (a fresh home, the xcb platform), to its window being mapped and viewable, seen as
// the MapNotify on the root window; and the peak resident memory of each process once its window
// has shown. The two alternate in one run, each round both in turn, the order swapped every
// round; the first round only warms the caches. Prints each program's median, the median of the
// rounds' ratios and the ratio of the peak memories.
// Usage: startup_bench [rounds, default 20]
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child.h"

namespace {

// How long a window stays up after it has shown, so that its first paint is in its peak memory.
constexpr int kSettleMs = 300;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Start {
    double ms = -1;  // from the spawn to the map; negative when the window never showed
    double peakKb = 0;
    int width = 0, height = 0;
};

// A display of its own, watched for top-level windows being mapped.
class XDisplay {
public:
    bool open() {
        server_ = std::make_unique<Child>(
            "Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                             "-nolisten", "tcp"});
        std::string number;
        if (!server_->started() || !server_->readLine(number, 10000))
            return false;
        name_ = ":" + number;
        x_ = XOpenDisplay(name_.c_str());
        if (!x_)
            return false;
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        XSync(x_, True);
        return true;
    }
    ~XDisplay() {
        if (x_)
            XCloseDisplay(x_);
        if (server_) {
            server_->sendSignal(SIGTERM);
            server_->finish(5000);
        }
    }
    const std::string& name() const { return name_; }

    // Starts the program and waits for its window to be viewable.
    Start start(const std::string& program, const std::vector<std::string>& env) {
        XSync(x_, True);  // nothing left over from the program before
        Start s;
        const long long t0 = steadyNs();
        Child child(program, {}, env);
        if (!child.started())
            return s;
        if (waitForMap(s, 20000))
            s.ms = (steadyNs() - t0) / 1e6;
        usleep(kSettleMs * 1000);
        child.sendSignal(SIGTERM);
        const ChildRun run = child.finish(5000);
        s.peakKb = run.peakKb;
        return s;
    }

private:
    bool waitForMap(Start& s, int timeoutMs) {
        const long long deadline = steadyNs() + timeoutMs * 1'000'000LL;
        while (true) {
            while (XPending(x_)) {
                XEvent e;
                XNextEvent(x_, &e);
                if (e.type != MapNotify || e.xmap.override_redirect)
                    continue;
                XWindowAttributes a;
                if (XGetWindowAttributes(x_, e.xmap.window, &a) && a.map_state == IsViewable) {
                    s.width = a.width;
                    s.height = a.height;
                    return true;
                }
            }
            const long long left = (deadline - steadyNs()) / 1'000'000;
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(x_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left));
        }
    }

    std::unique_ptr<Child> server_;
    ::Display* x_ = nullptr;
    std::string name_;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string program = besideThisProgram("../app/catchup");
    const std::string bare = besideThisProgram("startup_bare");
    for (const auto& p : {program, bare})
        if (access(p.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "%s is missing: build the program and the benchmarks\n",
                         p.c_str());
            return 2;
        }
    XDisplay display;
    if (!display.open()) {
        std::fprintf(stderr, "could not start Xvfb (apt-get install xvfb)\n");
        return 2;
    }
    // A new user: an empty home and runtime directory, the platform of an X11 desktop.
    char home[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(home))
        return 2;
    const std::vector<std::string> env = {"DISPLAY=" + display.name(), std::string("HOME=") + home,
                                          std::string("XDG_RUNTIME_DIR=") + home,
                                          "QT_QPA_PLATFORM=xcb"};

    std::printf("start-up to a viewable window under Xvfb %s, %d rounds (ms; peak memory kB)\n",
                display.name().c_str(), rounds);
    std::printf("  %5s %10s %10s %7s %10s %10s\n", "round", "program", "bare", "ratio", "prog. kB",
                "bare kB");
    std::vector<double> ratios, programMs, bareMs, programKb, bareKb;
    bool ok = true;
    for (int round = 0; round <= rounds; ++round) {
        Start p, b;
        if (round % 2) {
            b = display.start(bare, env);
            p = display.start(program, env);
        } else {
            p = display.start(program, env);
            b = display.start(bare, env);
        }
        if (p.ms < 0 || b.ms < 0 || p.width != b.width || p.height != b.height) {
            std::printf("  %5d window not shown (%dx%d, %dx%d)\n", round, p.width, p.height,
                        b.width, b.height);
            ok = false;
            continue;
        }
        std::printf("  %5d %10.1f %10.1f %7.3f %10.0f %10.0f%s\n", round, p.ms, b.ms, p.ms / b.ms,
                    p.peakKb, b.peakKb, round == 0 ? "  (warm-up, not counted)" : "");
        if (round == 0)
            continue;
        ratios.push_back(p.ms / b.ms);
        programMs.push_back(p.ms);
        bareMs.push_back(b.ms);
        programKb.push_back(p.peakKb);
        bareKb.push_back(b.peakKb);
    }
    std::filesystem::remove_all(home);
    if (ratios.empty())
        return 1;
    std::printf("median start-up: program %.1f ms, bare window %.1f ms\n", median(programMs),
                median(bareMs));
    std::printf("median ratio of the rounds: %.3f\n", median(ratios));
    std::printf("median peak memory: program %.0f kB, bare window %.0f kB, ratio %.3f\n",
                median(programKb), median(bareKb), median(programKb) / median(bareKb));
    return ok ? 0 : 1;
}
