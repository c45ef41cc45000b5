// SPDX-License-Identifier: MIT
#include "lesson/hint3live.h"

#include <algorithm>

#include "lesson/readouts.h"

namespace hint3 {

namespace {

// A read-out's text without its unit of unitBytes bytes: " 720m" gives " 720".
std::string withoutUnit(const std::string& readout, std::size_t unitBytes) {
    return readout.substr(0, readout.size() - unitBytes);
}

std::string gapText(int metresAhead) {
    const auto apart = static_cast<std::int16_t>(metresAhead < 0 ? -metresAhead : metresAhead);
    if (metresAhead < 0)
        return "Ｂさんが" + NumberText(apart) + " m 先";
    return "差" + NumberText(apart) + " m";
}

WalkerLine walkerLine(double startMinutes, double minutes, double metres) {
    return {graphPoint(startMinutes, 0), graphPoint(std::max(minutes, startMinutes), metres),
            minutes > startMinutes};
}

}  // namespace

LiveState liveState(std::int16_t elapsed) {
    LiveState s;
    s.step = std::clamp(elapsed, std::int16_t{0}, walk::kPlainLastStep);
    const auto stepsB = static_cast<std::int16_t>(std::max(s.step - walk::kStartStepB, 0));
    s.metresA = static_cast<std::int16_t>(s.step * kMetresPerStepA);
    s.metresB = static_cast<std::int16_t>(stepsB * kMetresPerStepB);
    s.x = s.step < walk::kStartStepB ? "—" : withoutUnit(MinutesTextB(s.step), 3).substr(1);
    s.gap = gapText(s.metresA - s.metresB);
    // The read-outs' own texts for the metres, with a blank before the unit as in running text.
    s.line = "x＝" + s.x + "　Ａさん" + withoutUnit(DistanceTextA(s.step), 1) + " m　Ｂさん" +
             withoutUnit(DistanceTextB(s.step), 1) + " m　" + s.gap;
    s.caughtUp = s.step >= kMeetingStep;
    const double minutes = s.step / 10.0;
    s.graphA = walkerLine(0, minutes, s.metresA);
    s.graphB = walkerLine(walk::kStartStepB / 10.0, minutes, s.metresB);
    return s;
}

}  // namespace hint3
