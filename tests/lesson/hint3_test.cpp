// SPDX-License-Identifier: MIT
// The third hint's panel as the window shows it: its live line, the solution shown from the
// meeting on, and the walkers' lines on the graph at the steps that matter, in automatic and
// manual runs, forwards and back, through resets; its box, which stays usable during runs and
// changes nothing of the walk; and, unticked, a panel that is neither seen nor reached.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lesson/hint3panel.h"
#include "lesson/walkmodel.h"
#include "probes.h"

namespace {

// Where each walker's line ends on the graph: the textbook's graph spans 29 minutes across
// kPlotOrigin to kPlotTopRight and 2000 m up. A walks 6 m a tenth of a minute from step 0, B 7 m
// from step 30.
struct End {
    int x, y;
    friend bool operator==(End, End) = default;
};
End endAt(int step, int metres) {
    const double across = (hint3::kPlotTopRight.x - hint3::kPlotOrigin.x) / 290.0;
    const double up = (hint3::kPlotOrigin.y - hint3::kPlotTopRight.y) / 2000.0;
    return {int(std::lround(hint3::kPlotOrigin.x + across * step)),
            int(std::lround(hint3::kPlotOrigin.y - up * metres))};
}
End endA(int step) {
    return endAt(step, 6 * step);
}
End endB(int step) {
    return endAt(std::max(step, 30), 7 * std::max(step - 30, 0));
}

struct Row {
    int step;
    const char* line;
    bool caughtUp;
};

const Row kRows[] = {
    {0, "Ｂさんはまだ出発していない：Ａさん 0 m、Ｂさん 0 m、差 0 m", false},
    {28, "Ｂさんはまだ出発していない：Ａさん 168 m、Ｂさん 0 m、差 168 m", false},
    {29, "Ｂさんはまだ出発していない：Ａさん 174 m、Ｂさん 0 m、差 174 m", false},
    {30, "Ｂさんが出発してから 0.0 分：Ａさん 180 m、Ｂさん 0 m、差 180 m", false},
    {31, "Ｂさんが出発してから 0.1 分：Ａさん 186 m、Ｂさん 7 m、差 179 m", false},
    {32, "Ｂさんが出発してから 0.2 分：Ａさん 192 m、Ｂさん 14 m、差 178 m", false},
    {208, "Ｂさんが出発してから 17.8 分：Ａさん 1248 m、Ｂさん 1246 m、差 2 m", false},
    {209, "Ｂさんが出発してから 17.9 分：Ａさん 1254 m、Ｂさん 1253 m、差 1 m", false},
    {210, "Ｂさんが出発してから 18.0 分：Ａさん 1260 m、Ｂさん 1260 m、差 0 m", true},
    {211, "Ｂさんが出発してから 18.1 分：Ａさん 1266 m、Ｂさん 1267 m、Ｂさんが 1 m 先", true},
    {212, "Ｂさんが出発してから 18.2 分：Ａさん 1272 m、Ｂさん 1274 m、Ｂさんが 2 m 先", true},
    {290, "Ｂさんが出発してから 26.0 分：Ａさん 1740 m、Ｂさん 1820 m、Ｂさんが 80 m 先", true},
};

const Row* rowAt(int step) {
    for (const Row& r : kRows)
        if (r.step == step)
            return &r;
    return nullptr;
}

// What the window shows of the panel, with the lines' ends in form pixels.
struct Seen {
    bool panel;
    std::string line;
    int solutionShown, solutionItems;  // of the items shown only from the meeting on
    bool drawnA, drawnB;
    End a, b;
};

Seen seen(Lesson& lesson) {
    Form1& f = lesson.form();
    const auto& w = lesson.window();
    Seen s{w.visible(f.Picture4), w.viewOf(*f.hint3.live).shown().text, 0, 0, false, false, {}, {}};
    for (const screen::Control* c : f.hint3.fromReveal) {
        ++s.solutionItems;
        s.solutionShown += w.viewOf(*c).shown().visible;
    }
    const auto end = [&](const screen::LineShape& l) {
        const auto& shown = w.viewOf(l).shown();
        return End{shown.x2 + static_cast<int>(f.Picture4.left()),
                   shown.y2 + static_cast<int>(f.Picture4.top())};
    };
    s.drawnA = w.viewOf(*f.hint3.walkerA).shown().visible;
    s.drawnB = w.viewOf(*f.hint3.walkerB).shown().visible;
    s.a = end(*f.hint3.walkerA);
    s.b = end(*f.hint3.walkerB);
    return s;
}

void expectPanelAt(Lesson& lesson, const Row& r) {
    SCOPED_TRACE("step " + std::to_string(r.step));
    const Seen s = seen(lesson);
    EXPECT_TRUE(s.panel);
    EXPECT_EQ(s.line, r.line);
    ASSERT_GT(s.solutionItems, 0);
    EXPECT_EQ(s.solutionShown, r.caughtUp ? s.solutionItems : 0) << "the solution shows in part";
    EXPECT_EQ(s.drawnA, r.step > 0);
    EXPECT_EQ(s.drawnB, r.step > 30);
    if (s.drawnA) {
        EXPECT_EQ(s.a, endA(r.step)) << s.a.x << "," << s.a.y;
    }
    if (s.drawnB) {
        EXPECT_EQ(s.b, endB(r.step)) << s.b.x << "," << s.b.y;
    }
}

// The lesson screen with the third hint ticked, after the given hint box: ticking the third
// hint clears it, and the walk is the plain one.
Form1& ticked(Lesson& lesson, screen::CheckBox Form1::*before = nullptr) {
    lesson.start();
    Form1& f = lesson.form();
    if (before)
        lesson.click(f.*before);
    lesson.click(f.Check4);
    EXPECT_EQ(f.Check1.value() + f.Check3.value(), 0) << "a hint box stays ticked";
    return f;
}

// --- Automatic runs ------------------------------------------------------------------------

struct AutoCase {
    const char* name;
    screen::CheckBox Form1::*before;
    int lastStep;
};

class Hint3Auto : public ::testing::TestWithParam<AutoCase> {};

TEST_P(Hint3Auto, EveryStepThatMattersShowsInThePauseAfterIt) {
    Lesson lesson;
    Form1& f = ticked(lesson, GetParam().before);
    lesson.setSpeed("1");
    std::vector<std::unique_ptr<InPause>> pauses;
    int checked = 0;
    for (const Row& r : kRows)
        if (r.step > 0 && r.step <= GetParam().lastStep)
            pauses.push_back(std::make_unique<InPause>(lesson, r.step, [&lesson, &r, &checked] {
                expectPanelAt(lesson, r);
                ++checked;
            }));
    lesson.click(f.Command1);
    EXPECT_EQ(checked, int(pauses.size()));
    // The run has ended; the panel stays at its last step until the reset.
    expectPanelAt(lesson, *rowAt(GetParam().lastStep));
    lesson.click(f.syoki);
    expectPanelAt(lesson, *rowAt(0));
    EXPECT_EQ(f.Check4.value(), 1) << "the reset changed the box";
}

INSTANTIATE_TEST_SUITE_P(Runs, Hint3Auto,
                         ::testing::Values(AutoCase{"Plain", nullptr, 290},
                                           AutoCase{"AfterHint1", &Form1::Check1, 290}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reset inside a run's pause puts the panel back at the start; the run then goes on from the
// step after, and so does the panel.
TEST(Hint3, AResetInsideARunShowsTheStartAndTheRunGoesOnWithThePanel) {
    Lesson lesson;
    Form1& f = ticked(lesson);
    lesson.setSpeed("1");
    std::vector<Seen> afterReset;
    InPause reset(lesson, 212, [&] {
        lesson.click(f.syoki);
        afterReset.push_back(seen(lesson));
    });
    InPause next(lesson, 213, [&] { afterReset.push_back(seen(lesson)); });
    lesson.click(f.Command1);
    ASSERT_EQ(afterReset.size(), 2u);
    EXPECT_EQ(afterReset[0].line, kRows[0].line);
    EXPECT_EQ(afterReset[0].solutionShown, 0);
    EXPECT_FALSE(afterReset[0].drawnA || afterReset[0].drawnB);
    EXPECT_EQ(
        afterReset[1].line,
        std::string("Ｂさんが出発してから 18.3 分：Ａさん 1278 m、Ｂさん 1281 m、Ｂさんが 3 m 先"));
    EXPECT_EQ(afterReset[1].solutionShown, afterReset[1].solutionItems);
}

// --- Manual runs ---------------------------------------------------------------------------

struct ManualCase {
    const char* name;
    screen::CheckBox Form1::*before;
    int lastStep;
};

class Hint3Manual : public ::testing::TestWithParam<ManualCase> {};

// Forwards to the last step, then back past the start: the solution shows from the meeting on
// and hides again a step before it.
TEST_P(Hint3Manual, ForwardsAndBackEveryStepThatMattersShows) {
    Lesson lesson;
    Form1& f = ticked(lesson, GetParam().before);
    const int forwards = GetParam().lastStep / 2;
    int actions = 0, checked = 0;
    Script(lesson)
        .times(2 * forwards + 1,
               [&] {
                   if (const Row* r = rowAt(f.Elapsed)) {
                       expectPanelAt(lesson, *r);
                       ++checked;
                   }
                   lesson.click(actions++ < forwards ? f.Command6 : f.Command5);
               })
        .play(f.Command2);
    int even = 0;
    for (const Row& r : kRows) even += r.step % 2 == 0 && r.step <= GetParam().lastStep;
    EXPECT_EQ(checked, 2 * even - 1) << "the last step is seen once, every other one twice";
    // Stepped back past the start, the panel shows the start of the walk.
    expectPanelAt(lesson, *rowAt(0));
}

INSTANTIATE_TEST_SUITE_P(Runs, Hint3Manual,
                         ::testing::Values(ManualCase{"Plain", nullptr, 290},
                                           ManualCase{"AfterHint2", &Form1::Check3, 290}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The box -------------------------------------------------------------------------------

TEST(Hint3, UntickedNothingOfThePanelIsSeenOrReached) {
    Lesson lesson;
    Form1& f = lesson.form();
    const auto& w = lesson.window();
    const auto nothingSeen = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(w.visible(f.Picture4));
        EXPECT_FALSE(w.reachable(f.Picture4));
        for (const screen::Control* c : f.stacking())
            if (c->parent() == &f.Picture4) {
                EXPECT_FALSE(w.visible(*c)) << c->name();
            }
        for (std::size_t i = 0; i < f.tabOrder().size(); ++i) {
            lesson.key(keys::kTab);
            EXPECT_NE(w.focus(), &f.Picture4);
        }
    };
    EXPECT_FALSE(w.visible(f.Check4)) << "the title screen shows the box";
    nothingSeen("title screen");
    lesson.start();
    EXPECT_TRUE(w.reachable(f.Check4));
    EXPECT_EQ(f.Check4.value(), 0);
    nothingSeen("lesson screen");
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    nothingSeen("after a run");
    // Ticked by the space bar, as a user reaches it by Tab.
    for (std::size_t i = 0; i < f.tabOrder().size() && w.focus() != &f.Check4; ++i)
        lesson.key(keys::kTab);
    ASSERT_EQ(w.focus(), &f.Check4) << "Tab does not reach the box";
    lesson.key(keys::kSpace);
    EXPECT_TRUE(w.visible(f.Picture4));
    lesson.key(keys::kTab);
    EXPECT_EQ(w.focus(), &f.Picture4) << "the panel is next in the tab order";
    expectPanelAt(lesson, *rowAt(290));
    lesson.click(f.Check4);
    nothingSeen("unticked again");
}

// What a run shows of the walk at every step, panel aside.
std::vector<std::string> walkTrace(bool toggleHint3, bool manual) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check2);
    lesson.setSpeed("1");
    std::vector<std::string> trace;
    const auto record = [&] {
        const auto& w = lesson.window();
        std::string s = std::to_string(f.Elapsed);
        for (const screen::Control* c : f.stacking()) {
            if (c == &f.Check4 || c == &f.Picture4 || c->parent() == &f.Picture4)
                continue;
            const auto& v = w.viewOf(*c).shown();
            s += " " + c->name() + (v.visible ? "+" : "-") + (v.enabled ? "e" : "d") +
                 std::to_string(v.left) + "," + std::to_string(v.top) + "," + std::to_string(v.x2) +
                 "," + std::to_string(v.y2) + v.text;
        }
        trace.push_back(s);
    };
    const auto toggle = [&] {
        EXPECT_TRUE(f.Check4.enabled()) << "the box is disabled during a run";
        if (toggleHint3)
            lesson.click(f.Check4);
    };
    if (manual) {
        Script script(lesson);
        script.times(60, [&] {
            record();
            if (f.Elapsed == 40 || f.Elapsed == 100)
                toggle();
            lesson.click(f.Command6);
        });
        script.times(61, [&] {
            record();
            lesson.click(f.Command5);
        });
        script.play(f.Command2);
    } else {
        StepProbe probe(lesson, [&](int) { record(); });
        InPause on(lesson, 40, toggle), off(lesson, 150, toggle);
        lesson.click(f.Command1);
    }
    record();
    return trace;
}

// Ticked inside a run with the first hint, the third hint clears it: the figures leave their
// tracks for the road, in view above the board, where they were across, and the run goes on.
// Ticking either of the first two hints clears the third.
TEST(Hint3, ExcludesTheFirstTwoHintsAndTheFiguresStayInView) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    const auto& w = lesson.window();
    lesson.click(f.Check1);
    lesson.setSpeed("1");
    float leftA = 0, leftB = 0;
    InPause tick(lesson, 100, [&] {
        leftA = f.Picture2.left();
        leftB = f.Picture3.left();
        lesson.click(f.Check4);
        EXPECT_EQ(f.Check1.value(), 0);
        EXPECT_TRUE(w.visible(f.Picture4));
        EXPECT_EQ(f.Picture2.top(), 181);
        EXPECT_EQ(f.Picture3.top(), 181);
        EXPECT_EQ(f.Picture2.left(), leftA);
        EXPECT_EQ(f.Picture3.left(), leftB);
        EXPECT_FALSE(w.visible(f.Line2) || w.visible(f.Label4)) << "a track shows";
    });
    InPause next(lesson, 101, [&] { EXPECT_FLOAT_EQ(f.Picture2.left(), leftA + 2.7f); });
    lesson.click(f.Command1);
    EXPECT_EQ(f.Elapsed, 211) << "the run, begun with a hint, ends at the meeting";
    for (screen::CheckBox Form1::*hint : {&Form1::Check1, &Form1::Check3}) {
        ASSERT_EQ(f.Check4.value(), 1);
        lesson.click(f.*hint);
        EXPECT_EQ(f.Check4.value(), 0);
        EXPECT_FALSE(w.visible(f.Picture4));
        lesson.click(f.*hint);
        lesson.click(f.Check4);
    }
}

// Numbers set in the set-up rewrite the board: the lake at 1,000 m gets its verdict once A has
// reached the lake, and the textbook's numbers bring the textbook's board back.
TEST(Hint3, TheBoardFollowsTheNumbersSet) {
    Lesson lesson;
    Form1& f = ticked(lesson);
    const auto& w = lesson.window();
    const auto shownWith = [&](const std::string& part) {
        for (const screen::Control* c : f.hint3.pieces)
            if (c->kind() == screen::Kind::Label &&
                static_cast<const screen::Label*>(c)->caption().find(part) != std::string::npos)
                return w.visible(*c);
        return false;
    };
    lesson.click(f.Command7);
    const char* numbers[] = {"60", "70", "3", "1000"};
    screen::TextBox* boxes[] = {&f.Text6, &f.Text7, &f.Text8, &f.Text9};
    for (int i = 0; i < 4; ++i) lesson.window().edit(*boxes[i], numbers[i]);
    lesson.click(f.Command8);
    EXPECT_TRUE(w.visible(f.Picture4));
    EXPECT_FALSE(shownWith("湖に着くまでに追いつけない")) << "the verdict shows before the walk";
    EXPECT_TRUE(shownWith("1000 m 先の湖"));
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    EXPECT_TRUE(shownWith("湖に着くまでに追いつけない"));
    EXPECT_FALSE(shownWith("18分後"));
    // The lake's mark on the board's road stands where walker A's figure has stopped.
    const hint3::Board lake = hint3::board(walk::derive({60, 70, 3, 1000}));
    std::vector<const hint3::Piece*> road;
    for (const hint3::Piece& p : lake.pieces)
        if (p.role == hint3::Role::Road)
            road.push_back(&p);
    ASSERT_EQ(road.size(), 2u);
    EXPECT_EQ(road[1]->shown, hint3::Shown::Always);
    EXPECT_NEAR(f.Picture2.left() + f.Picture2.width(), road[1]->line.from.x, 0.5);
    EXPECT_EQ(road[0]->line.to.x, road[1]->line.from.x);
    lesson.click(f.Command7);
    lesson.click(f.Command9);
    EXPECT_TRUE(shownWith("2000 m 先の湖"));
    lesson.click(f.Command1);
    EXPECT_TRUE(shownWith("18分後"));
}

TEST(Hint3, TheBoxStaysEnabledInRunsAndTogglingItChangesNothingOfTheWalk) {
    for (bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual" : "automatic");
        const auto plain = walkTrace(false, manual);
        const auto toggled = walkTrace(true, manual);
        ASSERT_GT(plain.size(), 60u);
        EXPECT_EQ(plain, toggled);
    }
}

}  // namespace
