// SPDX-License-Identifier: MIT
#pragma once
// What the third hint's panel shows at one step of the walk: B's minutes as x, both walkers'
// metres and the gap between them, whether B has caught A up (the solution, the answer, the
// check and the crossing show from then on), and how far each walker's line on the graph
// reaches. A pure function of Elapsed; it draws nothing and keeps no state.

#include <cstdint>
#include <string>

#include "lesson/hint3graph.h"

namespace hint3 {

// Metres per step (a tenth of a minute): 60 and 70 m per minute.
constexpr std::int16_t kMetresPerStepA = 6;
constexpr std::int16_t kMetresPerStepB = 7;
constexpr std::int16_t kMeetingStep = walk::kHintLastStep;

// A walker's line on the graph, in form pixels; drawn once it has any length.
struct WalkerLine {
    Point from, to;
    bool drawn;
    friend bool operator==(const WalkerLine&, const WalkerLine&) = default;
};

struct LiveState {
    std::int16_t step;  // the step shown, Elapsed held to 0..290
    std::string x;      // B's minutes, e.g. "9.0"; "—" before B sets off
    std::int16_t metresA, metresB;
    std::string gap;   // "差 90 m", or once B is ahead "Ｂさんが 80 m 先"
    std::string line;  // "x＝9.0　Ａさん 720 m　Ｂさん 630 m　差 90 m"
    bool caughtUp;     // from the meeting step on
    WalkerLine graphA, graphB;
    friend bool operator==(const LiveState&, const LiveState&) = default;
};

// The panel at step elapsed. Every run draws steps 0 to 290 only; the values a run leaves
// behind when it ends (-2 after stepping back from 0, a step or more past its last after a
// nested run) show as the nearer end of the walk, so every int16 is safe here. The lesson-screen
// reset leaves Elapsed alone; the panel it leaves is the one at step 0.
LiveState liveState(std::int16_t elapsed);

}  // namespace hint3
