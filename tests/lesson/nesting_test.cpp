// SPDX-License-Identifier: MIT
// Runs nested inside runs: an automatic run started in another's pause that ends first, runs
// nested a thousand deep, and clicks past the room the stack has, which are dropped.
#include <gtest/gtest.h>

#include <algorithm>

#include "probes.h"
#include "screen/toolkit.h"
#include "tests/named.h"
#include "tests/support/hooks.h"

namespace {

struct Locks {
    bool manualRun, hint1, hint2;
};

Locks locks(Lesson& lesson) {
    Form1& f = lesson.form();
    const auto usable = [&](const screen::Control& c) { return lesson.window().reachable(c); };
    return {usable(f.Command2), usable(f.Check1), usable(f.Check3)};
}

// The outer run pauses 400 ms after its first step; inside that pause the speed becomes 0 and
// 自  動 is clicked: the nested run plays through at once. Then, still inside the outer pause,
// the user clicks 手 動 and a hint box and presses ← twice: the manual-run button and the hint
// boxes stay locked until the outer run has ended.
TEST(NestedAutomaticRun, EndingFirstLeavesTheOuterRunLocked) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    lesson.setSpeed("400");
    bool landed = false;
    Locks afterNested{};
    Lesson::later(50, [&] {
        lesson.setSpeed("0");
        lesson.click(f.Command1);
        landed = true;
        afterNested = locks(lesson);
        EXPECT_EQ(f.Elapsed, 211) << "the nested run did not play through";
        // Arrow keys that would end a manual run, pressed before it could start.
        Lesson::later(0, [&] {
            lesson.key(keys::kLeft);
            lesson.key(keys::kLeft);
        });
        lesson.click(f.Command2);
        lesson.click(f.Check1);
    });
    lesson.click(f.Command1);

    ASSERT_TRUE(landed);
    EXPECT_FALSE(afterNested.manualRun) << "手 動 enabled while the outer run pauses";
    EXPECT_FALSE(afterNested.hint1);
    EXPECT_FALSE(afterNested.hint2);
    // The outer run ends after one more increment and no step, as after any nested run.
    EXPECT_EQ(f.Elapsed, 212);
    EXPECT_EQ(f.Check1.value(), 0);
    EXPECT_EQ(f.Check3.value(), 1);
    EXPECT_NEAR(f.Picture2.left(), 634, 0.01);
    EXPECT_NEAR(f.Picture3.left(), 634, 0.01);
    EXPECT_EQ(f.Text2.text(), " 1260m");
    EXPECT_EQ(f.Text3.text(), " 1260m");
    EXPECT_NEAR(f.Line7.x1(), 664, 0.01);
    // Once the last automatic run has ended, all three are usable again.
    const Locks after = locks(lesson);
    EXPECT_TRUE(after.manualRun && after.hint1 && after.hint2);
}

// Nests runs `levels` deep: each run's button is clicked again in its first pause or wait, and
// the innermost manual run is ended with ←. Returns the deepest nesting reached.
int nest(Lesson& lesson, screen::CommandButton& button, int levels, bool manual) {
    int depth = 0, deepest = 0;
    Hook<> hook(button.onClick, [&](const auto& run) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (depth < levels)
            Lesson::later(0, [&] { lesson.click(button); });
        else if (manual)
            Lesson::later(0, [&] { lesson.key(keys::kLeft); });
        run();
        --depth;
    });
    lesson.click(button);
    return deepest;
}

struct Nesting {
    const char* name;
    bool manual;
    int levels;
    // What the runs leave when every level has ended: each outer automatic run ends after one
    // more increment and no step, each outer manual run takes the inner run's last step again.
    int elapsed;
    int stepDelta;
    double leftA, leftB;
};

void PrintTo(const Nesting& n, std::ostream* os) {
    *os << n.name << " runs, " << n.levels << " deep";
}

class DeepNesting : public ::testing::TestWithParam<Nesting> {};

TEST_P(DeepNesting, EveryLevelEndsAndLeavesTheStateOfNestedRuns) {
    const Nesting& n = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    EXPECT_EQ(nest(lesson, n.manual ? f.Command2 : f.Command1, n.levels, n.manual), n.levels);

    EXPECT_EQ(f.Elapsed, n.elapsed);
    EXPECT_EQ(f.StepDelta, n.stepDelta);
    EXPECT_NEAR(f.Picture2.left(), n.leftA, 0.01);
    EXPECT_NEAR(f.Picture3.left(), n.leftB, 0.01);
    // Every run's handler has enabled the hint boxes again, and the automatic ones the
    // manual-run button; the step buttons are off.
    EXPECT_TRUE(f.Command2.enabled());
    EXPECT_TRUE(f.Check1.enabled());
    EXPECT_TRUE(f.Check3.enabled());
    EXPECT_FALSE(f.Command5.enabled());
    EXPECT_FALSE(f.Command6.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    ThousandDeep, DeepNesting,
    ::testing::Values(
        // The innermost run plays all 290 steps and ends at 291; 999 outer runs add one each.
        Nesting{"Automatic", false, 1000, 291 + 999, 0, 67 + 290 * 2.7, 67 + 260 * 3.15},
        // ← at step 0 ends the innermost at −2; each of the 999 outer runs steps −2 again.
        Nesting{"Manual", true, 1000, -2 * 1000, -2, 67, 67}),
    byName);

// With room on the stack for some runs beyond the margin, 600 clicks on a run button, each in
// the innermost run's pause or wait: once the room is too little for another run, a click that
// would start one is dropped, at once and without pumping. The window still answers, and once
// the room is back every run ends.
TEST(DeepNestingPastTheRoom, DropsTheClicksThatFindNoRoom) {
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual runs" : "automatic runs");
        Lesson lesson;
        Form1& f = lesson.form();
        lesson.start();
        lesson.setSpeed("1");
        screen::headless::setStackRoom(screen::kRunStackMargin + 64 * 1024);
        screen::CommandButton& button = manual ? f.Command2 : f.Command1;
        int clicks = 0, dropped = 0;
        bool answered = false;
        Hook<> hook(button.onClick, [&](const auto& run) {
            ++clicks;
            Lesson::later(0, [&] {
                if (clicks < 600)
                    return lesson.click(button);
                // From inside the innermost run: the time box answers, then the runs end.
                lesson.click(f.Check2);
                answered = f.Text4.visible();
                screen::headless::setStackRoom(SIZE_MAX);
                lesson.setSpeed("0");
                if (manual)
                    Lesson::later(0, [&] { lesson.key(keys::kLeft); });
            });
            const long pumps = screen::headless::pumps();
            run();
            if (screen::headless::pumps() == pumps)
                ++dropped;
        });
        lesson.click(button);
        EXPECT_EQ(clicks, 600);
        EXPECT_TRUE(answered);
        EXPECT_GE(clicks - dropped, 3) << "runs nest only a little in the room given";
        EXPECT_GE(dropped, 1) << "no click was dropped";
        EXPECT_TRUE(f.Command2.enabled() && f.Check1.enabled() && f.Check3.enabled());
        EXPECT_FALSE(f.Command5.enabled());
    }
}

}  // namespace
