// SPDX-License-Identifier: MIT
// Input that arrives while an automatic run pauses: a new speed, the time box, a reset, a second
// run and the arrow keys; and a pause across the tick counter's wrap. (Quitting and closing the
// window in a pause are cases of the ending test.) Each input is queued from the step it must
// follow, so it lands in that step's pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probes.h"
#include "screen/toolkit.h"
#include "tests/expect.h"
#include "tests/named.h"

namespace {

using screen::headless::now;

class SpeedChange : public ::testing::TestWithParam<const char*> {};

// From the next step on the new text asks for no pause, so nothing is pumped before the end.
TEST_P(SpeedChange, NoPauseFromTheNextStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("5");
    int changedAt = -1, nextInputAt = -1;
    InPause p(lesson, 20, [&] {
        changedAt = f.Elapsed;
        lesson.setSpeed(GetParam());
        // Due well after this pause has ended: only a pump can run it.
        Lesson::later(30, [&] { nextInputAt = f.Elapsed; });
    });
    lesson.click(f.Command1);
    EXPECT_EQ(changedAt, 20);
    EXPECT_EQ(nextInputAt, -1) << "pumped at step " << nextInputAt;
    // Twenty pauses of 5 ms, and none after.
    EXPECT_EQ(now(), 20 * 5);
    screen::DoEventsOrWait(100);
    EXPECT_EQ(nextInputAt, 291);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpeedChange, ::testing::Values("0", "abc"));

TEST(SpeedChange, ALongerPauseFromTheNextStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    double at21 = -1, at22 = -1;
    StepProbe steps(lesson, [&](int n) {
        if (n == 20)
            Lesson::later(0, [&] { lesson.setSpeed("40"); });
        if (n == 21)
            at21 = now();
        if (n == 22) {
            at22 = now();
            lesson.setSpeed("0");
        }
    });
    lesson.click(f.Command1);
    ASSERT_GE(at21, 0);
    ASSERT_GE(at22, 0);
    // The pause after step 20 read its text before the change; the one after step 21 is the
    // first with the new text.
    EXPECT_EQ(at21, 20 * 1);
    EXPECT_EQ(at22 - at21, 40);
    EXPECT_EQ(f.Elapsed, 291);
}

TEST(TimeBoxInPause, ShowsAtOnceWritesFromTheNextStepAndStopsWhenHidden) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    const screen::Control* shown[] = {&f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5};
    std::string afterStep21A, afterStep21B;
    InPause on(lesson, 20, [&] {
        lesson.click(f.Check2);
        ASSERT_EQ(f.Check2.value(), 1);
        for (const screen::Control* c : shown) EXPECT_TRUE(c->visible()) << c->name();
        // Empty since the run's reset: nothing is written until the next step.
        EXPECT_EQ(f.Text4.text(), "");
        EXPECT_EQ(f.Text5.text(), "");
    });
    StepProbe steps(lesson, [&](int n) {
        if (n == 22) {
            afterStep21A = f.Text4.text();
            afterStep21B = f.Text5.text();
        }
    });
    InPause off(lesson, 100, [&] {
        lesson.click(f.Check2);
        for (const screen::Control* c : shown) EXPECT_FALSE(c->visible()) << c->name();
        lesson.setSpeed("0");
    });
    lesson.click(f.Command1);
    ASSERT_TRUE(on.landed && off.landed);
    EXPECT_EQ(afterStep21A, " 2.1分");
    EXPECT_EQ(afterStep21B, " 0.0分");
    // The last texts written are those of step 100.
    EXPECT_EQ(f.Text4.text(), " 10.0分");
    EXPECT_EQ(f.Text5.text(), " 7.0分");
}

// A reset in the pause after step 40: the run carries on from its Elapsed with the figures
// where the reset put them, so B, already walking, runs ahead of A.
struct ResetCase {
    const char* name;
    bool hint2;
    int lastStep;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

const ResetCase kResetCases[] = {{"plain", false, 290}, {"hint2", true, 210}};

// The lesson screen in the case's layout, with pauses of 1 ms.
void startInLayout(Lesson& lesson, const ResetCase& c) {
    lesson.start();
    if (c.hint2)
        lesson.click(lesson.form().Check3);
    lesson.setSpeed("1");
}

class ResetInPause : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetInPause, TheRunGoesOnFromTheStart) {
    const ResetCase& c = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    startInLayout(lesson, c);
    InPause p(lesson, 40, [&] {
        lesson.click(f.syoki);
        EXPECT_EQ(f.Picture2.left(), 67);
        EXPECT_EQ(f.Picture3.left(), 67);
        EXPECT_EQ(f.Picture2.top(), 181);  // in the hint layout too
        EXPECT_EQ(f.Picture3.top(), 181);
        EXPECT_EQ(f.Line4.y1(), 510);
        EXPECT_EQ(f.Text2.text(), "");
        EXPECT_FALSE(f.Check3.enabled());  // the run still holds the hint boxes
        lesson.setSpeed("0");
    });
    lesson.click(f.Command1);
    ASSERT_TRUE(p.landed);

    const int after = c.lastStep - 40;  // steps played after the reset
    const float leftA = 67 + after * 2.7f, leftB = 67 + after * 3.15f;
    EXPECT_EQ(f.Elapsed, c.lastStep + 1);
    EXPECT_NEAR(f.Picture2.left(), leftA, kNear);
    EXPECT_NEAR(f.Picture3.left(), leftB, kNear);
    EXPECT_GT(f.Picture3.left(), f.Picture2.left());
    EXPECT_EQ(f.Picture2.top(), 181);
    EXPECT_EQ(f.Picture3.top(), 181);
    if (c.hint2) {
        // Steps 41 to 49 set the start marker again; the read-outs follow the figures on the
        // road, with the distances of the run's own Elapsed.
        EXPECT_EQ(f.Line4.x1(), 99);
        EXPECT_EQ(f.Line4.y2(), 400);
        EXPECT_NEAR(f.Line3.x2(), leftA + 29, kNear);
        EXPECT_NEAR(f.Line5.x2(), leftB + 29, kNear);
        EXPECT_EQ(f.Line7.x1(), 664);
        EXPECT_EQ(f.Text2.text(), " 1260m");
        EXPECT_EQ(f.Text3.text(), " 1260m");
        EXPECT_NEAR(f.Text2.left(), leftA - 80, kNear);
        EXPECT_NEAR(f.Text3.left(), leftB - 80, kNear);
        EXPECT_EQ(f.Text2.top(), 200);
        EXPECT_EQ(f.Text3.top(), 200);
    } else {
        EXPECT_EQ(f.Line4.x1(), 624);
        EXPECT_EQ(f.Text2.text(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResetInPause, ::testing::ValuesIn(kResetCases), byName);

// A second click on the run button plays a whole run inside the pause; the first run then ends
// without another step.
class NestedRun : public ::testing::TestWithParam<ResetCase> {};

TEST_P(NestedRun, PlaysAWholeWalkAndTheOuterRunEnds) {
    const ResetCase& c = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    startInLayout(lesson, c);
    std::vector<int> steps;
    StepProbe probe(lesson, [&](int n) { steps.push_back(n); });
    size_t nestedFrom = 0, nestedTo = 0;
    int elapsedAfterNested = 0;
    InPause p(lesson, 40, [&] {
        lesson.setSpeed("0");
        nestedFrom = steps.size();
        lesson.click(f.Command1);
        nestedTo = steps.size();
        elapsedAfterNested = f.Elapsed;
        // The outer run still pauses: the nested run's handler leaves locked what it locked.
        EXPECT_FALSE(f.Check3.enabled());
        EXPECT_FALSE(f.Command2.enabled());
        if (c.hint2)
            f.Line7.setX1(0);  // off the meeting marker: the outer run's end sets it again
    });
    lesson.click(f.Command1);
    ASSERT_TRUE(p.landed);

    std::vector<int> walk;
    for (int n = 1; n <= c.lastStep; ++n) walk.push_back(n);
    EXPECT_EQ(std::vector<int>(steps.begin() + nestedFrom, steps.begin() + nestedTo), walk);
    EXPECT_EQ(steps.size(), nestedTo) << "the outer run stepped on";
    EXPECT_EQ(elapsedAfterNested, c.lastStep + 1);
    EXPECT_EQ(f.Elapsed, c.lastStep + 2);
    EXPECT_NEAR(f.Picture2.left(), c.hint2 ? 634 : 850, kNear);
    EXPECT_NEAR(f.Picture3.left(), c.hint2 ? 634 : 886, kNear);
    if (c.hint2) {
        EXPECT_EQ(f.Line7.x1(), 664);
        EXPECT_EQ(f.Line7.y2(), 400);
        EXPECT_EQ(f.Text3.text(), " 1260m");
    }
    EXPECT_TRUE(f.Check1.enabled());
    EXPECT_TRUE(f.Check3.enabled());
    EXPECT_TRUE(f.Command2.enabled());
}

INSTANTIATE_TEST_SUITE_P(Layouts, NestedRun, ::testing::ValuesIn(kResetCases), byName);

TEST(ArrowKeysInPause, SetStepDeltaAndNothingElse) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    int steps = 0;
    StepProbe probe(lesson, [&](int) { ++steps; });
    InPause right(lesson, 50, [&] {
        const float a = f.Picture2.left(), b = f.Picture3.left();
        lesson.key(keys::kRight);
        EXPECT_EQ(f.StepDelta, 2);
        EXPECT_EQ(f.Elapsed, 50);
        EXPECT_EQ(f.Picture2.left(), a);
        EXPECT_EQ(f.Picture3.left(), b);
        EXPECT_FALSE(f.Command5.enabled());
        EXPECT_FALSE(f.Command6.enabled());
    });
    InPause left(lesson, 60, [&] {
        lesson.key(keys::kLeft, keys::kShiftBit);
        EXPECT_EQ(f.StepDelta, -2);
        EXPECT_EQ(f.Elapsed, 60);
        lesson.setSpeed("0");
    });
    lesson.click(f.Command1);
    ASSERT_TRUE(right.landed && left.landed);
    EXPECT_EQ(steps, 290);
    EXPECT_EQ(f.Elapsed, 291);
    EXPECT_NEAR(f.Picture2.left(), 850, kNear);
    EXPECT_NEAR(f.Picture3.left(), 886, kNear);
    EXPECT_FALSE(f.Command5.enabled());
    EXPECT_FALSE(f.Command6.enabled());
}

// The counter is set 5 ms short of its wrap while step 10 is drawn, so the pause after step 10
// spans the wrap. Every pause, that one included, must last its 20 ms: none may end early at
// the wrap, and none may wait on past it.
TEST(PauseAcrossTheWrap, LastsItsMilliseconds) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("20");
    screen::headless::setClockLimit(60'000);  // a pause that never ends fails, not hangs
    std::vector<double> at(292, -1);
    std::uint32_t before = 0, after = 0;
    StepProbe probe(lesson, [&](int n) {
        at[static_cast<std::size_t>(n)] = now();
        if (n == 10) {
            screen::setTickCount(0xFFFFFFFFu - 5);
            before = screen::GetTickCount();
        }
        if (n == 11)
            after = screen::GetTickCount();
    });
    try {
        lesson.click(f.Command1);
    } catch (const std::exception& e) {
        FAIL() << "at step " << f.Elapsed << ": " << e.what();
    }
    EXPECT_GT(before, 0xFFFFFF00u);
    EXPECT_LT(after, 100u) << "the counter did not wrap in the pause after step 10";
    for (int n = 2; n <= 290; ++n) {
        SCOPED_TRACE("the pause after step " + std::to_string(n - 1));
        EXPECT_EQ(at[static_cast<std::size_t>(n)] - at[static_cast<std::size_t>(n - 1)], 20);
    }
    EXPECT_EQ(f.Elapsed, 291);
    EXPECT_EQ(now(), 290 * 20);
}

}  // namespace
