// SPDX-License-Identifier: MIT
#include "lesson/hint3graph.h"

#include <algorithm>
#include <cmath>

namespace hint3 {

namespace {

// The smallest step of steps whose ticks over span, the origin's included, stay within most
// and at least apart pixels apart along an axis of length pixels.
int tickStep(double span, int most, double pixels, double apart, std::initializer_list<int> steps) {
    for (int step : steps)
        if (std::floor(span / step) + 1 <= most && step * pixels / span >= apart)
            return step;
    return *(steps.end() - 1);
}

}  // namespace

double walkMinutes(const walk::Walk& w) {
    return walk::scene(w.numbers).plainLastStep / double(walk::kStepsPerMinute);
}

double metresA(const walk::Walk& w, double minutes) {
    return std::clamp(w.numbers.speedA * minutes, 0.0, double(w.numbers.lake));
}

double metresB(const walk::Walk& w, double minutes) {
    return std::clamp(w.numbers.speedB * (minutes - w.numbers.delay), 0.0, double(w.numbers.lake));
}

Graph graphFor(const walk::Walk& w) {
    Graph g{};
    g.minutes = walkMinutes(w);
    const double furthest = std::max(metresA(w, g.minutes), metresB(w, g.minutes));
    // The minutes' labels are up to three digits wide, the metres' one line high.
    g.tickMinutes = tickStep(g.minutes, kMaxTicksMinutes, kPlotTopRight.x - kPlotOrigin.x, 26,
                             {1, 2, 3, 5, 10, 15, 20, 30, 60, 120});
    g.tickMetres = tickStep(furthest, kMaxTicksMetres - 1, kPlotOrigin.y - kPlotTopRight.y, 18,
                            {10, 20, 50, 100, 200, 250, 500, 1000, 2000});
    // The metres' axis ends at a tick at or above the furthest walker.
    g.metres = std::ceil(furthest / g.tickMetres) * g.tickMetres;
    if (g.metres < furthest + 1e-9)
        g.metres = std::max(g.metres, double(g.tickMetres));
    return g;
}

}  // namespace hint3
