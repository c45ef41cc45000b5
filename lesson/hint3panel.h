// SPDX-License-Identifier: MIT
#pragma once
// The fixed content of the third hint's panel, as a teacher writes it on the board: on the left
// the unknown, the table of speed, time and distance, the live line, the equation, its solution
// step by step, the answer and the check; on the right the distance-time graph. Each row of the
// tables is one item with its place in form pixels, colour and font. The items are plain data:
// whoever shows the panel turns each into a control. The live line's text and the walkers'
// lines' ends come from liveState().

#include <cstdint>
#include <span>

#include "lesson/hint3graph.h"

namespace hint3 {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

enum class Align { Left, Centre, Right };

// Items of the solution, the answer, the check and the crossing show only once B has caught A
// up; the rest always.
enum class Shown { Always, FromMeeting };

struct TextItem {
    const char* text;  // UTF-8
    float left, top, width, height;
    int fontPx;
    bool bold;
    Rgb colour;
    Align align;
    Shown shown;
};

struct LineItem {
    Point from, to;
    float penWidth;
    bool dashed;
    Rgb colour;
    Shown shown;
};

struct PanelBox {
    float left, top, width, height;
    Rgb back, border;
};

// Colours that pupils with any colour vision tell apart: A vermilion and solid, B blue and
// dashed, as A's bar is red and B's blue elsewhere in the lesson. Both stand at 4.5:1 or more
// against the panel's white, as its smallest text needs.
constexpr Rgb kColourA{192, 80, 0};
constexpr Rgb kColourB{0, 114, 178};

const PanelBox& panelBox();
std::span<const TextItem> panelTexts();
// The walkers' lines lie above the lines always shown (the grid, the axes, the table's rules)
// and below the meeting's guides and dot, which mark the crossing on top of them.
std::span<const LineItem> panelLines();

// The live line's place and look; its text is LiveState::line.
const TextItem& liveLineItem();
// The walkers' lines' look; their ends are LiveState::graphA and graphB.
const LineItem& walkerLineA();
const LineItem& walkerLineB();

}  // namespace hint3
