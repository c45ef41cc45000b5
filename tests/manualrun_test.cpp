// SPDX-License-Identifier: MIT
// The manual run played with real clicks and key presses while it waits for a step: the first
// pass at step 0, both ends of the walk, walker B around its start at step 30, two steps in one
// pump, the arrow keys wherever the focus is, and other handlers run inside the wait. (Quitting
// and closing the window in a wait are cases of ending_test.)
#include <gtest/gtest.h>

#include "expect.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "input.h"
#include "named.h"

namespace {

// Input for a manual run, given while it waits. Each action runs in a turn of the event loop of
// its own, scheduled once the action before has returned, and waits for a step that is still
// pending (StepDelta not 0) to be taken: after an action that steps, the next one sees the pass
// that the step led to. An action added with enter() starts a nested
// run and returns only when that has ended, so the next action is scheduled before it, to run
// inside the nested run's wait.
class Script {
public:
    explicit Script(Lesson& lesson) : lesson_(lesson) {}

    Script& then(std::function<void()> fn) {
        actions_.push_back({std::move(fn), false});
        return *this;
    }
    Script& times(int n, const std::function<void()>& fn) {
        for (int i = 0; i < n; ++i) then(fn);
        return *this;
    }
    Script& enter(std::function<void()> fn) {
        actions_.push_back({std::move(fn), true});
        return *this;
    }

    // Clicks starter and returns when its handler has returned. A run still waiting after 30 s
    // is pushed out of its range, so that a fault fails the test instead of hanging it.
    void play(const screen::Control& starter) {
        QTimer::singleShot(0, &context_, [this] { next(); });
        QTimer::singleShot(30000, &context_, [this] {
            ADD_FAILURE() << "the run still waits after " << done_ << " actions";
            done_ = actions_.size();
            lesson_.form().Elapsed = 30000;
            lesson_.form().StepDelta = 2;
        });
        lesson_.click(starter);
        EXPECT_EQ(done_, actions_.size()) << "the run ended before all its input";
        done_ = actions_.size();
    }

private:
    struct Action {
        std::function<void()> fn;
        bool nests;
    };

    void next() {
        if (done_ == actions_.size())
            return;
        if (lesson_.form().StepDelta != 0)
            return schedule();  // the run has yet to take the step
        const Action& a = actions_[done_++];
        if (a.nests)
            schedule();
        a.fn();
        if (!a.nests)
            schedule();
    }
    void schedule() {
        QTimer::singleShot(0, &context_, [this] { next(); });
    }

    Lesson& lesson_;
    std::vector<Action> actions_;
    size_t done_ = 0;
    QObject context_;
};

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
    EXPECT_EQ(lesson.widget(f.Picture2)->geometry(),
              QRect(qRound(f.Picture2.left()), l.topA, 29, 49));
    // The step buttons take input; the focus rests on "→".
    EXPECT_TRUE(f.Command5.enabled() && lesson.widget(f.Command5)->isEnabled());
    EXPECT_TRUE(f.Command6.enabled() && lesson.widget(f.Command6)->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), lesson.widget(f.Command6));
    // The hint boxes are locked; everything else that a user can reach is not.
    EXPECT_FALSE(f.Check1.enabled() || lesson.widget(f.Check1)->isEnabled());
    EXPECT_FALSE(f.Check3.enabled() || lesson.widget(f.Check3)->isEnabled());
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
    for (const screen::Control* c : {&f.Command5, &f.Command6}) {
        EXPECT_FALSE(c->enabled()) << c->name();
        EXPECT_FALSE(lesson.widget(*c)->isEnabled()) << c->name();
    }
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Check1, &f.Check3, &f.Command1, &f.Command2})
        EXPECT_TRUE(c->enabled() && lesson.widget(*c)->isEnabled()) << c->name();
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
                       lesson.key(Qt::Key_Right,
                                  w.input == Input::ShiftKey ? Qt::ShiftModifier : Qt::NoModifier);
               })
        .play(f.Command2);

    expectEnded(lesson, l, l.lastStep + 2);
    EXPECT_NEAR(f.Picture2.left(), w.endA, kNear);
    EXPECT_NEAR(f.Picture3.left(), w.endB, kNear);
    EXPECT_EQ(lesson.widget(f.Picture3)->geometry(), QRect(qRound(w.endB), l.topB, 29, 49));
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
    script.times(16, [&] { lesson.key(Qt::Key_Left); });
    script.play(f.Command2);
    EXPECT_TRUE(movedOnce);
    expectEnded(lesson, kHint2, -2);
    EXPECT_NEAR(f.Picture2.left(), 67, kNear);
    EXPECT_NEAR(f.Picture3.left(), 67, kNear);
    expectLine(f.Line5, {99, 382, 96, 382});
}

// ---------------------------------------------------------------------------------------------
// A "←" and a "→" posted together are handled in the same pump: the one handled last decides
// the step, and each has disabled its own button.

enum class Posted { ClickBack, ClickForward, KeyLeft, KeyRight };

struct Pair {
    const char* name;
    Posted first, second;
    int step;
};

void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.name;
}

const Pair kPairs[] = {
    {"ClickBackThenForward", Posted::ClickBack, Posted::ClickForward, +2},
    {"ClickForwardThenBack", Posted::ClickForward, Posted::ClickBack, -2},
    {"KeyLeftThenRight", Posted::KeyLeft, Posted::KeyRight, +2},
    {"KeyRightThenLeft", Posted::KeyRight, Posted::KeyLeft, -2},
    {"KeyRightThenClickBack", Posted::KeyRight, Posted::ClickBack, -2},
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
    QObject context;
    auto post = [&](Posted what) {
        switch (what) {
            case Posted::ClickBack:
                return user::postClick(lesson.window(), f.Command5);
            case Posted::ClickForward:
                return user::postClick(lesson.window(), f.Command6);
            case Posted::KeyLeft:
                return user::postKey(lesson.window(), Qt::Key_Left);
            case Posted::KeyRight:
                return user::postKey(lesson.window(), Qt::Key_Right);
        }
    };
    Script(lesson)
        .times(3, [&] { lesson.key(Qt::Key_Right); })
        .then([&] {
            expectWaitingAt(lesson, kHint2, 6);
            post(p.first);
            post(p.second);
            // Handled after both, in the same pump: before the run has taken the step.
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    seen = {f.Elapsed, f.StepDelta, f.Command5.enabled(), f.Command6.enabled()};
                },
                Qt::QueuedConnection);
        })
        .then([&] {
            EXPECT_EQ(seen.elapsed, 6) << "the two inputs were not handled in one pump";
            EXPECT_EQ(seen.stepDelta, p.step);
            EXPECT_FALSE(seen.back);
            EXPECT_FALSE(seen.forward);
            expectWaitingAt(lesson, kHint2, 6 + p.step);
        })
        .times(p.step > 0 ? 5 : 3, [&] { lesson.key(Qt::Key_Left); })
        .play(f.Command2);
    expectEnded(lesson, kHint2, -2);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SamePump, ::testing::ValuesIn(kPairs), byName);

// ---------------------------------------------------------------------------------------------
// The arrow keys step the run from any focused control, and the key still reaches it.

TEST(ArrowKeys, StepWithTheFocusOnTheSpeedBoxWhichStillGetsThem) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kPlain);
    auto* combo = static_cast<QComboBox*>(lesson.widget(f.Combo1));
    QLineEdit* edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr);
    auto focusBox = [&] {
        combo->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(combo->hasFocus());
    };
    Script(lesson)
        .then([&] {
            focusBox();
            lesson.key(Qt::Key_Home);  // no step
            EXPECT_EQ(edit->cursorPosition(), 0);
        })
        .then([&] {
            EXPECT_EQ(f.StepDelta, 0);
            lesson.key(Qt::Key_Right);
            EXPECT_EQ(edit->cursorPosition(), 1);
        })
        .then([&] {
            expectWaitingAt(lesson, kPlain, 2);
            focusBox();
            lesson.key(Qt::Key_Right);
            EXPECT_EQ(edit->cursorPosition(), 2);
        })
        .then([&] {
            expectWaitingAt(lesson, kPlain, 4);
            focusBox();
            lesson.key(Qt::Key_Left);
            EXPECT_EQ(edit->cursorPosition(), 1);
        })
        .then([&] {
            expectWaitingAt(lesson, kPlain, 2);
            focusBox();
            lesson.key(Qt::Key_Left);
        })
        .then([&] {
            expectWaitingAt(lesson, kPlain, 0);
            lesson.key(Qt::Key_Left);
        })
        .play(f.Command2);
    expectEnded(lesson, kPlain, -2);
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(f.Combo1.text(), "20");
}

TEST(ArrowKeys, StepAfterAResetInTheWaitFromWhereTheResetPutTheFigures) {
    Lesson lesson;
    Form1& f = lesson.form();
    prepare(lesson, kHint2);
    Script(lesson)
        .times(17, [&] { lesson.key(Qt::Key_Right); })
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
            lesson.key(Qt::Key_Right);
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
            EXPECT_EQ(QApplication::focusWidget(), lesson.widget(f.Command6));
        })
        .times(19, [&] { lesson.key(Qt::Key_Left); })
        .play(f.Command2);
    expectEnded(lesson, kHint2, -2);
}

// Outside a run an arrow key only sets StepDelta and disables its button; the next run's reset
// clears it, so the first pass still draws step 0.
TEST(ArrowKeys, OutsideARunOnlySetTheStep) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.key(Qt::Key_Right);  // title screen
    EXPECT_EQ(f.StepDelta, 2);
    EXPECT_FALSE(f.Command6.enabled());
    EXPECT_FALSE(f.Command6.visible());
    lesson.start();
    EXPECT_EQ(f.StepDelta, 0);
    lesson.key(Qt::Key_Left);  // lesson screen
    EXPECT_EQ(f.StepDelta, -2);
    EXPECT_EQ(f.Picture2.left(), 67);
    Script(lesson)
        .then([&] {
            expectWaitingAt(lesson, {"Plain", Hint::None, false, 181, 181, 290}, 0);
            lesson.key(Qt::Key_Left);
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
        .times(2, [&] { lesson.key(Qt::Key_Right); })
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
            lesson.key(Qt::Key_Right);  // the buttons are disabled; the key still steps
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
        .times(2, [&] { lesson.key(Qt::Key_Right); })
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

}  // namespace
