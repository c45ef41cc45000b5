// SPDX-License-Identifier: MIT
// The set-up of the walk's numbers on the lesson screen: it opens beside the lesson with the
// numbers shown, takes full-width digits, gives each box that does not read its message and
// changes nothing then, shows a new walk from its start, and goes back to the textbook's.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "lesson.h"
#include "lesson/walkmodel.h"

namespace {

std::array<screen::TextBox*, 4> boxes(Form1& f) {
    return {&f.Text6, &f.Text7, &f.Text8, &f.Text9};
}

std::array<std::string, 4> messages(Form1& f) {
    return {f.Label12.caption(), f.Label13.caption(), f.Label14.caption(), f.Label15.caption()};
}

void type(Lesson& lesson, const std::array<const char*, 4>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        lesson.window().edit(*boxes(lesson.form())[i], texts[i]);
}

TEST(SetUp, OpensBesideTheLessonWithTheNumbersShown) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    const int narrow = lesson.window().outerWidth();
    EXPECT_FALSE(lesson.window().visible(f.Text6));
    lesson.click(f.Command7);
    EXPECT_TRUE(lesson.window().visible(f.Text6));
    EXPECT_EQ(lesson.window().focus(), &f.Text6);
    EXPECT_EQ(f.Text6.text(), "60");
    EXPECT_EQ(f.Text7.text(), "70");
    EXPECT_EQ(f.Text8.text(), "3");
    EXPECT_EQ(f.Text9.text(), "2000");
    EXPECT_EQ(f.Label9.caption(), "Ｂさんが出発するのは何分後（分）");
    // The window widens to hold the panel right of everything else: nothing is covered.
    EXPECT_GT(lesson.window().outerWidth(), narrow);
    for (const screen::Control* c : f.stacking())
        if (c != &f.Picture5 && c->parent() != &f.Picture5 && c->kind() != screen::Kind::Form &&
            c->kind() != screen::Kind::Line && c->parent() == nullptr)
            EXPECT_LE(c->left() + c->width(), f.Picture5.left()) << c->name();
    EXPECT_LE(f.Picture5.left() + f.Picture5.width(),
              Form1::kLessonWithSetUpTwips / screen::Form::kTwipsPerPixel);
    // A second click closes it again.
    lesson.click(f.Command7);
    EXPECT_FALSE(lesson.window().visible(f.Text6));
    EXPECT_EQ(lesson.window().outerWidth(), narrow);
}

TEST(SetUp, ABoxThatDoesNotReadGetsItsMessageAndNothingChanges) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Command7);
    type(lesson, {"50", "７０", "0", "abc"});
    lesson.click(f.Command8);
    EXPECT_EQ(messages(f), (std::array<std::string, 4>{"", "", "1～30 分 の数にしてください",
                                                       "数字だけで入れてください"}));
    EXPECT_EQ(f.shownWalk().numbers(), walk::kTextbook);
    EXPECT_TRUE(lesson.window().visible(f.Picture5));
    EXPECT_EQ(f.Text9.text(), "abc");  // the teacher's text stays to be put right
}

TEST(SetUp, NewNumbersShowTheirWalkFromItsStart) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Command7);
    type(lesson, {"５０", "70", "3", "1000"});
    lesson.click(f.Command8);
    EXPECT_EQ(f.shownWalk().numbers(), (walk::Numbers{50, 70, 3, 1000}));
    EXPECT_EQ(messages(f), (std::array<std::string, 4>{}));
    // A reader hears the new numbers.
    EXPECT_EQ(f.Picture2.spoken().description, "分速50mで歩きます");
    EXPECT_EQ(f.Picture3.spoken().description, "３分後に分速70mで追いかけます");
    EXPECT_FALSE(lesson.window().visible(f.Picture5));
    EXPECT_EQ(lesson.window().focus(), &f.Command7);
    EXPECT_EQ(f.Picture2.left(), 67);
    // x = 7.5: B meets A 525 m out, before the lake at 1,000 m; the plain walk ends at step 138,
    // short of the lake, so its mark does not show.
    EXPECT_FALSE(lesson.window().visible(f.Picture6));
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    EXPECT_EQ(f.Elapsed, 139);

    // The lake before the meeting: both walkers end at the lake, whose mark stands there.
    lesson.click(f.Command7);
    type(lesson, {"60", "70", "3", "1000"});
    lesson.click(f.Command8);
    EXPECT_TRUE(lesson.window().visible(f.Picture6));
    EXPECT_EQ(f.Label16.caption(), "湖 1000 m");
    const float lakeX = f.Picture6.left() + f.Line8.x1();
    EXPECT_NEAR(lakeX, walk::kCampsiteX + walk::kRoadPixels, 0.01);
    lesson.click(f.Command1);
    EXPECT_NEAR(f.Picture2.left() + 29, lakeX - 3, 0.02);  // the front as the bars count it
    EXPECT_NEAR(f.Picture3.left(), f.Picture2.left(), 0.02);

    // Back to the textbook's numbers: the walk and the screen are the textbook's again.
    lesson.click(f.Command7);
    lesson.click(f.Command9);
    EXPECT_EQ(f.shownWalk().numbers(), walk::kTextbook);
    EXPECT_EQ(f.Picture2.spoken().description, "分速60mで歩きます");
    EXPECT_FALSE(lesson.window().visible(f.Picture6));
    lesson.click(f.Command1);
    EXPECT_EQ(f.Elapsed, 291);
    EXPECT_NEAR(f.Picture3.left(), 886, 0.01);
}

// Tab goes from 数を変える into the open panel, box by box, then its buttons.
TEST(SetUp, TakesItsPlaceInTheTabOrder) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    f.syoki.setFocus();
    lesson.key(keys::kTab);
    EXPECT_EQ(lesson.window().focus(), &f.Command7);
    lesson.key(keys::kTab);
    EXPECT_EQ(lesson.window().focus(), &f.Check2);  // the panel is closed
    lesson.click(f.Command7);
    std::vector<const screen::Control*> visited;
    for (int i = 0; i < 8; ++i) {
        visited.push_back(lesson.window().focus());
        lesson.key(keys::kTab);
    }
    EXPECT_EQ(visited, (std::vector<const screen::Control*>{&f.Text6, &f.Text7, &f.Text8, &f.Text9,
                                                            &f.Command8, &f.Command10, &f.Command9,
                                                            &f.Check2}));
}

}  // namespace

namespace {

// The page's address: its numbers are the walk's from the start, one that does not read keeps
// the textbook's with its message in the set-up, open beside the lesson screen; new numbers
// are written back, and the textbook's are the plain address.
TEST(SetUp, TakesTheAddressAndWritesItBack) {
    {
        Lesson lesson("a=50&lake=1000");
        Form1& f = lesson.form();
        EXPECT_EQ(f.shownWalk().numbers(), (walk::Numbers{50, 70, 3, 1000}));
        lesson.start();
        EXPECT_FALSE(lesson.window().visible(f.Picture5));
        lesson.click(f.Command7);
        type(lesson, {"60", "70", "3", "2000"});
        lesson.click(f.Command8);
        EXPECT_EQ(screen::headless::addressQuery(), "");
        lesson.click(f.Command7);
        type(lesson, {"50", "70", "３", "1000"});
        lesson.click(f.Command8);
        EXPECT_EQ(screen::headless::addressQuery(), "a=50&b=70&delay=3&lake=1000");
    }
    Lesson lesson("a=50&b=abc&delay=99");
    Form1& f = lesson.form();
    EXPECT_EQ(f.shownWalk().numbers(), (walk::Numbers{50, 70, 3, 2000}));
    EXPECT_EQ(screen::headless::addressQuery(), "a=50&b=abc&delay=99");  // as given, till set
    lesson.start();
    EXPECT_TRUE(lesson.window().visible(f.Picture5));
    EXPECT_EQ(f.Text7.text(), "abc");
    EXPECT_EQ(messages(f), (std::array<std::string, 4>{"", "数字だけで入れてください",
                                                       "1～30 分 の数にしてください", ""}));
    // The next reset shows the lesson screen without the set-up.
    lesson.click(f.syoki);
    EXPECT_FALSE(lesson.window().visible(f.Picture5));
}

}  // namespace
