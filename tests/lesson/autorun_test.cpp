// SPDX-License-Identifier: MIT
// The automatic run played through: where the walk ends in each layout, what each step draws,
// when the window is repainted, which controls stay usable, and a speed box that asks for no
// pause at all.
#include <gtest/gtest.h>

#include <map>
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
    int lastStep;
    float left;  // where both figures end; B's differs in the plain layout
    float leftB;
    float topA, topB;
};

const Layout kLayouts[] = {
    {"plain", Hint::None, 290, 850, 886, 181, 181},
    {"hint1", Hint::One, 210, 634, 634, 246, 330},
    {"hint2", Hint::Two, 210, 634, 634, 246, 330},
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}

void tick(Lesson& lesson, Hint hint) {
    if (hint == Hint::One)
        lesson.click(lesson.form().Check1);
    if (hint == Hint::Two)
        lesson.click(lesson.form().Check3);
}

void expectParked(Form1& f) {
    expectLine(f.Line3, {584, 510, 608, 510});
    expectLine(f.Line4, {624, 510, 648, 510});
    expectLine(f.Line5, {664, 510, 688, 510});
    expectLine(f.Line7, {704, 510, 728, 510});
}

class RunEnd : public ::testing::TestWithParam<Layout> {};

TEST_P(RunEnd, FiguresBarsMarkersAndReadoutsStandWhereTheWalkEnds) {
    const Layout& l = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    tick(lesson, l.hint);
    lesson.setSpeed("0");
    lesson.click(f.Command1);

    EXPECT_EQ(f.Elapsed, l.lastStep + 1);
    EXPECT_NEAR(f.Picture2.left(), l.left, kNear);
    EXPECT_NEAR(f.Picture3.left(), l.leftB, kNear);
    EXPECT_EQ(f.Picture2.top(), l.topA);
    EXPECT_EQ(f.Picture3.top(), l.topB);
    // The views show the nearest pixel.
    EXPECT_EQ(lesson.window().viewOf(f.Picture3).shown().left, static_cast<int>(l.leftB + 0.5f));

    if (l.hint == Hint::Two) {
        expectLine(f.Line3, {99, 298, 663, 298});
        expectLine(f.Line5, {99, 382, 663, 382});
        expectLine(f.Line4, {99, 250, 99, 400});
        expectLine(f.Line7, {664, 250, 664, 400});
        expectReadoutsAtMeeting(f);
        EXPECT_TRUE(lesson.window().visible(f.Text2));
    } else {
        expectParked(f);
        EXPECT_EQ(f.Text2.text(), "");
        EXPECT_EQ(f.Text3.text(), "");
        EXPECT_EQ(f.Text2.left(), 840);
        EXPECT_EQ(f.Text2.top(), 440);
        EXPECT_EQ(f.Text3.top(), 480);
        EXPECT_FALSE(f.Text2.visible());
    }
    // The time box is unticked: its read-outs are never written.
    EXPECT_EQ(f.Text4.text(), "");
    EXPECT_EQ(f.Text5.text(), "");

    // After the run the hint boxes and the manual run are usable again; the step buttons wait
    // for a manual run.
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Command1, &f.Command2, &f.Check1, &f.Check2, &f.Check3, &f.Combo1, &f.syoki})
        EXPECT_TRUE(c->enabled()) << c->name();
    EXPECT_FALSE(f.Command5.enabled());
    EXPECT_FALSE(f.Command6.enabled());
}

// The state after a step, and whether the step set the start marker.
struct StepState {
    float leftA, leftB;
    LineAt bar3, bar5;
    std::string text2, text3, text4, text5;
    float text2Left, text3Left, text2Top, text3Top;
    bool marker;
};

StepState stateOf(Form1& f) {
    const auto& l4 = f.Line4;
    return {f.Picture2.left(),
            f.Picture3.left(),
            {f.Line3.x1(), f.Line3.y1(), f.Line3.x2(), f.Line3.y2()},
            {f.Line5.x1(), f.Line5.y1(), f.Line5.x2(), f.Line5.y2()},
            f.Text2.text(),
            f.Text3.text(),
            f.Text4.text(),
            f.Text5.text(),
            f.Text2.left(),
            f.Text3.left(),
            f.Text2.top(),
            f.Text3.top(),
            l4.x1() == 99 && l4.x2() == 99 && l4.y1() == 250 && l4.y2() == 400};
}

// Plays a whole run at speed "0" and records every step. after[n] is the state after step n,
// marker[n] whether step n set the start marker; each step's probe takes the marker off again,
// so that every step's setting shows.
struct Recording {
    std::map<int, StepState> after;
    std::map<int, bool> marker;
    std::vector<int> paints;
};

Recording record(Lesson& lesson, int lastStep) {
    Form1& f = lesson.form();
    Recording r;
    PaintLog paints(lesson);
    float leftA = 0;
    {
        StepProbe steps(lesson, [&](int n) {
            StepState s = stateOf(f);
            r.marker[n] = s.marker;
            // Walker A has just made step n's move; the rest is still step n - 1's.
            std::swap(s.leftA, leftA);
            if (n > 1)
                r.after[n - 1] = s;
            f.Line4.setX1(0);  // off the marker, for the next step to set again
        });
        lesson.setSpeed("0");
        lesson.click(f.Command1);
    }
    r.after[lastStep] = stateOf(f);
    for (int step : paints.steps)
        if (step >= 1 && step <= lastStep)
            r.paints.push_back(step);
    return r;
}

TEST_P(RunEnd, StartMarkerAndRepaintOnlyOnTheFirst49StepsOfHint2) {
    const Layout& l = GetParam();
    Lesson lesson;
    lesson.start();
    tick(lesson, l.hint);
    const Recording r = record(lesson, l.lastStep);

    ASSERT_EQ(r.marker.size(), static_cast<size_t>(l.lastStep));
    std::vector<int> markerSteps;
    for (auto [step, set] : r.marker)
        if (set)
            markerSteps.push_back(step);
    std::vector<int> expected;
    if (l.hint == Hint::Two)
        for (int n = 1; n <= 49; ++n) expected.push_back(n);
    EXPECT_EQ(markerSteps, expected);
    // One repaint of the window per step that sets the marker, and none otherwise.
    EXPECT_EQ(r.paints, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RunEnd, ::testing::ValuesIn(kLayouts), byName);

TEST(RunSteps, WalkerBWaitsThirtyStepsAndItsReadoutFollowsFromStepOne) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    lesson.click(f.Check2);
    const Recording r = record(lesson, 210);
    ASSERT_EQ(r.after.size(), 210u);

    for (int n = 1; n <= 210; ++n) {
        SCOPED_TRACE("after step " + std::to_string(n));
        const StepState& s = r.after.at(n);
        EXPECT_NEAR(s.leftA, 67 + 2.7 * n, kNear);
        EXPECT_NEAR(s.bar3.x2, s.leftA + 29, 1e-4);
        EXPECT_EQ(s.bar3.x1, 99);
        EXPECT_EQ(s.bar3.y1, 298);
        EXPECT_NEAR(s.text2Left, s.leftA - 80, 1e-4);
        EXPECT_EQ(s.text2Top, 265);
        EXPECT_EQ(s.text2, " " + std::to_string(6 * n) + "m");
        // B's read-out stands beside B's figure from the first step on, standing still too.
        EXPECT_NEAR(s.text3Left, s.leftB - 80, 1e-4);
        EXPECT_EQ(s.text3Top, 349);
        if (n <= 30) {
            EXPECT_EQ(s.leftB, 67);
            EXPECT_EQ(s.text3, " 0m");
            EXPECT_EQ(s.bar5.x1, 664);  // parked
            EXPECT_EQ(s.bar5.y1, 510);
        } else {
            EXPECT_NEAR(s.leftB, 67 + 3.15 * (n - 30), kNear);
            EXPECT_EQ(s.text3, " " + std::to_string(7 * (n - 30)) + "m");
            EXPECT_EQ(s.bar5.x1, 99);
            EXPECT_NEAR(s.bar5.x2, s.leftB + 29, 1e-4);
            EXPECT_EQ(s.bar5.y1, 382);
            EXPECT_EQ(s.bar5.y2, 382);
        }
    }
    // The time read-outs, ticked before the run, are written on every step.
    const struct {
        int step;
        const char *a, *b;
    } times[] = {{1, " 0.1分", " 0.0分"},
                 {30, " 3.0分", " 0.0分"},
                 {31, " 3.1分", " 0.1分"},
                 {40, " 4.0分", " 1.0分"},
                 {210, " 21.0分", " 18.0分"}};
    for (const auto& t : times) {
        SCOPED_TRACE("after step " + std::to_string(t.step));
        EXPECT_EQ(r.after.at(t.step).text4, t.a);
        EXPECT_EQ(r.after.at(t.step).text5, t.b);
    }
}

TEST(RunControls, OnlyTheManualRunAndTheHintBoxesAreLockedDuringARun) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    lesson.setSpeed("1");
    InPause p(lesson, 5, [&] {
        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f.Command1, &f.Check2, &f.Combo1, &f.syoki, &f.end})
            EXPECT_TRUE(lesson.window().reachable(*c)) << c->name();
        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f.Command2, &f.Check1, &f.Check3, &f.Command5, &f.Command6})
            EXPECT_FALSE(c->enabled()) << c->name();
        // A click on a locked hint box changes nothing.
        lesson.click(f.Check1);
        lesson.click(f.Check3);
        EXPECT_EQ(f.Check1.value(), 0);
        EXPECT_EQ(f.Check3.value(), 1);
        lesson.setSpeed("0");
    });
    lesson.click(f.Command1);
    EXPECT_TRUE(p.landed);
    EXPECT_EQ(f.Elapsed, 211);
    EXPECT_NEAR(f.Picture3.left(), 634, kNear);  // still the hint-2 run: no box changed
    EXPECT_EQ(f.Text3.text(), " 1260m");
}

// A speed box that asks for no pause pumps no events: input queued before the run waits for
// its end.
class NoPause : public ::testing::TestWithParam<const char*> {};

TEST_P(NoPause, InputWaitsUntilTheRunEnds) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed(GetParam());
    ASSERT_EQ(f.Combo1.text(), GetParam());
    int handledAt = -1;
    Lesson::later(0, [&] {
        handledAt = f.Elapsed;
        lesson.click(f.Check2);
    });
    const long pumps = screen::headless::pumps();
    lesson.click(f.Command1);
    EXPECT_EQ(f.Elapsed, 291);
    EXPECT_EQ(screen::headless::pumps(), pumps) << "the run pumped";
    EXPECT_EQ(handledAt, -1) << "handled inside the run";
    EXPECT_EQ(screen::headless::now(), 0) << "the run waited";
    Lesson::idle();
    EXPECT_EQ(handledAt, 291);
    EXPECT_TRUE(f.Text4.visible());
    EXPECT_EQ(f.Text4.text(), "");  // the box was ticked after the last step
}

INSTANTIATE_TEST_SUITE_P(Speeds, NoPause, ::testing::Values("0", "", "abc", "-5", "0.5"),
                         [](const auto& info) {
                             const std::string s = info.param;
                             return s.empty() ? std::string("empty") : testName("speed" + s);
                         });

// Every step pauses for what the speed box holds, by the tick counter: the run takes the sum.
TEST(RunPauses, EachStepWaitsTheSpeedBoxsMilliseconds) {
    const struct {
        const char* speed;
        bool hint;
        double totalMs;
    } rows[] = {{"20", false, 290 * 20},
                {"01", false, 290},
                {"160", true, 210 * 160},
                {"2.5", true, 210 * 2},
                {"3.5", false, 290 * 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        Lesson lesson;
        Form1& f = lesson.form();
        lesson.start();
        if (row.hint)
            lesson.click(f.Check1);
        lesson.setSpeed(row.speed);
        lesson.click(f.Command1);
        EXPECT_EQ(screen::headless::now(), row.totalMs);
    }
}

}  // namespace
