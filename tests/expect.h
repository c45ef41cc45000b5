// SPDX-License-Identifier: MIT
#pragma once
// Checks the run and option tests share: positions kept as single-precision values are compared
// with the places of exact arithmetic to within a hundredth of a pixel.

#include <gtest/gtest.h>

#include "screen/controls.h"
#include "screen/form1.h"

constexpr float kNear = 0.01f;

struct LineAt {
    float x1, y1, x2, y2;
};

inline void expectLine(const screen::LineShape& line, LineAt at) {
    SCOPED_TRACE(line.name());
    EXPECT_NEAR(line.x1(), at.x1, kNear);
    EXPECT_NEAR(line.y1(), at.y1, kNear);
    EXPECT_NEAR(line.x2(), at.x2, kNear);
    EXPECT_NEAR(line.y2(), at.y2, kNear);
}

// The distance read-outs where the meeting step of the hint layout puts them: beside the
// figures, each showing 1,260 m.
inline void expectReadoutsAtMeeting(const Form1& f) {
    EXPECT_NEAR(f.Text2.left(), 554, kNear);
    EXPECT_NEAR(f.Text3.left(), 554, kNear);
    EXPECT_EQ(f.Text2.top(), 265);
    EXPECT_EQ(f.Text3.top(), 349);
    EXPECT_EQ(f.Text2.text(), " 1260m");
    EXPECT_EQ(f.Text3.text(), " 1260m");
}
