// SPDX-License-Identifier: MIT
// What a painted control leaves on the screen when it changes a little at a time, as the
// distance bars do on every step of a run: the window on the screen, after the pump, equals a
// fresh drawing of it, whichever way the bar's end moves.
#include <gtest/gtest.h>
#include <QScreen>
#include <QWindow>

#include "fixture.h"
#include "screen/toolkit.h"

TEST(OnScreen, ABarGrowingAndShrinkingStepByStepLeavesNothingBehind) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check3);
    screen::Window& w = lesson.window();
    const auto onScreen = [&] {
        screen::DoEvents();
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto expectFresh = [&](float end) {
        SCOPED_TRACE("bar to x " + std::to_string(end));
        EXPECT_EQ(onScreen(), lesson.grab());
    };
    float end = 96;
    for (int step = 0; step < 40; ++step, end += 2.7f) {
        f.Line3.setEnds(99, 298, end, 298);
        if (step % 8 == 0)
            expectFresh(end);
    }
    expectFresh(end);
    for (int step = 0; step < 40; ++step, end -= 5.4f) {
        f.Line3.setEnds(99, 298, end, 298);
        if (step % 8 == 0)
            expectFresh(end);
    }
    expectFresh(end);
    f.Line3.setEnds(584, 510, 608, 510);  // back to the parking row
    expectFresh(608);
}
