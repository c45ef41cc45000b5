// SPDX-License-Identifier: MIT
#pragma once
// The third hint's board for one walk, as data: the panel's box and its pieces, bottom first,
// each a text or a line with its place in form pixels, its look and when it shows. The board
// lies over the walk area round a band left for the road, on which the walkers' figures go on
// walking above it: the question, the unknown and the live line above the band; below it the
// table, the equation and the check on the left, the solution, 解の吟味 and the answer in the
// middle, the distance-time graph on the right.
//
// Every walk gives the same pieces in the same order with the same boxes (a piece a walk does
// not use shows Never), so that whoever shows the board makes a control for each piece once and
// only rewrites captions, ends and visibility when the numbers change. The live line's text and
// the walkers' lines' ends come from liveState().

#include <cstdint>
#include <string>
#include <vector>

#include "lesson/hint3graph.h"
#include "lesson/walkmodel.h"

namespace hint3 {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

enum class Align { Left, Centre, Right };

// The working, the answer, the check and the crossing show only once the walk has shown what
// the equation says (B has caught A up, A has reached the lake, or the gap has been seen not to
// close); the rest always; a piece this walk has no use for never.
enum class Shown { Always, FromReveal, Never };

// What a piece is, in the order the board draws them, bottom first.
enum class Role {
    Rule,  // the table's rules
    Grid,  // the graph's grid
    Axis,
    Lake,    // the lake's distance across the graph
    Road,    // the road in the band, under the figures
    Key,     // a piece of each walker's line in the key
    Walker,  // the walkers' lines, each from its start and then resting at the lake
    Guide,   // the meeting's guides down and across
    Dot,     // the meeting
    Text,    // every text, in reading order
};

struct TextItem {
    std::string text;  // UTF-8
    float left, top, width, height;
    int fontPx;
    bool bold;
    Rgb colour;
    Align align;
};

struct LineItem {
    Point from, to;
    float penWidth;
    bool dashed;
    Rgb colour;
};

struct Piece {
    Role role;
    Shown shown;
    TextItem text;  // for Role::Text
    LineItem line;  // for the others
};

struct PanelBox {
    float left, top, width, height;
    Rgb back, border;
};

// Colours that pupils with any colour vision tell apart, each at least 4.5:1 on white: A a
// dark vermilion and solid, B blue and dashed.
constexpr Rgb kColourA{190, 70, 0};
constexpr Rgb kColourB{0, 114, 178};

// The band the board leaves for the road: the figures walk here at the plain layout's top.
constexpr float kBandTop = 172;
constexpr float kBandBottom = 242;

// The graph's column, right of the working: its labels are set at 14 px, the board's at 18.
constexpr float kGraphColumn = 694;

// Indexes of the pieces whose content follows the walk step by step.
struct LiveSlots {
    std::size_t live, walkerA, restA, walkerB, restB;
};

struct Board {
    PanelBox box;
    Graph graph;
    std::vector<Piece> pieces;  // bottom first
    LiveSlots moving;           // the pieces a step rewrites
    std::int16_t revealStep;    // the first step at which FromReveal pieces show
    std::int16_t lastStep;      // the walk's last step on the graph
};

Board board(const walk::Walk& w);

}  // namespace hint3
