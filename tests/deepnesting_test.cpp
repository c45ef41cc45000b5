// SPDX-License-Identifier: MIT
// Runs nested deeper than the stack holds: under a hard 1 MiB stack limit, 600 clicks on a run
// button, each inside the run the one before started. No click may crash the program: once the
// stack left is too little for another run, a click that would start one is dropped. The
// window still answers and the quit button ends the program with status 0. The clicks go in a
// child process under the limit.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QRegularExpression>
#include <string>

#include "child.h"

namespace {

constexpr rlim_t kStack = 1024 * 1024;

class DeepNestingUnderALimit : public ::testing::TestWithParam<const char*> {};

TEST_P(DeepNestingUnderALimit, DropsTheClicksThatFindNoRoomAndKeepsAnswering) {
    ChildSetup setup;
    setup.limits = {{RLIMIT_STACK, kStack}};
    const ChildRun child =
        runChildWith(besideThisProgram("deep_clicks"), {GetParam(), "600"}, setup, 120000);
    ASSERT_TRUE(child.finished) << "the child did not end";
    const QString out = QString::fromStdString(child.out);
    ASSERT_TRUE(child.exited) << child.report();
    EXPECT_EQ(child.status, 0) << child.report();
    EXPECT_TRUE(out.contains("answers\n")) << out.toStdString();
    const int deepest = QRegularExpression("deepest (\\d+)").match(out).captured(1).toInt();
    EXPECT_GT(deepest, 50) << "runs nest only a little under 1 MiB";
    EXPECT_LT(deepest, 600) << "no click was dropped";
}

INSTANTIATE_TEST_SUITE_P(Runs, DeepNestingUnderALimit, ::testing::Values("auto", "manual"));

}  // namespace
