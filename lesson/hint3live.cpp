// SPDX-License-Identifier: MIT
#include "lesson/hint3live.h"

#include <algorithm>

#include "lesson/readouts.h"

namespace hint3 {

namespace {

// Metres given in tenths, as the board writes them: " 600" gives "600", " 5.5" gives "5.5".
std::string metres(int tenths) {
    // The first character goes whatever it is, so the tenths must be 0 or more; gapText negates a
    // lead of B's before it calls this.
    return NumberText(Tenths{tenths}).substr(1) + " m";
}

std::string gapText(int tenthsAhead) {
    if (tenthsAhead < 0)
        return "Ｂさんが " + metres(-tenthsAhead) + " 先";
    return "差 " + metres(tenthsAhead);
}

// A walker's line from its start at `start` minutes, rising until it reaches the lake at
// `arrives` minutes, then resting there.
void walkerLines(const Graph& g, double start, double arrives, double minutes, double metres,
                 double lake, WalkerLine& rising, WalkerLine& resting) {
    // std::clamp needs start <= arrives. Stopping at arrives leaves the time after it to the
    // resting line.
    const double until = std::clamp(minutes, start, arrives);
    rising = {g.at(start, 0), g.at(until, std::min(metres, lake)), minutes > start};
    // Up to the arrival both ends are the same point and the line is not drawn.
    resting = {g.at(arrives, lake), g.at(std::max(minutes, arrives), lake), minutes > arrives};
}

}  // namespace

LiveState liveState(const walk::Walk& w, const Board& b, std::int16_t elapsed) {
    const walk::Numbers& n = w.numbers;
    LiveState s{};
    s.step = std::clamp(elapsed, std::int16_t{0}, b.lastStep);
    const int stepsB = std::max(s.step - 10 * n.delay, 0);
    // A step is a tenth of a minute, so steps times metres a minute are tenths of a metre, exact
    // in integers: step 100 at 60 gives 6000, or 600 m.
    s.tenthsA = std::min(s.step * n.speedA, 10 * n.lake);
    s.tenthsB = std::min(stepsB * n.speedB, 10 * n.lake);
    const std::string walkers = "Ａさん " + metres(s.tenthsA) + "、Ｂさん " + metres(s.tenthsB) +
                                "、" + gapText(s.tenthsA - s.tenthsB);
    // At step 10 * delay itself B counts as set off, with 0.0 minutes.
    if (s.step < 10 * n.delay) {
        s.line = "Ｂさんはまだ出発していない：" + walkers;
    } else {
        const std::string minutes = std::to_string(stepsB / 10) + "." + std::to_string(stepsB % 10);
        s.line = "Ｂさんが出発してから " + minutes + " 分：" + walkers;
    }
    // board() holds revealStep to lastStep, so the last step shows the working for every walk.
    s.revealed = s.step >= b.revealStep;
    const Graph& g = b.graph;
    const double minutes = s.step / 10.0;
    walkerLines(g, 0, w.lakeMinutesA.value(), minutes, s.tenthsA / 10.0, n.lake, s.graphA, s.restA);
    // B's line starts at its delay, since the graph's times count from A's start.
    walkerLines(g, n.delay, w.lakeMinutesB.value(), minutes, s.tenthsB / 10.0, n.lake, s.graphB,
                s.restB);
    return s;
}

}  // namespace hint3
