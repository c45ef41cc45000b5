// SPDX-License-Identifier: MIT
// A seeded stream of a few thousand user events on the real form, between runs and inside
// them, nested runs included, with every guarantee that holds in all states checked after
// each event (tests/support/soak.h). bench/soak_bench plays the long version with any seed.
#include <gtest/gtest.h>

#include "fixture.h"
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
    soak::Driver driver(lesson.form(), lesson.window(),
                        {.seed = GetParam().seed, .events = GetParam().events, .maxDepth = 6});
    ASSERT_TRUE(driver.play()) << driver.failure();
    const auto& played = driver.figures();
    EXPECT_EQ(played.events, GetParam().events);
    // The stream must have reached the states it is meant to test, or it proves little.
    EXPECT_GE(played.autoRuns, 5);
    EXPECT_GE(played.manualRuns, 3);
    EXPECT_GE(played.deepest, 2);
    EXPECT_GE(played.nestedHints, 1);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Soak,
                         ::testing::Values(Stream{20240611, 3000}, Stream{7, 3000}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

}  // namespace
