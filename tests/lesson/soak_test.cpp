// SPDX-License-Identifier: MIT
// A seeded stream of thousands of user events on the form, between runs and inside them,
// nested runs included, with every guarantee that holds in all states checked after each event
// (support/soak.h).
#include <gtest/gtest.h>

#include "soak.h"
#include "tests/shared/soak_cases.h"

namespace {

class Soak : public ::testing::TestWithParam<soak::Case> {};

TEST_P(Soak, EveryEventKeepsTheGuaranteesAndEveryRunEnds) {
    Lesson lesson;
    soak::Driver driver(lesson,
                        {.seed = GetParam().seed, .events = GetParam().events, .maxDepth = 6});
    ASSERT_TRUE(driver.play()) << driver.failure();
    soak::expectReached(driver.figures(), GetParam(), 3);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Soak,
                         ::testing::Values(soak::Case{20240611, 20000}, soak::Case{7, 20000},
                                           soak::Case{1, 20000}),
                         soak::caseName);

}  // namespace
