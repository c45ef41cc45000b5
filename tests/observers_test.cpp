// SPDX-License-Identifier: MIT
// A control's observers: told of each change after its view, never in its place. A probe that
// watches a figure leaves the window's widget of it where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "probes.h"

namespace {

// Writes what it is told into a shared log.
struct Recorder : screen::ControlView, screen::ControlObserver {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void sync() override { log_.push_back(name_ + " view"); }
    void changed() override { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

// The view first, then the observers in the order they came; a write that changes nothing
// tells nobody, and an observer removed is told nothing more.
TEST(Observers, AreToldAfterTheViewInTheOrderTheyCame) {
    std::vector<std::string> log;
    screen::TextBox box;
    Recorder view(log, "v"), first(log, "first"), second(log, "second");
    box.attach(&view);
    box.addObserver(&first);
    box.addObserver(&second);

    box.setText("a");
    box.setText("a");
    EXPECT_EQ(log, (std::vector<std::string>{"v view", "first", "second"}));
    EXPECT_EQ(box.view(), &view);

    log.clear();
    box.removeObserver(&first);
    box.setLeft(3);
    EXPECT_EQ(log, (std::vector<std::string>{"v view", "second"}));

    // Without a view the observers are still told.
    log.clear();
    box.attach(nullptr);
    box.setVisible(false);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

// While a tap watches walker A's figure, the window still finds its widget, and the tap sees
// each move once the widget has been moved; once the tap is gone nothing calls it.
TEST(Observers, ATapLeavesTheFigureItsWidget) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    QWidget* const figure = lesson.widget(f.Picture2);
    ASSERT_NE(figure, nullptr);
    std::vector<int> seenAt;
    int calls = 0;
    {
        Tap tap(f.Picture2, [&] {
            ++calls;
            QWidget* w = lesson.widget(f.Picture2);
            seenAt.push_back(w ? w->x() : -1);
        });
        EXPECT_EQ(lesson.widget(f.Picture2), figure);
        f.Picture2.setLeft(100);
        f.Picture2.setLeft(120);
    }
    EXPECT_EQ(seenAt, (std::vector<int>{100, 120}));
    f.Picture2.setLeft(67);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(figure->x(), 67);
}
