// SPDX-License-Identifier: MIT
// The headless backend keeps the contract that the other backends keep (screen/backend.h), on
// which every other test here rests: the window's views and focus, key preview, and the pump's
// rules on the simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson.h"
#include "screen/toolkit.h"

namespace {

using screen::headless::now;

TEST(HeadlessWindow, MakesParentsFirstRaisesLoadAndFocusesTheFirstControlThatCanTakeIt) {
    Lesson lesson;
    Form1& f = lesson.form();
    const auto& created = lesson.window().created();
    ASSERT_EQ(created.size(), f.stacking().size());
    const auto at = [&](const screen::Control& c) {
        return std::find(created.begin(), created.end(), &c) - created.begin();
    };
    EXPECT_LT(at(f.Picture1), at(f.Text1));
    // Load has made the title screen; the quit button, first in the tab order, has the focus
    // although it lies outside the window's width.
    EXPECT_EQ(f.syoki.caption(), "スタート");
    EXPECT_FALSE(lesson.window().visible(f.Text1));
    EXPECT_EQ(lesson.window().focus(), &f.end);
    EXPECT_EQ(lesson.window().outerWidth(), 696);
    lesson.start();
    EXPECT_EQ(lesson.window().outerWidth(), 950);
    EXPECT_EQ(lesson.window().backdrop(), screen::Picture{});
    // Every view shows its control as it now is.
    for (const screen::Control* c : f.stacking()) {
        const auto& shown = lesson.window().viewOf(*c).shown();
        EXPECT_EQ(shown.visible, c->visible()) << c->name();
        EXPECT_EQ(shown.enabled, c->enabled()) << c->name();
    }
    EXPECT_EQ(lesson.window().viewOf(f.syoki).shown().text, "初期画面");
}

TEST(HeadlessWindow, TakesInputOnlyWhereAUserCouldGiveIt) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.click(f.Command1);  // hidden on the title screen
    EXPECT_EQ(f.Elapsed, 0);
    lesson.start();
    lesson.click(f.Command5);  // disabled
    EXPECT_EQ(f.StepDelta, 0);
    // The space bar on the focused box ticks it; the Tab key moves on in the tab order past
    // what cannot take the focus.
    f.Check2.setFocus();
    lesson.key(keys::kSpace);
    EXPECT_EQ(f.Check2.value(), 1);
    lesson.key(keys::kTab);
    EXPECT_EQ(lesson.window().focus(), &f.Picture1) << "not past the disabled step buttons";
    lesson.key(keys::kTab, keys::kShiftBit);
    EXPECT_EQ(lesson.window().focus(), &f.Check2);
    // A focused control that is hidden gives the focus on.
    lesson.click(f.Check2);
    f.Text4.setFocus();
    EXPECT_EQ(lesson.window().focus(), &f.Check2) << "a hidden box took the focus";
    f.Check2.setVisible(false);
    EXPECT_EQ(lesson.window().focus(), &f.Picture1);
}

TEST(HeadlessWindow, KeyPreviewSeesEveryKeyBeforeTheFocusedControl) {
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    std::vector<std::string> seen;
    f.onKeyDown = [&](std::int16_t code, std::int16_t shift) {
        seen.push_back(std::to_string(code) + "/" + std::to_string(shift) + " " +
                       std::to_string(f.Check2.value()));
    };
    f.Check2.setFocus();
    lesson.key(keys::kSpace);
    lesson.key(keys::kLeft, keys::kShiftBit);
    EXPECT_EQ(seen, (std::vector<std::string>{"32/0 0", "37/1 1"}));
}

TEST(HeadlessPump, HandlesWhatIsPendingToItsEndAndLeavesWhatComesMeanwhile) {
    Lesson lesson;
    std::vector<std::string> order;
    Lesson::later(0, [&] {
        order.push_back("first");
        Lesson::later(0, [&] { order.push_back("queued meanwhile"); });
    });
    Lesson::later(0, [&] {
        // A handler may pump in turn; it takes only what was pending when it started.
        screen::DoEvents();
        order.push_back("second");
    });
    Lesson::later(5, [&] { order.push_back("later"); });
    screen::DoEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "queued meanwhile", "second"}));
    screen::DoEvents();
    EXPECT_EQ(order.size(), 3u) << "an input came before its time";
    EXPECT_EQ(now(), 0);
}

TEST(HeadlessPump, AWaitReturnsAtItsDeadlineOrAtTheNextInputWhicheverIsFirst) {
    Lesson lesson;
    int handled = 0;
    screen::DoEventsOrWait(20);
    EXPECT_EQ(now(), 20);
    Lesson::later(7, [&] { ++handled; });
    screen::DoEventsOrWait(20);
    EXPECT_EQ(now(), 27);
    EXPECT_EQ(handled, 1);
    Lesson::later(100, [&] { ++handled; });
    screen::DoEventsOrWait(-1);
    EXPECT_EQ(now(), 127);
    EXPECT_EQ(handled, 2);
    // A wait with no deadline and nothing to come would never return.
    EXPECT_THROW(screen::DoEventsOrWait(-1), screen::headless::NothingToWaitFor);
    // The tick counter follows the clock in whole milliseconds.
    screen::setTickCount(1000);
    screen::DoEventsOrWait(3);
    EXPECT_EQ(screen::GetTickCount(), 1003u);
}

TEST(HeadlessPump, EndingInsideNestedPumpsRunsNothingMore) {
    Lesson lesson;
    std::vector<std::string> after;
    Lesson::later(0, [&] {
        Lesson::later(0, [&] { screen::EndProgram(); });
        screen::DoEventsOrWait(10);
        after.push_back("the outer handler");
    });
    EXPECT_TRUE(Lesson::ends([&] {
        screen::DoEvents();
        after.push_back("the pump's caller");
    }));
    EXPECT_TRUE(after.empty());
}

}  // namespace
