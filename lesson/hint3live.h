// SPDX-License-Identifier: MIT
#pragma once
// What the third hint's board shows at one step of a walk: B's minutes in words, both walkers'
// metres and the gap between them, whether the working shows yet, and how far each walker's
// line on the graph reaches, resting at the lake once the walker is there. A pure function of
// the walk and Elapsed; it draws nothing and keeps no state.

#include <cstdint>
#include <string>

#include "lesson/hint3panel.h"

namespace hint3 {

// A walker's line on the graph, in form pixels; drawn once it has any length.
struct WalkerLine {
    Point from, to;
    bool drawn;
    friend bool operator==(const WalkerLine&, const WalkerLine&) = default;
};

struct LiveState {
    std::int16_t step;     // the step shown, Elapsed held to 0..the board's last step
    int tenthsA, tenthsB;  // each walker's distance, in tenths of a metre
    std::string line;  // "Ｂさんが出発してから 7.0 分：Ａさん 600 m、Ｂさん 490 m、差 110 m"
    bool revealed;  // from the board's reveal step on
    WalkerLine graphA, restA, graphB, restB;
    friend bool operator==(const LiveState&, const LiveState&) = default;
};

// The board at step elapsed. The values a run leaves behind when it ends (-2 after stepping
// back from 0, a step or more past its last after a nested run) show as the nearer end of the
// walk, so every int16 is safe here.
LiveState liveState(const walk::Walk& w, const Board& b, std::int16_t elapsed);

}  // namespace hint3
