// SPDX-License-Identifier: MIT
// The toolkit layer's promises to the lesson: a check box's Click inside the write of its value,
// clicks only on controls that can take them, the event pump (nested, bounded, non-blocking)
// and the wrapping tick counter.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fixture.h"
#include "named.h"
#include "screen/toolkit.h"

using screen::DoEvents;
using screen::DoEventsOrWait;

namespace {

// Handles what is pending from start-up, so that a wait measured next starts from quiet.
void drain() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

// --- Check-box value -----------------------------------------------------------------------

// A write from code raises Click whatever the box's state: hidden on the title screen or
// disabled, as the hint boxes are during a run.
enum class BoxState { Shown, Disabled, Hidden };

struct ValueWrite {
    std::int16_t from, to;
    BoxState state;
};

std::string nameOf(const ValueWrite& w) {
    const char* states[] = {"Shown", "Disabled", "Hidden"};
    return std::string(states[int(w.state)]) + "From" + std::to_string(w.from) + "To" +
           std::to_string(w.to);
}

void PrintTo(const ValueWrite& w, std::ostream* os) {
    *os << nameOf(w);
}

class CheckValueWrite : public ::testing::TestWithParam<ValueWrite> {};

TEST_P(CheckValueWrite, RaisesClickInsideTheWrite) {
    const ValueWrite w = GetParam();
    Lesson lesson;
    if (w.state != BoxState::Hidden)
        lesson.start();
    screen::CheckBox& box = lesson.form().Check1;
    box.setEnabled(w.state != BoxState::Disabled);
    ASSERT_EQ(box.visible(), w.state != BoxState::Hidden);
    box.onClick = nullptr;
    box.setValue(w.from);

    bool writeReturned = false;
    std::vector<std::int16_t> seen;
    box.onClick = [&] {
        EXPECT_FALSE(writeReturned) << "Click ran after the write had returned";
        seen.push_back(box.value());
    };
    box.setValue(w.to);
    writeReturned = true;

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], w.to) << "the handler must see the new value";
    EXPECT_EQ(box.value(), w.to);
    EXPECT_EQ(static_cast<QAbstractButton*>(lesson.widget(box))->isChecked(), w.to != 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, CheckValueWrite,
                         ::testing::Values(ValueWrite{0, 1, BoxState::Shown},
                                           ValueWrite{1, 0, BoxState::Shown},
                                           ValueWrite{0, 1, BoxState::Disabled},
                                           ValueWrite{1, 0, BoxState::Disabled},
                                           ValueWrite{0, 1, BoxState::Hidden}),
                         [](const auto& info) { return nameOf(info.param); });

TEST(CheckValue, WritingTheSameValueRaisesNothing) {
    Lesson lesson;
    screen::CheckBox& box = lesson.form().Check2;
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    box.setValue(0);
    EXPECT_EQ(clicks, 0);
    box.setValue(1);
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
}

// A handler that writes another box's value runs that box's handler to its end first.
TEST(CheckValue, HandlerWritingAnotherBoxNestsItsClick) {
    Lesson lesson;
    Form1& f = lesson.form();
    std::vector<std::string> log;
    f.Check1.onClick = [&] {
        log.push_back("Check1 begins");
        f.Check3.setValue(0);
        log.push_back("Check1 ends");
    };
    f.Check3.onClick = [&] { log.push_back("Check3 runs"); };
    f.Check3.setValue(1);
    log.clear();
    f.Check1.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Check1 begins", "Check3 runs", "Check1 ends"}));
    EXPECT_EQ(f.Check3.value(), 0);
}

TEST(CheckValue, UserClickTogglesThenRaisesClickOnce) {
    Lesson lesson;
    lesson.start();
    screen::CheckBox& box = lesson.form().Check2;
    std::vector<std::int16_t> seen;
    box.onClick = [&] { seen.push_back(box.value()); };

    lesson.click(box);
    EXPECT_EQ(box.value(), 1);
    EXPECT_EQ(seen, std::vector<std::int16_t>{1});

    lesson.click(box);
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(seen, (std::vector<std::int16_t>{1, 0}));
}

// --- Controls that cannot take a click or the focus ----------------------------------------

struct Unreachable {
    const char* name;
    const char* what;
    bool lessonScreen;                    // after the first reset, or the title screen
    screen::Control& (*control)(Form1&);  // the control clicked
    bool disable;                         // disabled from code before the click
};

void PrintTo(const Unreachable& u, std::ostream* os) {
    *os << u.what;
}

class UnreachableControl : public ::testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableControl, TakesNoClickAndNoFocus) {
    const Unreachable u = GetParam();
    Lesson lesson;
    if (u.lessonScreen)
        lesson.start();
    screen::Control& c = u.control(lesson.form());
    if (u.disable)
        c.setEnabled(false);
    ASSERT_TRUE(!c.visible() || !c.enabled()) << u.what;
    auto* check = dynamic_cast<screen::CheckBox*>(&c);
    int clicks = 0;
    c.onClick = [&] { ++clicks; };

    QWidget* focusBefore = QApplication::focusWidget();
    lesson.click(c);
    c.setFocus();
    EXPECT_EQ(clicks, 0) << u.what;
    if (check) {
        EXPECT_EQ(check->value(), 0) << u.what;
    }
    EXPECT_EQ(QApplication::focusWidget(), focusBefore) << u.what;

    // Code can still call the handler.
    c.click();
    EXPECT_EQ(clicks, 1) << u.what;
}

INSTANTIATE_TEST_SUITE_P(
    HiddenOrDisabled, UnreachableControl,
    ::testing::Values(Unreachable{"HiddenCheckBox", "hint box hidden on the title screen", false,
                                  [](Form1& f) -> screen::Control& { return f.Check1; }, false},
                      Unreachable{"HiddenButton", "run button hidden on the title screen", false,
                                  [](Form1& f) -> screen::Control& { return f.Command1; }, false},
                      Unreachable{"DisabledCheckBox", "hint box disabled", true,
                                  [](Form1& f) -> screen::Control& { return f.Check3; }, true},
                      Unreachable{"DisabledButton", "step button disabled by the reset", true,
                                  [](Form1& f) -> screen::Control& { return f.Command5; }, false}),
    byName);

// --- A focused control that is hidden or disabled -------------------------------------------

// The focus moves on as Tab would, by the toolkit's rule (the next stop of the tab order that
// can take it), whatever the platform's own chain would choose.
struct FocusLoss {
    const char* name;
    void (*play)(Lesson&);
    screen::Control& (*want)(Form1&);
};

void PrintTo(const FocusLoss& l, std::ostream* os) {
    *os << l.name;
}

class FocusedControlLost : public ::testing::TestWithParam<FocusLoss> {};

TEST_P(FocusedControlLost, GivesTheFocusToTheNextStop) {
    const FocusLoss l = GetParam();
    Lesson lesson;
    lesson.start();
    l.play(lesson);
    QWidget* now = QApplication::focusWidget();
    EXPECT_EQ(now, lesson.widget(l.want(lesson.form())))
        << (now ? now->objectName().toStdString() : "no widget");
}

INSTANTIATE_TEST_SUITE_P(
    HiddenOrDisabled, FocusedControlLost,
    ::testing::Values(
        // ← clicked at step 0 ends the manual run: both step buttons are disabled in turn, the
        // focus on the one disabled. (The ← key on a focused button moves the focus itself.)
        FocusLoss{"ManualRunEndedAtStepZero",
                  [](Lesson& l) {
                      Lesson::later(0, [&l] { l.click(l.form().Command5); });
                      l.click(l.form().Command2);
                  },
                  [](Form1& f) -> screen::Control& { return f.Picture1; }},
        FocusLoss{"TimeReadoutHidden",
                  [](Lesson& l) {
                      l.form().Check2.setValue(1);
                      l.form().Text4.setFocus();
                      l.form().Check2.setValue(0);
                  },
                  [](Form1& f) -> screen::Control& { return f.Check1; }},
        FocusLoss{"FocusHolderHiddenWithItsStrip",
                  [](Lesson& l) {
                      l.form().Text1.setFocus();
                      l.form().Picture1.setVisible(false);
                  },
                  [](Form1& f) -> screen::Control& { return f.end; }}),
    byName);

// --- The event pump ------------------------------------------------------------------------

// Three buttons; each one's handler schedules a click on the next and pumps until that click's
// handler has finished, so the third click is handled two pumps deep.
TEST(Pump, NestsThreeLevelsWithAClickHandledAtEach) {
    QWidget host;
    QPushButton buttons[3]{QPushButton(&host), QPushButton(&host), QPushButton(&host)};
    bool done[3] = {false, false, false};
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        QObject::connect(&buttons[i], &QPushButton::clicked, [&, i] {
            log.push_back("enter " + std::to_string(i + 1));
            if (i < 2) {
                QTimer::singleShot(10, &buttons[i + 1],
                                   [&, i] { QTest::mouseClick(&buttons[i + 1], Qt::LeftButton); });
                QElapsedTimer guard;
                guard.start();
                // The outer level spins on the plain pump, the middle one waits for events.
                while (!done[i + 1] && guard.elapsed() < 10000) {
                    if (i == 0)
                        DoEvents();
                    else
                        DoEventsOrWait(50);
                }
            }
            log.push_back("leave " + std::to_string(i + 1));
            done[i] = true;
        });
    }
    host.show();
    QTest::mouseClick(&buttons[0], Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "enter 2", "enter 3", "leave 3", "leave 2",
                                             "leave 1"}));
}

// Input and repaints that are pending when the pump is called are all handled before it returns.
TEST(Pump, HandlesEveryPendingEventInputAndRepaintAlike) {
    class Probe : public QWidget {
    public:
        int keys = 0, paints = 0;

    protected:
        void keyPressEvent(QKeyEvent*) override { ++keys; }
        void paintEvent(QPaintEvent*) override { ++paints; }
    } probe;
    probe.resize(40, 40);
    probe.show();
    drain();
    const int paintsBefore = probe.paints;
    int queued = 0;
    for (int i = 0; i < 3; ++i) QTimer::singleShot(0, &probe, [&] { ++queued; });
    QCoreApplication::postEvent(&probe, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    probe.update();

    DoEvents();
    EXPECT_EQ(queued, 3);
    EXPECT_EQ(probe.keys, 1);
    EXPECT_GT(probe.paints, paintsBefore);
}

TEST(Pump, DoEventsDoesNotWaitForAnEvent) {
    drain();
    bool fired = false;
    // A timer of the test's own, stopped when the test ends instead of firing into its stack
    // later and leaving nothing behind for the next test's pump.
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout([&] { fired = true; });
    timer.start(10000);
    QElapsedTimer clock;
    clock.start();
    DoEvents();
    DoEvents();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(fired);
}

TEST(Pump, WaitWithNothingHappeningReturnsAtTheDeadline) {
    drain();
    QElapsedTimer clock;
    clock.start();
    DoEventsOrWait(80);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 40) << "returned long before the deadline with nothing to handle";
    EXPECT_LT(waited, 5000) << "blocked far past the deadline";
}

class WaitForEvent : public ::testing::TestWithParam<std::int32_t> {};

// An event that arrives during the wait ends it early; a negative bound waits for it however
// long it takes.
TEST_P(WaitForEvent, ReturnsWhenAnEventArrives) {
    drain();
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout([&] { fired = true; });
    timer.start(30);
    QElapsedTimer clock;
    clock.start();
    while (!fired && clock.elapsed() < 10000) DoEventsOrWait(GetParam());
    EXPECT_TRUE(fired);
    EXPECT_LT(clock.elapsed(), 5000) << "the wait did not end when the event came";
}

INSTANTIATE_TEST_SUITE_P(LongOrUnbounded, WaitForEvent, ::testing::Values(30000, -1),
                         [](const auto& info) {
                             return info.param < 0 ? std::string("Unbounded")
                                                   : "Bound" + std::to_string(info.param);
                         });

// --- Tick counter --------------------------------------------------------------------------

TEST(TickCount, WrapsRoundAndDifferencesStayRight) {
    screen::setTickCount(0xFFFFFFF0u);
    const std::uint32_t before = screen::GetTickCount();
    EXPECT_GE(before, 0xFFFFFFF0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const std::uint32_t after = screen::GetTickCount();
    EXPECT_LT(after, before) << "the counter did not wrap round past 0xFFFFFFFF";
    const std::uint32_t difference = after - before;
    EXPECT_GE(difference, 40u);
    EXPECT_LT(difference, 5000u);
}

TEST(TickCount, CountsMillisecondsFromWhereItWasSet) {
    screen::setTickCount(1000);
    const std::uint32_t first = screen::GetTickCount();
    EXPECT_GE(first, 1000u);
    EXPECT_LT(first, 2000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    const std::uint32_t second = screen::GetTickCount();
    EXPECT_GE(second - first, 25u);
    EXPECT_LT(second - first, 5000u);
}
