// SPDX-License-Identifier: MIT
// The title screen that Load leaves, the lesson screen that the start/reset button makes, and
// what the reset leaves alone.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "fixture.h"
#include "hooks.h"
#include "named.h"

namespace {

std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Every property of every control, the form's state and the window's size, as name -> value,
// so that two states compare in one assertion and a difference names the property.
std::map<std::string, std::string> snapshot(Lesson& lesson, bool withGeometry = true) {
    Form1& f = lesson.form();
    std::map<std::string, std::string> s;
    for (screen::Control* c : f.stacking()) {
        const std::string n = c->name() + ".";
        s[n + "visible"] = c->visible() ? "yes" : "no";
        s[n + "enabled"] = c->enabled() ? "yes" : "no";
        s[n + "place"] = num(c->left()) + ", " + num(c->top());
        if (auto* b = dynamic_cast<screen::CommandButton*>(c))
            s[n + "caption"] = b->caption();
        if (auto* x = dynamic_cast<screen::CheckBox*>(c))
            s[n + "value"] = std::to_string(x->value());
        if (auto* t = dynamic_cast<screen::TextBox*>(c))
            s[n + "text"] = t->text();
        if (auto* m = dynamic_cast<screen::ComboBox*>(c))
            s[n + "text"] = m->text();
        if (auto* l = dynamic_cast<screen::LineShape*>(c))
            s[n + "points"] =
                num(l->x1()) + ", " + num(l->y1()) + " - " + num(l->x2()) + ", " + num(l->y2());
        if (QWidget* w = lesson.widget(*c))
            s[n + "widget shown"] = w->isVisible() ? "yes" : "no";
    }
    s["Form1.picture"] = f.picture();
    s["Elapsed"] = std::to_string(f.Elapsed);
    s["StepDelta"] = std::to_string(f.StepDelta);
    if (withGeometry) {
        s["window outer width"] = std::to_string(lesson.window().frameGeometry().width());
        s["window height"] = std::to_string(lesson.window().height());
    }
    return s;
}

struct Shown {
    const char* name;
    bool onTitle, onLesson;  // with the option boxes unticked
};

// Which controls each screen shows.
const Shown kScreens[] = {
    {"Label6", true, true},    {"Label3", true, true},     {"Combo1", true, true},
    {"syoki", true, true},     {"end", true, true},        {"Picture1", false, true},
    {"Text1", false, true},    {"Picture2", false, true},  {"Picture3", false, true},
    {"Command1", false, true}, {"Command2", false, true},  {"Command5", false, true},
    {"Command6", false, true}, {"Line1", false, true},     {"Line3", false, true},
    {"Line4", false, true},    {"Line5", false, true},     {"Line7", false, true},
    {"Check1", false, true},   {"Check2", false, true},    {"Check3", false, true},
    {"Check4", false, true},   {"Picture4", false, false}, {"Line2", false, false},
    {"Line6", false, false},   {"Label4", false, false},   {"Label5", false, false},
    {"Command7", false, true}, {"Picture5", false, false}, {"Picture6", false, false},
    {"Text2", false, false},   {"Text3", false, false},    {"Label1", false, false},
    {"Label2", false, false},  {"Label11", false, false},  {"Text4", false, false},
    {"Text5", false, false},
};

void expectScreen(Lesson& lesson, bool lessonScreen) {
    const auto s = snapshot(lesson);
    // Every control but the third hint's board and the set-up's and the lake mark's items,
    // which show with their boxes.
    const auto& all = lesson.form().stacking();
    ASSERT_EQ(std::size(kScreens), std::count_if(all.begin(), all.end(), [&](auto* c) {
                  const Form1& f = lesson.form();
                  return c->parent() != &f.Picture4 && c->parent() != &f.Picture5 &&
                         c->parent() != &f.Picture6;
              }));
    for (const Shown& row : kScreens) {
        SCOPED_TRACE(row.name);
        const bool want = lessonScreen ? row.onLesson : row.onTitle;
        const std::string n = row.name;
        if (n == "Text1") {  // shown in itself; its parent hides it on the title screen
            EXPECT_EQ(s.at(n + ".visible"), "yes");
        } else {
            EXPECT_EQ(s.at(n + ".visible"), want ? "yes" : "no");
        }
        if (s.count(n + ".widget shown")) {
            EXPECT_EQ(s.at(n + ".widget shown"), want ? "yes" : "no");
        }
    }
}

// The lesson screen's places and texts that every reset puts back.
void expectStartOfTheWalk(Lesson& lesson) {
    const auto s = snapshot(lesson);
    EXPECT_EQ(s.at("syoki.caption"), "初期画面");
    EXPECT_EQ(s.at("window outer width"), "950");
    EXPECT_EQ(s.at("Picture2.place"), "67, 181");
    EXPECT_EQ(s.at("Picture3.place"), "67, 181");
    EXPECT_EQ(s.at("StepDelta"), "0");
    EXPECT_EQ(s.at("Command5.enabled"), "no");
    EXPECT_EQ(s.at("Command6.enabled"), "no");
    EXPECT_EQ(s.at("Line3.points"), "584, 510 - 608, 510");
    EXPECT_EQ(s.at("Line4.points"), "624, 510 - 648, 510");
    EXPECT_EQ(s.at("Line5.points"), "664, 510 - 688, 510");
    EXPECT_EQ(s.at("Line7.points"), "704, 510 - 728, 510");
    for (const char* t : {"Text2", "Text3", "Text4", "Text5"})
        EXPECT_EQ(s.at(std::string(t) + ".text"), "") << t;
    EXPECT_EQ(s.at("Text2.place"), "840, 440");
    EXPECT_EQ(s.at("Text3.place"), "840, 480");
    EXPECT_EQ(s.at("Form1.picture"), "");
}

}  // namespace

// Load runs once, with the form and every control's widget made and the window not yet shown.
TEST(TitleScreen, LoadRunsOnceBeforeTheWindowIsShown) {
    Form1 form;
    screen::Window window(form);
    int loads = 0;
    bool shownAtLoad = true, widgetsAtLoad = false;
    Hook<> hook(form.onLoad, [&](const auto& load) {
        ++loads;
        shownAtLoad = window.isVisible();
        widgetsAtLoad = window.widgetOf(form.syoki) && window.widgetOf(form.Text1);
        load();
    });
    window.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(shownAtLoad);
    EXPECT_TRUE(widgetsAtLoad);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(form.syoki.caption(), "スタート");
}

TEST(TitleScreen, LoadHidesTheLessonAndKeepsTheIllustration) {
    Lesson lesson;
    expectScreen(lesson, false);
    Form1& f = lesson.form();
    EXPECT_EQ(f.syoki.caption(), "スタート");
    EXPECT_EQ(f.scaleMode(), screen::Form::ScaleMode::Pixel);
    EXPECT_EQ(f.picture(), "title");
    EXPECT_EQ(lesson.window().size(), QSize(696, 519));
    EXPECT_EQ(lesson.window().windowTitle(), QString("３.１次方程式 (by Orvaine)"));
    EXPECT_EQ(f.Combo1.text(), "20");
    EXPECT_EQ(static_cast<QComboBox*>(lesson.widget(f.Combo1))->currentText(), "20");
}

TEST(LessonScreen, FirstResetOpensItAndASecondChangesNothingMore) {
    Lesson lesson;
    const int height = lesson.window().height();
    lesson.start();
    expectScreen(lesson, true);
    expectStartOfTheWalk(lesson);
    EXPECT_EQ(lesson.window().height(), height);
    const auto first = snapshot(lesson);

    lesson.click(lesson.form().syoki);
    EXPECT_EQ(snapshot(lesson), first);
}

// Whatever the walk and the user changed, a reset puts the same lesson screen back.
TEST(LessonScreen, ResetPutsBackWhatTheWalkMoved) {
    Lesson lesson;
    lesson.start();
    const auto fresh = snapshot(lesson);
    Form1& f = lesson.form();
    f.Picture2.setLeft(300.7f);
    f.Picture3.setTop(330);
    f.Picture3.setLeft(250.35f);
    f.Line3.setX2(700);
    f.Line4.setY1(100);
    f.Line5.setX1(12.5f);
    f.Line7.setY2(400);
    f.Text2.setText("900m");
    f.Text2.setLeft(300);
    f.Text3.setTop(300);
    f.Text4.setText("15分");
    f.Text5.setText("12分");
    f.Command5.setEnabled(true);
    f.Command6.setEnabled(true);
    f.StepDelta = 2;
    lesson.click(f.syoki);
    EXPECT_EQ(snapshot(lesson), fresh);
}

struct Options {
    const char* name;
    bool hint1, hint2, time;  // ticked by the user before the reset
    bool inRun;               // hint boxes and the manual-run button disabled, as in a run
    std::int16_t elapsed;
    const char* speed;
};

void PrintTo(const Options& o, std::ostream* os) {
    *os << o.name;
}

class ResetLeavesAlone : public ::testing::TestWithParam<Options> {};

// The option boxes' values and enabled state, what they show, the run buttons' enabled state,
// the speed box, the height and Elapsed come out of the reset as they went in.
TEST_P(ResetLeavesAlone, TheOptionsAndWhatTheyShow) {
    const Options o = GetParam();
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    if (o.hint1)
        lesson.click(f.Check1);
    if (o.hint2)
        lesson.click(f.Check3);
    if (o.time)
        lesson.click(f.Check2);
    if (o.inRun) {
        f.Check1.setEnabled(false);
        f.Check3.setEnabled(false);
        f.Command2.setEnabled(false);
    }
    f.Elapsed = o.elapsed;
    f.Combo1.setText(o.speed);
    lesson.window().resize(lesson.window().width(), 600);
    QCoreApplication::processEvents();

    const char* untouched[] = {
        "Check1.value",   "Check2.value",     "Check3.value",     "Check1.enabled",
        "Check2.enabled", "Check3.enabled",   "Line2.visible",    "Line6.visible",
        "Label4.visible", "Label5.visible",   "Text2.visible",    "Text3.visible",
        "Label1.visible", "Label2.visible",   "Label11.visible",  "Text4.visible",
        "Text5.visible",  "Command1.enabled", "Command2.enabled", "Combo1.text",
        "Label3.visible", "Label6.visible",   "end.visible",      "end.enabled",
        "Text1.visible",  "Elapsed",          "window height"};
    const auto before = snapshot(lesson);
    lesson.click(f.syoki);
    const auto after = snapshot(lesson);
    for (const char* key : untouched) EXPECT_EQ(after.at(key), before.at(key)) << key;
    EXPECT_EQ(after.at("window height"), "600");
    expectStartOfTheWalk(lesson);
    EXPECT_EQ(after.at("Check1.value"), o.hint1 && !o.hint2 ? "1" : "0");
    EXPECT_EQ(after.at("Check3.value"), o.hint2 ? "1" : "0");
    EXPECT_EQ(after.at("Check2.value"), o.time ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(
    OptionStates, ResetLeavesAlone,
    ::testing::Values(Options{"NothingTicked", false, false, false, false, 210, "20"},
                      Options{"FirstHint", true, false, false, false, 0, "160"},
                      Options{"SecondHintAndTime", false, true, true, false, 57, "01"},
                      Options{"InARunWithTime", true, false, true, true, 133, "abc"},
                      Options{"SecondHintInARun", false, true, false, true, 30, ""}),
    byName);

// The user may resize the window: the reset makes it 950 wide again and keeps the user's height.
TEST(LessonScreen, ResetUndoesTheUsersWidthButNotTheHeight) {
    struct Size {
        int width, height;
    } sizes[] = {{1200, 700}, {700, 560}, {946, 519}};  // never below the minimum height
    Lesson lesson;
    lesson.start();
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        lesson.window().resize(s.width, s.height);
        QCoreApplication::processEvents();
        lesson.click(lesson.form().syoki);
        QCoreApplication::processEvents();
        EXPECT_EQ(lesson.window().frameGeometry().width(), 950);
        EXPECT_EQ(lesson.window().height(), s.height);
    }
}

// Maximised, the window may keep its size, but every other step of the reset must be done.
TEST(LessonScreen, ResetWhileMaximisedCompletesAllItsSteps) {
    Lesson normal;
    normal.start();
    const auto expected = snapshot(normal, false);

    Lesson lesson;
    lesson.window().showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(lesson.window().isMaximized());
    lesson.click(lesson.form().syoki);
    QCoreApplication::processEvents();
    EXPECT_EQ(snapshot(lesson, false), expected);
    EXPECT_TRUE(lesson.window().isVisible());
}
