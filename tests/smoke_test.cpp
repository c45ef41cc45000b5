// The program's start: the title screen, then the lesson screen.
#include <gtest/gtest.h>

#include "fixture.h"

TEST(Smoke, StartButtonOpensTheLessonScreen) {
    Lesson lesson;
    EXPECT_EQ(lesson.form().syoki.caption(), "スタート");
    EXPECT_FALSE(lesson.form().Picture1.visible());
    lesson.start();
    EXPECT_EQ(lesson.form().syoki.caption(), "初期画面");
    EXPECT_TRUE(lesson.form().Picture1.visible());
    EXPECT_EQ(lesson.window().frameGeometry().width(), 950);  // frame included
}
