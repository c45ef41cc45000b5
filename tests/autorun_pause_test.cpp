// SPDX-License-Identifier: MIT
// Input that arrives while an automatic run pauses: a new speed, the time box, a reset, a second
// run and the arrow keys; and a pause across the tick counter's wrap. (Quitting and closing the
// window in a pause are cases of ending_test.) Each input is scheduled from the step it must
// follow, so it lands in that step's pause whatever the machine's load.
#include <gtest/gtest.h>

#include "expect.h"

#include <QElapsedTimer>
#include <QTest>
#include <string>

#include "named.h"
#include "probes.h"
#include "screen/toolkit.h"

namespace {

void waitFor(const bool& flag) {
    for (int i = 0; i < 400 && !flag; ++i) QTest::qWait(5);
}

class SpeedChange : public ::testing::TestWithParam<const char*> {};

// From the next step on the new text asks for no pause, so nothing is pumped before the end.
TEST_P(SpeedChange, NoPauseFromTheNextStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("5");
    int changedAt = -1, nextInputAt = -1;
    bool nextInput = false;
    Scheduled later;
    InPause p(f, 20, [&] {
        changedAt = f.Elapsed;
        lesson.setSpeed(GetParam());
        // Due well after this pause has ended: only the pump can run it.
        later.at(30, [&] {
            nextInputAt = f.Elapsed;
            nextInput = true;
        });
    });
    lesson.click(f.Command1);
    EXPECT_EQ(changedAt, 20);
    EXPECT_FALSE(nextInput) << "pumped at step " << nextInputAt;
    waitFor(nextInput);
    EXPECT_EQ(nextInputAt, 291);
}

INSTANTIATE_TEST_SUITE_P(Texts, SpeedChange, ::testing::Values("0", "abc"));

TEST(SpeedChange, ALongerPauseFromTheNextStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    QElapsedTimer clock;
    qint64 at21 = -1, at22 = -1;
    Scheduled later;
    StepProbe steps(f, [&](int n) {
        if (n == 20)
            later.at(0, [&] { lesson.setSpeed("40"); });
        if (n == 21)
            at21 = clock.nsecsElapsed();
        if (n == 22) {
            at22 = clock.nsecsElapsed();
            lesson.setSpeed("0");
        }
    });
    clock.start();
    lesson.click(f.Command1);
    ASSERT_GE(at21, 0);
    ASSERT_GE(at22, 0);
    // The pause after step 21 is the first with the new text. A lower bound only; the tick
    // counter counts whole milliseconds.
    EXPECT_GE(at22 - at21, 39'000'000);
    EXPECT_EQ(f.Elapsed, 291);
}

TEST(TimeBoxInPause, ShowsAtOnceWritesFromTheNextStepAndStopsWhenHidden) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    const screen::Control* shown[] = {&f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5};
    std::string afterStep21A, afterStep21B;
    InPause on(f, 20, [&] {
        lesson.click(f.Check2);
        ASSERT_EQ(f.Check2.value(), 1);
        for (const screen::Control* c : shown) EXPECT_TRUE(c->visible()) << c->name();
        EXPECT_TRUE(lesson.widget(f.Text4)->isVisible());
        // Empty since the run's reset: nothing is written until the next step.
        EXPECT_EQ(f.Text4.text(), "");
        EXPECT_EQ(f.Text5.text(), "");
    });
    StepProbe steps(f, [&](int n) {
        if (n == 22) {
            afterStep21A = f.Text4.text();
            afterStep21B = f.Text5.text();
        }
    });
    InPause off(f, 100, [&] {
        lesson.click(f.Check2);
        for (const screen::Control* c : shown) EXPECT_FALSE(c->visible()) << c->name();
        EXPECT_FALSE(lesson.widget(f.Text4)->isVisible());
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

class ResetInPause : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetInPause, TheRunGoesOnFromTheStart) {
    const ResetCase& c = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    if (c.hint2)
        lesson.click(f.Check3);
    lesson.setSpeed("1");
    InPause p(f, 40, [&] {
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

INSTANTIATE_TEST_SUITE_P(Layouts, ResetInPause,
                         ::testing::Values(ResetCase{"plain", false, 290},
                                           ResetCase{"hint2", true, 210}),
                         byName);

// A second click on the run button plays a whole run inside the pause; the first run then ends
// without another step.
class NestedRun : public ::testing::TestWithParam<ResetCase> {};

TEST_P(NestedRun, PlaysAWholeWalkAndTheOuterRunEnds) {
    const ResetCase& c = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    if (c.hint2)
        lesson.click(f.Check3);
    lesson.setSpeed("1");
    std::vector<int> steps;
    StepProbe probe(f, [&](int n) { steps.push_back(n); });
    size_t nestedFrom = 0, nestedTo = 0;
    int elapsedAfterNested = 0;
    InPause p(f, 40, [&] {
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

INSTANTIATE_TEST_SUITE_P(Layouts, NestedRun,
                         ::testing::Values(ResetCase{"plain", false, 290},
                                           ResetCase{"hint2", true, 210}),
                         byName);

TEST(ArrowKeysInPause, SetStepDeltaAndNothingElse) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    int steps = 0;
    StepProbe probe(f, [&](int) { ++steps; });
    InPause right(f, 50, [&] {
        const float a = f.Picture2.left(), b = f.Picture3.left();
        lesson.key(Qt::Key_Right);
        EXPECT_EQ(f.StepDelta, 2);
        EXPECT_EQ(f.Elapsed, 50);
        EXPECT_EQ(f.Picture2.left(), a);
        EXPECT_EQ(f.Picture3.left(), b);
        EXPECT_FALSE(f.Command5.enabled());
        EXPECT_FALSE(f.Command6.enabled());
    });
    InPause left(f, 60, [&] {
        lesson.key(Qt::Key_Left, Qt::ShiftModifier);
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

// The counter starts 5 ms before it wraps to 0, inside the first pause. Twenty pauses of 20 ms
// must each last their 20 ticks (at least 19 ms of the clock, the counter counting whole
// milliseconds): none may end early at the wrap, and none may hang there.
TEST(PauseAcrossTheWrap, LastsItsMilliseconds) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("20");
    QElapsedTimer clock;
    qint64 at1 = -1, at21 = -1;
    StepProbe probe(f, [&](int n) {
        if (n == 1)
            at1 = clock.nsecsElapsed();
        if (n == 21) {
            at21 = clock.nsecsElapsed();
            lesson.setSpeed("0");
        }
    });
    // A pause that never ends at the wrap would hang the test: fail instead.
    Scheduled watchdog;
    watchdog.at(20'000, [] {
        ADD_FAILURE() << "the run did not end in 20 s";
        std::fflush(stdout);
        std::_Exit(1);
    });
    clock.start();
    screen::setTickCount(0xFFFFFFFFu - 5);
    lesson.click(f.Command1);
    EXPECT_LT(screen::GetTickCount(), 0x80000000u) << "the counter did not wrap";
    ASSERT_GE(at1, 0);
    ASSERT_GE(at21, 0);
    EXPECT_GE(at21 - at1, 20 * 19'000'000LL);
    EXPECT_EQ(f.Elapsed, 291);
}

}  // namespace
