// SPDX-License-Identifier: MIT
#pragma once
// Checks the run and option tests share: positions kept as single-precision values are compared
// with the places of exact arithmetic to within a hundredth of a pixel.

#include <gtest/gtest.h>

#include "screen/controls.h"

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
