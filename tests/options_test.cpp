// SPDX-License-Identifier: MIT
// The hint boxes and the time box: what each user action ends in, the order in which the Click
// handlers run when one hint box clears the other, what the boxes leave alone, and how they
// behave around the lesson-screen reset and during a run.
#include <gtest/gtest.h>

#include "expect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "hooks.h"
#include "named.h"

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
        EXPECT_EQ(static_cast<QCheckBox*>(lesson.widget(*box))->isChecked(), box->value() != 0)
            << box->name() << " shows another value than it holds";
    EXPECT_NEAR(f.Picture2.top(), want.topA, kNear);
    EXPECT_NEAR(f.Picture2.left(), want.leftA, kNear);
    EXPECT_NEAR(f.Picture3.top(), want.topB, kNear);
    EXPECT_NEAR(f.Picture3.left(), want.leftB, kNear);
    EXPECT_EQ(lesson.widget(f.Picture3)->geometry().topLeft(),
              QPoint(qRound(want.leftB), qRound(want.topB)));
    for (const screen::Control* c :
         std::initializer_list<const screen::Control*>{&f.Line2, &f.Line6, &f.Label4, &f.Label5})
        EXPECT_EQ(c->visible(), want.tracks) << c->name();
    for (const screen::Control* c : {&f.Text2, &f.Text3}) {
        EXPECT_EQ(c->visible(), want.readouts) << c->name();
        EXPECT_EQ(lesson.widget(*c)->isVisible(), want.readouts) << c->name();
    }
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5})
        EXPECT_EQ(c->visible(), want.time) << c->name();
    for (const screen::Control* c : {&f.Text4, &f.Text5})
        EXPECT_EQ(lesson.widget(*c)->isVisible(), want.time) << c->name();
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
        QPoint at;
    } readouts[] = {{f.Text2, {840, 440}}, {f.Text3, {840, 480}}};
    for (const auto& r : readouts) {
        SCOPED_TRACE(r.box.name());
        EXPECT_EQ(r.box.text(), "");
        EXPECT_EQ(r.box.left(), r.at.x());
        EXPECT_EQ(r.box.top(), r.at.y());
        QWidget* w = lesson.widget(r.box);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->geometry(), QRect(r.at, QSize(81, 30)));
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
    EXPECT_NEAR(f.Text2.left(), 554, kNear);
    EXPECT_NEAR(f.Text3.left(), 554, kNear);
    EXPECT_EQ(f.Text2.top(), 265);
    EXPECT_EQ(f.Text3.top(), 349);
    EXPECT_EQ(f.Text2.text(), " 1260m");
    EXPECT_EQ(f.Text3.text(), " 1260m");
    EXPECT_EQ(lesson.widget(f.Text2)->geometry().topLeft(), QPoint(554, 265));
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
    // The tracks are painted on the form: olive at A's track, beside the figures on the road.
    const QImage shot = lesson.grab();
    EXPECT_EQ(QColor(shot.pixel(500, 296)), QColor(192, 192, 0));
    EXPECT_EQ(QColor(shot.pixel(500, 380)), QColor(192, 192, 0));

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
// During a run. Input is given inside a manual run's wait for a step: each action runs in its
// own turn of the event loop, scheduled when the one before has returned, so that a step taken
// by one action has been drawn before the next runs.

class InWait {
public:
    InWait(Lesson& lesson, std::vector<std::function<void()>> actions)
        : lesson_(lesson), actions_(std::move(actions)) {}

    // Clicks "手 動" and returns when the run has ended.
    void play() {
        QTimer::singleShot(0, &context_, [this] { next(); });
        QTimer::singleShot(20000, &context_, [this] {
            ADD_FAILURE() << "the run still waits after " << done_ << " actions";
            done_ = actions_.size();
            lesson_.form().Elapsed = 30000;  // out of every range, so that the run ends
            lesson_.form().StepDelta = 2;
        });
        lesson_.click(lesson_.form().Command2);
        EXPECT_EQ(done_, actions_.size()) << "the run ended before all its input";
        done_ = actions_.size();
    }

private:
    void next() {
        if (done_ == actions_.size())
            return;
        actions_[done_++]();
        QTimer::singleShot(0, &context_, [this] { next(); });
    }

    Lesson& lesson_;
    std::vector<std::function<void()>> actions_;
    size_t done_ = 0;
    QObject context_;
};

TEST(TimeBox, ShowsAndHidesItsReadoutsInsideARun) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    auto timeShown = [&](bool shown) {
        for (const screen::Control* c : std::initializer_list<const screen::Control*>{
                 &f.Label1, &f.Label2, &f.Label11, &f.Text4, &f.Text5})
            EXPECT_EQ(c->visible(), shown) << c->name();
        EXPECT_EQ(lesson.widget(f.Text4)->isVisible(), shown);
        EXPECT_EQ(lesson.widget(f.Text5)->isVisible(), shown);
    };
    auto texts = [&](const char* a, const char* b) {
        EXPECT_EQ(f.Text4.text(), a);
        EXPECT_EQ(f.Text5.text(), b);
    };
    auto forward = [&] { lesson.key(Qt::Key_Right); };
    auto back = [&] { lesson.key(Qt::Key_Left); };
    InWait run(lesson, {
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
                       });
    run.play();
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
            for (const screen::CheckBox* box : {&f.Check1, &f.Check3}) {
                EXPECT_FALSE(box->enabled()) << box->name();
                EXPECT_FALSE(lesson.widget(*box)->isEnabled()) << box->name();
                lesson.click(*box);
            }
            EXPECT_EQ(f.Check1.value(), 0);
            EXPECT_EQ(f.Check3.value(), 1);
            EXPECT_TRUE(log.entries.empty());
            EXPECT_TRUE(f.Text2.visible());
            clicked = true;
        };
        if (manual) {
            InWait run(lesson,
                       {[&] { lesson.key(Qt::Key_Right); }, tryBoxes,
                        [&] { lesson.key(Qt::Key_Left); }, [&] { lesson.key(Qt::Key_Left); }});
            run.play();
        } else {
            // Timers fire only inside the run's pauses, whatever the machine's speed.
            lesson.setSpeed("1");
            QObject context;
            QTimer::singleShot(10, &context, [&] {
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
