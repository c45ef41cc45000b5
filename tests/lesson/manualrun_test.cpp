// SPDX-License-Identifier: MIT
// The manual run played with clicks and key presses while it waits for a step: the first pass at
// step 0, both ends of the walk, walker B around its start at step 30, two steps in one pump,
// the arrow keys wherever the focus is, and other handlers run inside the wait. (Quitting and
// closing the window in a wait are cases of the ending test.)
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "probes.h"
#include "tests/expect.h"
#include "tests/named.h"

namespace {

enum class Hint { None, One, Two };

struct Layout {
    const char* name;
    Hint hint;
    bool time;  // the time box ticked before the run
    int topA, topB, lastStep;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

const Layout kPlain{"Plain", Hint::None, true, 181, 181, 290};
const Layout kHint1{"Hint1", Hint::One, false, 246, 330, 210};
const Layout kHint2{"Hint2", Hint::Two, true, 246, 330, 210};
const Layout kHint2NoTime{"Hint2NoTime", Hint::Two, false, 246, 330, 210};

void prepare(Lesson& lesson, const Layout& l) {
    Form1& f = lesson.form();
    lesson.start();
    if (l.hint == Hint::One)
        lesson.click(f.Check1);
    if (l.hint == Hint::Two)
        lesson.click(f.Check3);
    if (l.time)
        lesson.click(f.Check2);
}

const LineAt kParked3{584, 510, 608, 510};
const LineAt kParked4{624, 510, 648, 510};
const LineAt kParked5{664, 510, 688, 510};
const LineAt kParked7{704, 510, 728, 510};
const LineAt kStartMarker{99, 250, 99, 400};
const LineAt kMeetingMarker{666, 250, 666, 400};

float leftA(int step) {
    return 67 + step * 2.7f;
}
float leftB(int step) {
    return step <= 30 ? 67 : 67 + (step - 30) * 3.15f;
}

// What a manual run waiting after the pass for step n shows, its figures not moved by anything
// else since the run began.
void expectWaitingAt(Lesson& lesson, const Layout& l, int n) {
    Form1& f = lesson.form();
    SCOPED_TRACE("waiting at step " + std::to_string(n));
    ASSERT_EQ(f.Elapsed, n);
    EXPECT_EQ(f.StepDelta, 0);
    EXPECT_NEAR(f.Picture2.left(), leftA(n), kNear);
    EXPECT_NEAR(f.Picture3.left(), leftB(n), kNear);
    EXPECT_EQ(f.Picture2.top(), l.topA);
    EXPECT_EQ(f.Picture3.top(), l.topB);
    // The step buttons take input; the focus rests on "→".
    EXPECT_TRUE(lesson.window().reachable(f.Command5));
    EXPECT_TRUE(lesson.window().reachable(f.Command6));
    EXPECT_EQ(lesson.window().focus(), &f.Command6);
    // The hint boxes are locked; everything else that a user can reach is not.
    EXPECT_FALSE(f.Check1.enabled());
    EXPECT_FALSE(f.Check3.enabled());
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Command1, &f.Command2, &f.syoki, &f.end, &f.Check2, &f.Combo1})
        EXPECT_TRUE(c->enabled()) << c->name();

    const std::string m = std::to_string(n / 10) + "." + std::to_string(n % 10) + "分";
    const int b = n < 30 ? 0 : n - 30;
    const std::string mb = " " + std::to_string(b / 10) + "." + std::to_string(b % 10) + "分";
    EXPECT_EQ(f.Text4.text(), l.time ? " " + m : "");
    EXPECT_EQ(f.Text5.text(), l.time ? mb : "");

    if (l.hint != Hint::Two) {
        expectLine(f.Line3, kParked3);
        expectLine(f.Line4, kParked4);
        expectLine(f.Line5, kParked5);
        EXPECT_EQ(f.Text2.text(), "");
        EXPECT_EQ(f.Text2.left(), 840);
        return;
    }
    if (n < 50)
        expectLine(f.Line4, kStartMarker);
    expectLine(f.Line3, {99, 298, leftA(n) + 29, 298});
    EXPECT_NEAR(f.Line3.x2(), f.Picture2.left() + 29, 1e-4);
    EXPECT_NEAR(f.Text2.left(), f.Picture2.left() - 80, 1e-4);
    EXPECT_EQ(f.Text2.top(), l.topA + 19);
    EXPECT_EQ(f.Text2.text(), " " + std::to_string(6 * n) + "m");
    EXPECT_NEAR(f.Text3.left(), f.Picture3.left() - 80, 1e-4);
    EXPECT_EQ(f.Text3.top(), l.topB + 19);
    EXPECT_EQ(f.Text3.text(), " " + std::to_string(7 * b) + "m");
    expectLine(f.Line7, kParked7);
}

void expectEnded(Lesson& lesson, const Layout& l, int elapsed) {
    Form1& f = lesson.form();
    EXPECT_EQ(f.Elapsed, elapsed);
    EXPECT_EQ(f.StepDelta, elapsed < 0 ? -2 : 2);
    for (const screen::Control* c : {&f.Command5, &f.Command6})
        EXPECT_FALSE(c->enabled()) << c->name();
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Check1, &f.Check3, &f.Command1, &f.Command2})
        EXPECT_TRUE(lesson.window().reachable(*c)) << c->name();
    expectLine(f.Line7, l.hint == Hint::Two ? kMeetingMarker : kParked7);
}

// ---------------------------------------------------------------------------------------------
// The first pass draws step 0; "←" there ends the run, drawing nothing more.

class FirstPass : public ::testing::TestWithParam<Layout> {};

TEST_P(FirstPass, DrawsStepZeroAndBackEndsTheRun) {
    const Layout& l = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, l);
    Script(lesson)
        .then([&] {
            expectWaitingAt(lesson, l, 0);
            if (l.hint == Hint::Two) {
                // A's bar ends at the figure's right edge; B's stays in the parking row.
                expectLine(f.Line3, {99, 298, 96, 298});
                expectLine(f.Line5, kParked5);
                EXPECT_EQ(f.Text2.text(), " 0m");
                EXPECT_EQ(f.Text3.text(), " 0m");
                EXPECT_NEAR(f.Text2.left(), -13, kNear);
            }
            if (l.time) {
                EXPECT_EQ(f.Text4.text(), " 0.0分");
                EXPECT_EQ(f.Text5.text(), " 0.0分");
            }
            lesson.click(f.Command5);
        })
        .play(f.Command2);
    expectEnded(lesson, l, -2);
    EXPECT_EQ(f.Picture2.left(), 67);
    EXPECT_EQ(f.Picture3.left(), 67);
    if (l.hint == Hint::Two)
        expectLine(f.Line3, {99, 298, 96, 298});
}

INSTANTIATE_TEST_SUITE_P(Layouts, FirstPass,
                         ::testing::Values(kPlain, kHint1, kHint2, kHint2NoTime), byName);

// ---------------------------------------------------------------------------------------------
// Forward to the last step and one more: the run ends with the figures where the last pass
// left them.

enum class Input { Click, Key, ShiftKey };

struct Walk {
    const char* name;
    Layout layout;
    Input input;
    float endA, endB;
};

void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
}

const Walk kWalks[] = {
    {"PlainByClicks", kPlain, Input::Click, 850, 886},
    {"PlainByKeys", kPlain, Input::Key, 850, 886},
    {"Hint1ByKeys", kHint1, Input::Key, 634, 634},
    {"Hint2ByClicks", kHint2, Input::Click, 634, 634},
    {"Hint2ByShiftedKeys", kHint2NoTime, Input::ShiftKey, 634, 634},
};

class WalkToTheEnd : public ::testing::TestWithParam<Walk> {};

TEST_P(WalkToTheEnd, EveryPassDrawsItsStepAndForwardPastTheLastEndsTheRun) {
    const Walk& w = GetParam();
    const Layout& l = w.layout;
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, l);
    int expected = 0;
    Script(lesson)
        .times(l.lastStep / 2 + 1,
               [&] {
                   expectWaitingAt(lesson, l, expected);
                   if (l.hint == Hint::Two && expected > 30)
                       expectLine(f.Line5, {99, 382, leftB(expected) + 29, 382});
                   expected += 2;
                   if (w.input == Input::Click)
                       lesson.click(f.Command6);
                   else
                       lesson.key(keys::kRight, w.input == Input::ShiftKey ? keys::kShiftBit : 0);
               })
        .play(f.Command2);

    expectEnded(lesson, l, l.lastStep + 2);
    EXPECT_NEAR(f.Picture2.left(), w.endA, kNear);
    EXPECT_NEAR(f.Picture3.left(), w.endB, kNear);
    if (l.time) {
        EXPECT_EQ(f.Text4.text(), l.lastStep == 290 ? " 29.0分" : " 21.0分");
        EXPECT_EQ(f.Text5.text(), l.lastStep == 290 ? " 26.0分" : " 18.0分");
    }
    if (l.hint == Hint::Two) {
        // The meeting: both fronts at 663, beside the meeting marker.
        expectLine(f.Line3, {99, 298, 663, 298});
        expectLine(f.Line5, {99, 382, 663, 382});
        EXPECT_NEAR(f.Text2.left(), 554, kNear);
        EXPECT_NEAR(f.Text3.left(), 554, kNear);
        EXPECT_EQ(f.Text2.text(), " 1260m");
        EXPECT_EQ(f.Text3.text(), " 1260m");
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkToTheEnd, ::testing::ValuesIn(kWalks), byName);

// ---------------------------------------------------------------------------------------------

TEST(AroundStepThirty, WalkerBMovesOnlyBeyondItAndItsBarFollowsEveryMove) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    // The steps from 26 on, across 30 and back in every order; then back to the start.
    const int deltas[] = {+2, +2, +2, +2, -2, -2, -2, +2, +2, +2, +2, -2, -2, -2, +2, -2};
    Script script(lesson);
    script.times(13, [&] { lesson.click(f.Command6); });
    bool movedOnce = false;
    for (int d : deltas)
        script.then([&, d] {
            const int n = f.Elapsed;
            expectWaitingAt(lesson, kHint2, n);
            if (n > 30)
                movedOnce = true;
            // B's bar is drawn with B's first move and redrawn with every move after it, also
            // a step back to 30, where it ends at B's right edge at the start.
            if (movedOnce)
                expectLine(f.Line5, {99, 382, leftB(n) + 29, 382});
            else
                expectLine(f.Line5, kParked5);
            lesson.click(d > 0 ? f.Command6 : f.Command5);
        });
    script.times(16, [&] { lesson.key(keys::kLeft); });
    script.play(f.Command2);
    EXPECT_TRUE(movedOnce);
    expectEnded(lesson, kHint2, -2);
    EXPECT_NEAR(f.Picture2.left(), 67, kNear);
    EXPECT_NEAR(f.Picture3.left(), 67, kNear);
    expectLine(f.Line5, {99, 382, 96, 382});
}

// ---------------------------------------------------------------------------------------------
// A "←" and a "→" queued together are handled in the same pump: the one handled last decides
// the step, and each has disabled its own button.

enum class Queued { ClickBack, ClickForward, KeyLeft, KeyRight };

struct Pair {
    const char* name;
    Queued first, second;
    int step;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.name;
}

const Pair kPairs[] = {
    {"ClickBackThenForward", Queued::ClickBack, Queued::ClickForward, +2},
    {"ClickForwardThenBack", Queued::ClickForward, Queued::ClickBack, -2},
    {"KeyLeftThenRight", Queued::KeyLeft, Queued::KeyRight, +2},
    {"KeyRightThenLeft", Queued::KeyRight, Queued::KeyLeft, -2},
    {"KeyRightThenClickBack", Queued::KeyRight, Queued::ClickBack, -2},
};

class SamePump : public ::testing::TestWithParam<Pair> {};

TEST_P(SamePump, TheLastHandledDecidesAndBothButtonsEndDisabled) {
    const Pair& p = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    struct Seen {
        int elapsed, stepDelta;
        bool back, forward;
    } seen{-100, 0, true, true};
    auto queue = [&](Queued what) {
        Lesson::later(0, [&lesson, &f, what] {
            switch (what) {
                case Queued::ClickBack:
                    return lesson.click(f.Command5);
                case Queued::ClickForward:
                    return lesson.click(f.Command6);
                case Queued::KeyLeft:
                    return lesson.key(keys::kLeft);
                case Queued::KeyRight:
                    return lesson.key(keys::kRight);
            }
        });
    };
    Script(lesson)
        .times(3, [&] { lesson.key(keys::kRight); })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 6);
            queue(p.first);
            queue(p.second);
            // Handled after both, in the same pump: before the run has taken the step.
            Lesson::later(0, [&] {
                seen = {f.Elapsed, f.StepDelta, f.Command5.enabled(), f.Command6.enabled()};
            });
        })
        .then([&] {
            EXPECT_EQ(seen.elapsed, 6) << "the two inputs were not handled in one pump";
            EXPECT_EQ(seen.stepDelta, p.step);
            EXPECT_FALSE(seen.back);
            EXPECT_FALSE(seen.forward);
            expectWaitingAt(lesson, kHint2, 6 + p.step);
        })
        .times(p.step > 0 ? 5 : 3, [&] { lesson.key(keys::kLeft); })
        .play(f.Command2);
    expectEnded(lesson, kHint2, -2);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SamePump, ::testing::ValuesIn(kPairs), byName);

// ---------------------------------------------------------------------------------------------
// The arrow keys step the run wherever the focus is.

TEST(ArrowKeys, StepWithTheFocusOnAnyControl) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kPlain);
    screen::Control* focused[] = {&f.Combo1, &f.Check2, &f.Command1, &f.end, &f.Text1};
    Script script(lesson);
    int expected = 0;
    for (screen::Control* c : focused)
        script.then([&, c] {
            expectWaitingAt(lesson, kPlain, expected);
            c->setFocus();
            ASSERT_EQ(lesson.window().focus(), c) << c->name();
            lesson.key(keys::kRight);
            expected += 2;
        });
    script.times(6, [&] { lesson.key(keys::kLeft); });
    script.play(f.Command2);
    expectEnded(lesson, kPlain, -2);
    EXPECT_EQ(f.Combo1.text(), "20");
}

TEST(ArrowKeys, StepAfterAResetInTheWaitFromWhereTheResetPutTheFigures) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    Script(lesson)
        .times(17, [&] { lesson.key(keys::kRight); })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 34);
            lesson.click(f.syoki);
            // The reset: both figures on the road, step buttons disabled, bars parked, and
            // Elapsed kept.
            EXPECT_EQ(f.Elapsed, 34);
            EXPECT_EQ(f.StepDelta, 0);
            EXPECT_FALSE(f.Command5.enabled());
            EXPECT_FALSE(f.Command6.enabled());
            EXPECT_EQ(f.Picture2.top(), 181);
            EXPECT_EQ(f.Picture3.left(), 67);
            expectLine(f.Line3, kParked3);
            EXPECT_EQ(f.Text2.text(), "");
            // A click on a disabled step button does nothing.
            lesson.click(f.Command6);
            EXPECT_EQ(f.StepDelta, 0);
        })
        .then([&] {
            EXPECT_EQ(f.Elapsed, 34) << "the run went on without a step";
            lesson.key(keys::kRight);
        })
        .then([&] {
            // Step 36 drawn from the reset's places: A one step, B (past 30) one step from 67;
            // the tops stay on the road.
            EXPECT_EQ(f.Elapsed, 36);
            EXPECT_NEAR(f.Picture2.left(), 67 + 5.4, kNear);
            EXPECT_NEAR(f.Picture3.left(), 67 + 6.3, kNear);
            EXPECT_EQ(f.Picture2.top(), 181);
            EXPECT_EQ(f.Picture3.top(), 181);
            expectLine(f.Line4, kStartMarker);
            expectLine(f.Line3, {99, 298, 67 + 5.4 + 29, 298});
            expectLine(f.Line5, {99, 382, 67 + 6.3 + 29, 382});
            EXPECT_EQ(f.Text2.text(), " 216m");
            EXPECT_EQ(f.Text3.top(), 181 + 19);
            EXPECT_TRUE(f.Command5.enabled() && f.Command6.enabled());
            EXPECT_EQ(lesson.window().focus(), &f.Command6);
        })
        .times(19, [&] { lesson.key(keys::kLeft); })
        .play(f.Command2);
    expectEnded(lesson, kHint2, -2);
}

// Outside a run an arrow key only sets StepDelta and disables its button; the next run's reset
// clears it, so the first pass still draws step 0.
TEST(ArrowKeys, OutsideARunOnlySetTheStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.key(keys::kRight);  // title screen
    EXPECT_EQ(f.StepDelta, 2);
    EXPECT_FALSE(f.Command6.enabled());
    EXPECT_FALSE(f.Command6.visible());
    lesson.start();
    EXPECT_EQ(f.StepDelta, 0);
    lesson.key(keys::kLeft);  // lesson screen
    EXPECT_EQ(f.StepDelta, -2);
    EXPECT_EQ(f.Picture2.left(), 67);
    Script(lesson)
        .then([&] {
            expectWaitingAt(lesson, {"Plain", Hint::None, false, 181, 181, 290}, 0);
            lesson.key(keys::kLeft);
        })
        .play(f.Command2);
    EXPECT_EQ(f.Elapsed, -2);
}

// ---------------------------------------------------------------------------------------------
// Other runs inside the wait.

TEST(InsideTheWait, AnAutomaticRunPlaysThroughAndTheManualRunGoesOnFromItsEnd) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    lesson.setSpeed("0");
    Script(lesson)
        .times(2, [&] { lesson.key(keys::kRight); })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 4);
            lesson.click(f.Command1);
            // The automatic run has played to its end, in the same hint layout, and its
            // handler has unlocked the hint boxes while the manual run still waits.
            EXPECT_EQ(f.Elapsed, 211);
            EXPECT_EQ(f.StepDelta, 0);
            EXPECT_NEAR(f.Picture2.left(), 634, kNear);
            expectLine(f.Line7, {664, 250, 664, 400});
            EXPECT_FALSE(f.Command5.enabled());
            EXPECT_FALSE(f.Command6.enabled());
            EXPECT_TRUE(f.Check1.enabled() && f.Check3.enabled() && f.Command2.enabled());
        })
        .then([&] {
            EXPECT_EQ(f.Elapsed, 211) << "the manual run went on without a step";
            lesson.key(keys::kRight);  // the buttons are disabled; the key still steps
        })
        .play(f.Command2);
    // 213 is out of range: the run ends without drawing, its meeting marker at 666.
    expectEnded(lesson, kHint2, 213);
    EXPECT_NEAR(f.Picture2.left(), 634, kNear);
    EXPECT_EQ(f.Text2.text(), " 1260m");
}

TEST(InsideTheWait, ASecondManualRunEndsTheFirstWithItsLastStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    bool innerEnded = false;
    Script(lesson)
        .times(2, [&] { lesson.key(keys::kRight); })
        .enter([&] {
            expectWaitingAt(lesson, kHint2, 4);
            lesson.click(f.Command2);
            innerEnded = true;
        })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 0);  // the inner run, from its own reset
            lesson.click(f.Command6);
        })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 2);
            lesson.click(f.Command5);
        })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 0);
            lesson.click(f.Command5);
        })
        .play(f.Command2);
    EXPECT_TRUE(innerEnded);
    // The inner run ended at -2 with StepDelta -2; the outer took that step too.
    expectEnded(lesson, kHint2, -4);
    EXPECT_NEAR(f.Picture2.left(), 67, kNear);
}

// A script that runs out while the run still waits fails the test instead of hanging it.
TEST(ScriptRunner, ReportsARunLeftWaiting) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kPlain);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        Script(lesson).times(2, [&] { lesson.key(keys::kRight); }).play(f.Command2);
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("still waits after 2"),
              std::string::npos);
}

}  // namespace
