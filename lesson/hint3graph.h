// SPDX-License-Identifier: MIT
#pragma once
// The distance-time graph of the third hint for one walk: time since walker A set off across,
// metres up, its span and ticks chosen from the walk, and the one mapping from (minutes, metres)
// to form pixels that the grid, the labels and the walkers' lines all use. It knows nothing of
// what draws the graph.

#include "lesson/walkmodel.h"

namespace hint3 {

struct Point {
    float x, y;
    friend bool operator==(Point, Point) = default;
};

// Where the plot lies on the form, whatever the walk: its origin and its top-right corner. For
// the textbook's walk (29 minutes, 2000 m) a step moves each walker's line by whole 64ths of a
// pixel (36/64 across, 18/64 and 21/64 up), where the desktop's rasterizer places line edges:
// a line that grows along itself then covers the same pixels as one drawn afresh, so only the
// strip round its ends needs drawing again.
constexpr Point kPlotOrigin{752, 380};
constexpr Point kPlotTopRight{752 + 290 * 36 / 64.0f, 380 - 2000 * 3 / 64.0f};

struct Graph {
    double minutes, metres;       // the span of each axis
    int tickMinutes, tickMetres;  // a tick and grid line every so many
    Point at(double min, double m) const {
        return {
            static_cast<float>(kPlotOrigin.x + min * (kPlotTopRight.x - kPlotOrigin.x) / minutes),
            static_cast<float>(kPlotOrigin.y - m * (kPlotOrigin.y - kPlotTopRight.y) / metres)};
    }
};

// Most ticks an axis takes, the origin's included: the board keeps a slot for each.
constexpr int kMaxTicksMinutes = 8;
constexpr int kMaxTicksMetres = 6;

// How long the walk is shown, in minutes since A set off: as long as the plain run plays it (the
// textbook's 29 minutes).
double walkMinutes(const walk::Walk& w);
// Where a walker is at a time: A from 0, B from its delay, each stopping at the lake.
double metresA(const walk::Walk& w, double minutes);
double metresB(const walk::Walk& w, double minutes);

Graph graphFor(const walk::Walk& w);

}  // namespace hint3
