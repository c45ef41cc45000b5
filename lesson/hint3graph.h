// SPDX-License-Identifier: MIT
#pragma once
// The distance-time graph of the third hint: time since walker A set off across, metres up, and
// the one mapping from (minutes, metres) to form pixels that the grid, the labels and the
// walkers' lines all use. It knows nothing of what draws the graph.

#include "lesson/walk.h"

namespace hint3 {

struct Point {
    float x, y;
    friend bool operator==(Point, Point) = default;
};

// The graph spans the plain walk's 29 minutes and a round 2000 m above B's 1820 m at its end.
constexpr double kGraphMinutes = walk::kPlainLastStep / 10.0;
constexpr double kGraphMetres = 2000;
constexpr Point kGraphOrigin{572, 372};  // 0 minutes, 0 m
constexpr double kPixelsPerMinute = 12;
constexpr double kPixelsPerMetre = 256.0 / kGraphMetres;

constexpr Point graphPoint(double minutes, double metres) {
    return {static_cast<float>(kGraphOrigin.x + minutes * kPixelsPerMinute),
            static_cast<float>(kGraphOrigin.y - metres * kPixelsPerMetre)};
}

}  // namespace hint3
