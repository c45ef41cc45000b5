// SPDX-License-Identifier: MIT
// The program ends at once, with status 0, whichever way the user ends it and from every state
// a pupil can bring it into: the title screen, the lesson screen, a handler's own pump, an
// automatic run's pause, a manual run's wait, and runs nested in runs. The table of states and
// ways is tests/support/endings.cpp, shared with bench/ending_bench; each case is a child
// process (helpers/ending.cpp) that reports the state it reached before it acts and prints
// "after ..." should anything run on past the action.
#include <gtest/gtest.h>

#include "child.h"
#include "endings.h"

namespace ending {

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.state->what << ", by " << nameOf(c.way);
}

}  // namespace ending

namespace {

class ProgramEnds : public ::testing::TestWithParam<ending::Case> {};

TEST_P(ProgramEnds, AtOnceWithStatusZero) {
    const ending::Case& c = GetParam();
    const ChildRun run = runChild(besideThisProgram("ending"), {c.state->name, nameOf(c.way)},
                                  {"QT_QPA_PLATFORM=offscreen"}, 30000);
    SCOPED_TRACE(run.report());
    ASSERT_TRUE(run.finished) << "the program did not end";
    const ending::Report report = ending::readReport(run.out);
    ASSERT_TRUE(report.reached) << "the state was never reached";
    EXPECT_EQ(report.runs, c.state->runs);
    EXPECT_EQ(report.pumping, c.state->pumping);
    EXPECT_EQ(report.elapsed, c.state->elapsed);
    EXPECT_GE(report.actingNs, 0) << "the action was never taken";
    EXPECT_FALSE(report.ranOn) << "code ran on after the action";
    EXPECT_TRUE(run.exited) << "the program did not end by exiting";
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStateEveryWay, ProgramEnds, ::testing::ValuesIn(ending::cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
