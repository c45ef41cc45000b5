// SPDX-License-Identifier: MIT
#pragma once
// The soak tests' cases, one seeded stream each, and what a played stream must have reached:
// for the GoogleTest programs of either backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "soak_stream.h"

namespace soak {

struct Case {
    std::uint32_t seed;
    long events;
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << "seed " << c.seed << ", " << c.events << " events";
}

inline std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return "Seed" + std::to_string(info.param.seed);
}

// The whole stream was played, and it reached the states it is meant to test, or it proves
// little: both kinds of run, runs nested at least `deepest` deep, a hint handler in the other's.
inline void expectReached(const Stream::Figures& played, const Case& c, int deepest) {
    EXPECT_EQ(played.events, c.events);
    EXPECT_GE(played.autoRuns, 5);
    EXPECT_GE(played.manualRuns, 3);
    EXPECT_GE(played.deepest, deepest);
    EXPECT_GE(played.nestedHints, 1);
}

}  // namespace soak
