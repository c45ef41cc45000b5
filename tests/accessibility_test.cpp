// SPDX-License-Identifier: MIT
// What a screen reader gets from the window, read back through Qt's accessibility interfaces:
// a name for every windowed control, buttons and boxes by their captions as those change, the
// read-outs by what they show together with their current text, and roles that say what each
// control is.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <map>
#include <string>

#include "fixture.h"

namespace {

struct Spoken {
    const char* name;
    QAccessible::Role role;
};

// Every windowed control, as a reader announces it on the lesson screen.
const std::map<std::string, Spoken> kExpected = {
    {"syoki", {"初期画面", QAccessible::Button}},
    {"end", {"終了", QAccessible::Button}},
    {"Command1", {"自  動", QAccessible::Button}},
    {"Command2", {"手 動", QAccessible::Button}},
    {"Command5", {"←", QAccessible::Button}},
    {"Command6", {"→", QAccessible::Button}},
    {"Check1", {"ヒント１", QAccessible::CheckBox}},
    {"Check3", {"ヒント２", QAccessible::CheckBox}},
    {"Check2", {"時間", QAccessible::CheckBox}},
    {"Check4", {"ヒント３", QAccessible::CheckBox}},
    {"Picture4", {"ヒント３　表・方程式・グラフ", QAccessible::Pane}},
    {"Text2", {"Ａさんの距離", QAccessible::EditableText}},
    {"Text3", {"Ｂさんの距離", QAccessible::EditableText}},
    {"Text4", {"Ａさんの時間", QAccessible::EditableText}},
    {"Text5", {"Ｂさんの時間", QAccessible::EditableText}},
    {"Text1", {"手動の操作", QAccessible::EditableText}},
    {"Combo1", {"表示速度", QAccessible::ComboBox}},
    {"Picture1", {"キャンプ場から湖までの道", QAccessible::Graphic}},
    {"Picture2", {"Ａさん", QAccessible::Graphic}},
    {"Picture3", {"Ｂさん", QAccessible::Graphic}},
    {"Command7", {"数を変える", QAccessible::Button}},
    {"Picture5", {"数を変える", QAccessible::Pane}},
    {"Text6", {"Ａさんの速さ", QAccessible::EditableText}},
    {"Text7", {"Ｂさんの速さ", QAccessible::EditableText}},
    {"Text8", {"Ｂさんが出発するのは何分後", QAccessible::EditableText}},
    {"Text9", {"湖までの道のり", QAccessible::EditableText}},
    {"Command8", {"この数にする", QAccessible::Button}},
    {"Command9", {"教科書の数にもどす", QAccessible::Button}},
    {"Command10", {"閉じる", QAccessible::Button}},
    {"Picture6", {"湖の場所", QAccessible::Pane}},
};

QAccessibleInterface* spoken(Lesson& lesson, const screen::Control& c) {
    QWidget* w = lesson.widget(c);
    return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

std::string said(QAccessibleInterface* a, QAccessible::Text t) {
    return a->text(t).toStdString();
}

TEST(Accessibility, EveryWindowedControlHasItsNameRoleAndDescription) {
    Lesson lesson;
    lesson.start();
    int windowed = 0;
    for (const screen::Control* c : lesson.form().stacking()) {
        if (!lesson.widget(*c))
            continue;  // labels and lines are painted on the window, not widgets
        ++windowed;
        SCOPED_TRACE(c->name());
        const auto row = kExpected.find(c->name());
        ASSERT_NE(row, kExpected.end()) << "no name is expected for this control";
        QAccessibleInterface* a = spoken(lesson, *c);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(said(a, QAccessible::Name), row->second.name);
        EXPECT_EQ(a->role(), row->second.role);
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
    }
    EXPECT_EQ(windowed, int(kExpected.size()));
}

// The start button's caption changes with the first click; the reader follows it.
TEST(Accessibility, StartButtonIsReadByItsCaptionBeforeAndAfterTheLessonStarts) {
    Lesson lesson;
    QAccessibleInterface* a = spoken(lesson, lesson.form().syoki);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(said(a, QAccessible::Name), "スタート");
    lesson.start();
    EXPECT_EQ(said(a, QAccessible::Name), "初期画面");
}

// After a second-hint run with the time box ticked, each read-out keeps its name and gives
// what it shows as its value, so a reader says whose distance or time a number is.
TEST(Accessibility, ReadOutsGiveTheirNameAndTheirCurrentText) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    f.Combo1.setText("0");
    lesson.click(f.Check3);
    lesson.click(f.Check2);
    lesson.click(f.Command1);
    // A screen reader comes on after the run.
    QAccessible::setActive(true);
    for (const screen::TextBox* box : {&f.Text2, &f.Text3, &f.Text4, &f.Text5}) {
        SCOPED_TRACE(box->name());
        ASSERT_FALSE(box->text().empty()) << "the run should have written the read-out";
        QAccessibleInterface* a = spoken(lesson, *box);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(said(a, QAccessible::Name), kExpected.at(box->name()).name);
        EXPECT_EQ(said(a, QAccessible::Value), box->text());
    }
    QAccessible::setActive(false);
    // The speed box likewise: its name, and the pause it holds as its value.
    QAccessibleInterface* speed = spoken(lesson, f.Combo1);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(said(speed, QAccessible::Name), "表示速度");
    EXPECT_EQ(said(speed, QAccessible::Value), "0");
}

}  // namespace
