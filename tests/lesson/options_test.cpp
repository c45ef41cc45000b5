// SPDX-License-Identifier: MIT
// The hint boxes and the time box: what each user action ends in, the order in which the Click
// handlers run when one hint box clears the other, what the boxes leave alone, and how they
// behave around the lesson-screen reset and during a run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "probes.h"
#include "tests/expect.h"
#include "tests/named.h"
#include "tests/support/hooks.h"

namespace {

// Everything the three boxes govern, and their values.
struct Scene {
    int v1, v3, v2;  // Check1, Check3, Check2
    float topA, leftA, topB, leftB;
    bool tracks;    // Line2, Line6 and the track labels Label4, Label5
    bool readouts;  // Text2, Text3
    bool time;      // Label1, Label2, Label11, Text4, Text5
};

constexpr Scene kPlain{0, 0, 0, 181, 67, 181, 67, false, false, false};

// The same controls, each on its own and on screen: a scene that holds together.
void expectScene(Lesson& lesson, const Scene& want) {
    Form1& f = lesson.form();
    EXPECT_EQ(f.Check1.value(), want.v1);
    EXPECT_EQ(f.Check3.value(), want.v3);
    EXPECT_EQ(f.Check2.value(), want.v2);
    for (const screen::CheckBox* box : {&f.Check1, &f.Check3, &f.Check2})
        EXPECT_EQ(lesson.window().viewOf(*box).shown().text, std::to_string(box->value()))
            << box->name() << " shows another value than it holds";
    EXPECT_NEAR(f.Picture2.top(), want.topA, kNear);
    EXPECT_NEAR(f.Picture2.left(), want.leftA, kNear);
    EXPECT_NEAR(f.Picture3.top(), want.topB, kNear);
    EXPECT_NEAR(f.Picture3.left(), want.leftB, kNear);
    for (const screen::Control* c :
         std::initializer_list<const screen::Control*>{&f.Line2, &f.Line6, &f.Label4, &f.Label5})
        EXPECT_EQ(c->visible(), want.tracks) << c->name();
    for (const screen::Control* c : {&f.Text2, &f.Text3}) {
        EXPECT_EQ(c->visible(), want.readouts) << c->name();
        EXPECT_EQ(lesson.window().visible(*c), want.readouts) << c->name();
    }
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5})
        EXPECT_EQ(c->visible(), want.time) << c->name();
}

std::string layoutText(Form1& f) {
    char s[96];
    std::snprintf(s, sizeof s, "A %ld/%ld B %ld/%ld tracks %d readouts %d time %d",
                  std::lround(f.Picture2.top()), std::lround(f.Picture2.left()),
                  std::lround(f.Picture3.top()), std::lround(f.Picture3.left()),
                  int(f.Line2.visible()), int(f.Text2.visible()), int(f.Text4.visible()));
    return s;
}

// Wraps the three boxes' Click handlers: "+Check1" when one starts, "-Check1 <scene>" when it
// returns, so that a nested handler shows inside the outer one together with what it left.
class HandlerLog {
public:
    explicit HandlerLog(Form1& f) {
        for (screen::CheckBox* box : {&f.Check1, &f.Check3, &f.Check2})
            hooks_.push_back(
                std::make_unique<Hook<>>(box->onClick, [this, &f, box](const auto& click) {
                    entries.push_back("+" + box->name());
                    click();
                    entries.push_back("-" + box->name() + " " + layoutText(f));
                }));
    }
    std::vector<std::string> entries;

private:
    std::vector<std::unique_ptr<Hook<>>> hooks_;
};

// What none of the three handlers may change: the read-outs' texts and places, the lines other
// than the tracks, every control's enabled state, the buttons' captions and the two integers.
std::string untouched(Form1& f) {
    std::string s =
        "Elapsed " + std::to_string(f.Elapsed) + " StepDelta " + std::to_string(f.StepDelta) + "\n";
    for (screen::TextBox* t : {&f.Text2, &f.Text3, &f.Text4, &f.Text5})
        s += t->name() + " '" + t->text() + "' " + std::to_string(t->left()) + "," +
             std::to_string(t->top()) + "\n";
    for (screen::LineShape* l : {&f.Line1, &f.Line3, &f.Line4, &f.Line5, &f.Line7})
        s += l->name() + " " + std::to_string(l->x1()) + "," + std::to_string(l->y1()) + " " +
             std::to_string(l->x2()) + "," + std::to_string(l->y2()) + " " +
             std::to_string(l->visible()) + "\n";
    for (screen::Control* c : f.stacking()) s += c->name() + (c->enabled() ? " on" : " off") + "\n";
    for (screen::CommandButton* b :
         {&f.syoki, &f.end, &f.Command1, &f.Command2, &f.Command5, &f.Command6})
        s += b->name() + " '" + b->caption() + "'\n";
    return s;
}

// ---------------------------------------------------------------------------------------------
// Every user action on the lesson screen. Before the action, the boxes named in `before` are
// ticked by clicks and a whole automatic run is played, so that the read-outs, the bars and
// markers and Elapsed hold values that a handler would visibly disturb.

struct Action {
    const char* name;
    std::vector<const char*> before;  // boxes ticked first
    const char* click;                // the box the user clicks
    std::vector<std::string> handlers;
    Scene after;
};

const Scene kHint1{1, 0, 0, 246, 67, 330, 67, true, false, false};
const Scene kHint2{0, 1, 0, 246, 67, 330, 67, true, true, false};

const Action kActions[] = {
    {"TickHint1",
     {},
     "Check1",
     {"+Check1", "-Check1 A 246/67 B 330/67 tracks 1 readouts 0 time 0"},
     kHint1},
    {"TickHint1OverHint2",
     {"Check3"},
     "Check1",
     {"+Check1", "+Check3", "-Check3 A 181/67 B 181/61 tracks 0 readouts 0 time 0",
      "-Check1 A 246/67 B 330/67 tracks 1 readouts 0 time 0"},
     kHint1},
    {"UntickHint1",
     {"Check1"},
     "Check1",
     {"+Check1", "-Check1 A 181/67 B 181/67 tracks 0 readouts 0 time 0"},
     kPlain},
    {"TickHint2",
     {},
     "Check3",
     {"+Check3", "-Check3 A 246/67 B 330/67 tracks 1 readouts 1 time 0"},
     kHint2},
    {"TickHint2OverHint1",
     {"Check1"},
     "Check3",
     {"+Check3", "+Check1", "-Check1 A 181/67 B 181/67 tracks 0 readouts 0 time 0",
      "-Check3 A 246/67 B 330/67 tracks 1 readouts 1 time 0"},
     kHint2},
    {"UntickHint2",
     {"Check3"},
     "Check3",
     {"+Check3", "-Check3 A 181/67 B 181/61 tracks 0 readouts 0 time 0"},
     {0, 0, 0, 181, 67, 181, 61, false, false, false}},
    // The time box moves nothing: the figures stay where the plain run ended.
    {"TickTime",
     {},
     "Check2",
     {"+Check2", "-Check2 A 181/850 B 181/886 tracks 0 readouts 0 time 1"},
     {0, 0, 1, 181, 850, 181, 886, false, false, true}},
    {"UntickTime",
     {"Check2"},
     "Check2",
     {"+Check2", "-Check2 A 181/850 B 181/886 tracks 0 readouts 0 time 0"},
     {0, 0, 0, 181, 850, 181, 886, false, false, false}},
};

void PrintTo(const Action& a, std::ostream* os) {
    *os << a.name;
}

screen::CheckBox& boxNamed(Form1& f, const std::string& name) {
    return name == "Check1" ? f.Check1 : name == "Check3" ? f.Check3 : f.Check2;
}

class UserAction : public ::testing::TestWithParam<Action> {};

TEST_P(UserAction, RunsTheHandlersInOrderAndEndsInItsState) {
    const Action& a = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    for (const char* name : a.before) lesson.click(boxNamed(f, name));
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    ASSERT_GT(f.Elapsed, 200);

    HandlerLog log(f);
    const std::string before = untouched(f);
    lesson.click(boxNamed(f, a.click));

    EXPECT_EQ(log.entries, a.handlers);
    expectScene(lesson, a.after);
    EXPECT_EQ(untouched(f), before);
}

INSTANTIATE_TEST_SUITE_P(Table, UserAction, ::testing::ValuesIn(kActions), byName);

// ---------------------------------------------------------------------------------------------

TEST(HintTwo, OnAFreshLessonScreenShowsEmptyReadoutsWhereTheyWereMade) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    const struct {
        const screen::TextBox& box;
        float left, top;
    } readouts[] = {{f.Text2, 840, 440}, {f.Text3, 840, 480}};
    for (const auto& r : readouts) {
        SCOPED_TRACE(r.box.name());
        EXPECT_EQ(r.box.text(), "");
        EXPECT_EQ(r.box.left(), r.left);
        EXPECT_EQ(r.box.top(), r.top);
        EXPECT_TRUE(lesson.window().visible(r.box));
    }
}

TEST(HintTwo, OffAndOnAfterARunRestoresTheFiguresButNotTheReadouts) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    ASSERT_EQ(f.Text2.text(), " 1260m");

    lesson.click(f.Check3);
    expectScene(lesson, {0, 0, 0, 181, 67, 181, 61, false, false, false});
    lesson.click(f.Check3);
    expectScene(lesson, kHint2);
    // The read-outs stand where the last step of the run put them, with its distances.
    expectReadoutsAtMeeting(f);
}

// ---------------------------------------------------------------------------------------------
// The lesson-screen reset with a hint box ticked keeps the box and the tracks but puts both
// figures on the road; the box off and on again, or a run, brings the hint layout back.

struct Ticked {
    const char* name;
    bool hint2;
};

void PrintTo(const Ticked& t, std::ostream* os) {
    *os << t.name;
}

class ResetWithHint : public ::testing::TestWithParam<Ticked> {};

TEST_P(ResetWithHint, KeepsTheTracksAndPutsTheFiguresOnTheRoad) {
    const bool hint2 = GetParam().hint2;
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    screen::CheckBox& box = hint2 ? f.Check3 : f.Check1;
    lesson.click(box);
    lesson.click(f.syoki);

    const Scene reset{hint2 ? 0 : 1, hint2 ? 1 : 0, 0, 181, 67, 181, 67, true, hint2, false};
    expectScene(lesson, reset);
    EXPECT_EQ(f.Text2.text(), "");
    EXPECT_EQ(f.Text2.left(), 840);
    EXPECT_EQ(f.Text3.top(), 480);

    lesson.click(box);
    lesson.click(box);
    expectScene(lesson, hint2 ? kHint2 : kHint1);

    // A run started from the reset screen also uses the hint layout.
    lesson.click(f.syoki);
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    EXPECT_EQ(f.Picture2.top(), 246);
    EXPECT_EQ(f.Picture3.top(), 330);
    EXPECT_EQ(f.Elapsed, 211);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ResetWithHint,
                         ::testing::Values(Ticked{"Hint1", false}, Ticked{"Hint2", true}), byName);

// ---------------------------------------------------------------------------------------------
// During a run. Input is given inside a manual run's wait for a step (probes.h: Script), each
// action in a pump of its own, so that a step taken by one action has been drawn before the
// next runs.

TEST(TimeBox, ShowsAndHidesItsReadoutsInsideARun) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    auto timeShown = [&](bool shown) {
        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5})
            EXPECT_EQ(c->visible(), shown) << c->name();
        EXPECT_EQ(lesson.window().visible(f.Text4), shown);
    };
    auto texts = [&](const char* a, const char* b) {
        EXPECT_EQ(f.Text4.text(), a);
        EXPECT_EQ(f.Text5.text(), b);
    };
    auto forward = [&] { lesson.key(keys::kRight); };
    auto back = [&] { lesson.key(keys::kLeft); };
    Script run(lesson);
    for (const auto& action : std::vector<std::function<void()>>{
             [&] {
                 ASSERT_EQ(f.Elapsed, 0);
                 lesson.click(f.Check2);
                 timeShown(true);
                 texts("", "");  // written from the next step on
             },
             forward,
             [&] {
                 ASSERT_EQ(f.Elapsed, 2);
                 texts(" 0.2分", " 0.0分");
                 lesson.click(f.Check2);
                 timeShown(false);
             },
             forward,
             [&] {
                 ASSERT_EQ(f.Elapsed, 4);
                 texts(" 0.2分", " 0.0分");  // not written while hidden
                 lesson.click(f.Check2);
                 timeShown(true);
                 texts(" 0.2分", " 0.0分");
             },
             back,
             [&] { texts(" 0.2分", " 0.0分"); },
             back,
             [&] { texts(" 0.0分", " 0.0分"); },
             back,
         })
        run.then(action);
    run.play(f.Command2);
    EXPECT_EQ(f.Elapsed, -2);
    timeShown(true);
    EXPECT_TRUE(f.Check2.enabled());
}

// The hint boxes are disabled during both runs: a click on them changes nothing and runs no
// handler; afterwards they work again.
TEST(HintBoxes, CannotChangeDuringARun) {
    for (const bool manual : {true, false}) {
        SCOPED_TRACE(manual ? "manual run" : "automatic run");
        Lesson lesson;
        Form1& f = lesson.form();
        lesson.start();
        lesson.click(f.Check3);
        HandlerLog log(f);
        bool clicked = false;
        auto tryBoxes = [&] {
            for (screen::CheckBox* box : {&f.Check1, &f.Check3}) {
                EXPECT_FALSE(box->enabled()) << box->name();
                lesson.click(*box);
            }
            EXPECT_EQ(f.Check1.value(), 0);
            EXPECT_EQ(f.Check3.value(), 1);
            EXPECT_TRUE(log.entries.empty());
            EXPECT_TRUE(f.Text2.visible());
            clicked = true;
        };
        if (manual) {
            Script(lesson)
                .then([&] { lesson.key(keys::kRight); })
                .then(tryBoxes)
                .times(2, [&] { lesson.key(keys::kLeft); })
                .play(f.Command2);
        } else {
            lesson.setSpeed("1");
            Lesson::later(10, [&] {
                tryBoxes();
                lesson.setSpeed("0");
            });
            lesson.click(f.Command1);
            ASSERT_EQ(f.Elapsed, 211);
        }
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(f.Check1.enabled());
        EXPECT_TRUE(f.Check3.enabled());
        lesson.click(f.Check1);
        EXPECT_EQ(f.Check1.value(), 1);
        EXPECT_EQ(f.Check3.value(), 0);
    }
}

}  // namespace
