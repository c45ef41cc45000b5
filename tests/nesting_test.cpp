// SPDX-License-Identifier: MIT
// Runs nested a thousand deep inside runs, through real clicks: each level a complete run in
// the pause or wait of the one outside it. The runs go in a child process (helpers/nesting.cpp)
// that starts the way the program does, on the default stack.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "child.h"
#include "named.h"

namespace {

struct Nesting {
    const char* name;
    const char* mode;
    int levels;
    // What the runs leave when every level has ended: each outer automatic run ends after one
    // more increment and no step, each outer manual run takes the inner run's last step again.
    int elapsed;
    int stepDelta;
    double leftA, leftB;
};

std::map<std::string, double> endState(const QString& out) {
    std::map<std::string, double> state;
    const auto line = QRegularExpression("^end (.*)$", QRegularExpression::MultilineOption)
                          .match(out)
                          .captured(1);
    for (const auto& m : QRegularExpression("(\\w+)=(-?[0-9.]+)").globalMatch(line))
        state[m.captured(1).toStdString()] = m.captured(2).toDouble();
    return state;
}

void PrintTo(const Nesting& n, std::ostream* os) {
    *os << n.name << " runs, " << n.levels << " deep";
}

class DeepNesting : public ::testing::TestWithParam<Nesting> {};

TEST_P(DeepNesting, EveryLevelEndsAndLeavesTheStateOfNestedRuns) {
    const Nesting& n = GetParam();
    const ChildRun run =
        runChild(besideThisProgram("nesting"), {n.mode, std::to_string(n.levels)}, {}, 120000);
    ASSERT_TRUE(run.finished) << "the nested runs did not end";
    const QString out = QString::fromStdString(run.out);
    const auto levels = QRegularExpression("level (\\d+)\\n$").match(out.section("stack", 0, 0));
    ASSERT_TRUE(run.exited) << "crashed after reaching level " << levels.captured(1).toStdString()
                            << "\n"
                            << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(out.contains(QString("level %1\n").arg(n.levels)));

    auto state = endState(out);
    EXPECT_EQ(state["Elapsed"], n.elapsed);
    EXPECT_EQ(state["StepDelta"], n.stepDelta);
    EXPECT_NEAR(state["A"], n.leftA, 0.01);
    EXPECT_NEAR(state["B"], n.leftB, 0.01);
    // Every run's handler has enabled the hint boxes again, and the automatic ones the
    // manual-run button; the step buttons are off.
    EXPECT_EQ(state["Command2"], 1);
    EXPECT_EQ(state["Check1"], 1);
    EXPECT_EQ(state["Check3"], 1);
    EXPECT_EQ(state["Command5"], 0);
    EXPECT_EQ(state["Command6"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    ThousandDeep, DeepNesting,
    ::testing::Values(
        // The innermost run plays all 290 steps and ends at 291; 999 outer runs add one each.
        Nesting{"Automatic", "auto", 1000, 291 + 999, 0, 67 + 290 * 2.7, 67 + 260 * 3.15},
        // ← at step 0 ends the innermost at −2; each of the 999 outer runs steps −2 again.
        Nesting{"Manual", "manual", 1000, -2 * 1000, -2, 67, 67}),
    byName);

}  // namespace
