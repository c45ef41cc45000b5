// SPDX-License-Identifier: MIT
// An automatic run started inside another's pause that ends before that pause does: the
// manual-run button and the hint boxes stay locked until the outer run has ended, so no manual
// run can start inside the automatic run and no hint can change under it.
#include <gtest/gtest.h>
#include <QTest>

#include "fixture.h"

namespace {

struct Locks {
    bool manualRun, hint1, hint2;
};

Locks locks(Lesson& lesson) {
    Form1& f = lesson.form();
    const auto usable = [&](const screen::Control& c) {
        return c.enabled() && lesson.widget(c)->isEnabled();
    };
    return {usable(f.Command2), usable(f.Check1), usable(f.Check3)};
}

}  // namespace

// The outer run pauses 400 ms after its first step; inside that pause the speed becomes 0 and
// 自  動 is clicked: the nested run plays through at once. Then, still inside the outer pause,
// the user clicks 手 動 and a hint box and presses ← twice.
TEST(NestedAutomaticRun, EndingFirstLeavesTheOuterRunLocked) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);
    lesson.setSpeed("400");
    bool landed = false;
    Locks afterNested{};
    Lesson::later(50, [&] {
        lesson.setSpeed("0");
        lesson.click(f.Command1);
        landed = true;
        afterNested = locks(lesson);
        EXPECT_EQ(f.Elapsed, 211) << "the nested run did not play through";
        // Arrow keys that would end a manual run, pressed before it could start.
        Lesson::later(0, [&] {
            lesson.key(Qt::Key_Left);
            lesson.key(Qt::Key_Left);
        });
        lesson.click(f.Command2);
        lesson.click(f.Check1);
    });
    lesson.click(f.Command1);

    ASSERT_TRUE(landed);
    EXPECT_FALSE(afterNested.manualRun) << "手 動 enabled while the outer run pauses";
    EXPECT_FALSE(afterNested.hint1);
    EXPECT_FALSE(afterNested.hint2);
    // The outer run ends after one more increment and no step, as after any nested run.
    EXPECT_EQ(f.Elapsed, 212);
    EXPECT_EQ(f.Check1.value(), 0);
    EXPECT_EQ(f.Check3.value(), 1);
    EXPECT_NEAR(f.Picture2.left(), 634, 0.01);
    EXPECT_NEAR(f.Picture3.left(), 634, 0.01);
    EXPECT_EQ(f.Text2.text(), " 1260m");
    EXPECT_EQ(f.Text3.text(), " 1260m");
    EXPECT_NEAR(f.Line7.x1(), 664, 0.01);
    // Once the last automatic run has ended, all three are usable again.
    const Locks after = locks(lesson);
    EXPECT_TRUE(after.manualRun && after.hint1 && after.hint2);
}
