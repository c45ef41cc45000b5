// SPDX-License-Identifier: MIT
// A seeded stream of thousands of user events on the form, between runs and inside them,
// nested runs included, with every guarantee that holds in all states checked after each event
// (support/soak.h).
#include <gtest/gtest.h>

#include "soak.h"

namespace {

struct Stream {
    std::uint32_t seed;
    long events;
};

void PrintTo(const Stream& s, std::ostream* os) {
    *os << "seed " << s.seed << ", " << s.events << " events";
}

class Soak : public ::testing::TestWithParam<Stream> {};

TEST_P(Soak, EveryEventKeepsTheGuaranteesAndEveryRunEnds) {
    Lesson lesson;
    soak::Driver driver(lesson,
                        {.seed = GetParam().seed, .events = GetParam().events, .maxDepth = 6});
    ASSERT_TRUE(driver.play()) << driver.failure();
    const auto& played = driver.figures();
    EXPECT_EQ(played.events, GetParam().events);
    // The stream must have reached the states it is meant to test, or it proves little.
    EXPECT_GE(played.autoRuns, 5);
    EXPECT_GE(played.manualRuns, 3);
    EXPECT_GE(played.deepest, 3);
    EXPECT_GE(played.nestedHints, 1);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Soak,
                         ::testing::Values(Stream{20240611, 20000}, Stream{7, 20000},
                                           Stream{1, 20000}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
