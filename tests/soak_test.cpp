// SPDX-License-Identifier: MIT
// A seeded stream of a few thousand user events on the real form, between runs and inside
// them, nested runs included, with every guarantee that holds in all states checked after
// each event (tests/support/soak.h). bench/soak_bench plays the long version with any seed.
#include <gtest/gtest.h>

#include "fixture.h"
#include "soak.h"
#include "tests/shared/soak_cases.h"

namespace {

class Soak : public ::testing::TestWithParam<soak::Case> {};

TEST_P(Soak, EveryEventKeepsTheGuaranteesAndEveryRunEnds) {
    Lesson lesson;
    soak::Driver driver(lesson.form(), lesson.window(),
                        {.seed = GetParam().seed, .events = GetParam().events, .maxDepth = 6});
    ASSERT_TRUE(driver.play()) << driver.failure();
    soak::expectReached(driver.figures(), GetParam(), 2);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Soak,
                         ::testing::Values(soak::Case{20240611, 3000}, soak::Case{7, 3000}),
                         soak::caseName);

}  // namespace
