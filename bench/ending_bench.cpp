// SPDX-License-Identifier: MIT
// Measures how long the program takes to end: from the moment of the user's action (the quit
// button, the space bar, the close request, close()) to the moment the process has ended, seen
// by its parent, for every case of the ending tests (tests/support/endings.cpp). It starts the
// test helper `ending` (built with the tests, in ../tests beside this program's folder) as a
// child, reads the steady clock the child printed just before its action, and reads the same
// clock when the child's end is seen. Prints the median and the worst of each case, in
// milliseconds.
// Usage: ending_bench [rounds per case, default 10]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child.h"
#include "endings.h"

namespace {

// One run of the helper: milliseconds from its action to its end, or a negative value when it
// did not end with status 0 at once after acting.
double endingMs(const std::string& helper, const ending::Case& c) {
    const ChildRun run = runChild(helper, {c.state->name, ending::nameOf(c.way)},
                                  {"QT_QPA_PLATFORM=offscreen"}, 30000);
    const ending::Report report = ending::readReport(run.out);
    if (!run.ok() || report.actingNs < 0 || report.ranOn)
        return -1;
    return (run.endNs - report.actingNs) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string helper = besideThisProgram("../tests/ending");
    if (access(helper.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s is missing: build the tests first\n", helper.c_str());
        return 2;
    }
    std::printf("time from the action to the end of the process, %d rounds (ms)\n", rounds);
    std::printf("  %-14s %-14s %8s %8s\n", "state", "way", "median", "worst");
    bool ok = true;
    for (const ending::Case& c : ending::cases()) {
        std::vector<double> ms;
        for (int i = 0; i < rounds; ++i) {
            const double t = endingMs(helper, c);
            if (t < 0) {
                std::printf("  %-14s %-14s did not end with status 0 at once\n", c.state->name,
                            ending::nameOf(c.way));
                ok = false;
                break;
            }
            ms.push_back(t);
        }
        if (ms.empty())
            continue;
        std::sort(ms.begin(), ms.end());
        std::printf("  %-14s %-14s %8.2f %8.2f\n", c.state->name, ending::nameOf(c.way),
                    ms[ms.size() / 2], ms.back());
    }
    return ok ? 0 : 1;
}
