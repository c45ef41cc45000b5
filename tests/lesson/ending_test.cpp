// SPDX-License-Identifier: MIT
// The program ends at once, whichever way the user ends it and from every state a pupil can
// bring it into: the title screen, the lesson screen, a handler's own pump, an automatic run's
// pause, a manual run's wait, and runs nested in runs (the table of tests/support/endings.cpp).
// Each case records the state it reached just before it acts, and notes anything that runs on
// past the action: no further code of any interrupted handler may run.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "probes.h"
#include "screen/toolkit.h"
#include "tests/support/endings.h"
#include "tests/support/hooks.h"

namespace ending {

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.state->what << ", by " << nameOf(c.way);
}

}  // namespace ending

namespace {

class Ending {
public:
    Ending(const ending::State& state, ending::Way way) : state_(state), way_(way) {}

    // Brings the form into the state, with the action inside it; true when the program ended.
    bool play() {
        return Lesson::ends([this] {
            if (!state_.title)
                lesson_.start();
            lesson_.setSpeed("5");
            const std::string name = state_.name;
            if (state_.pumping) {
                Lesson::later(0, [this] { pump(); });
                Lesson::idle();
            } else if (name == "title" || name == "lesson") {
                Lesson::later(0, [this] { act(); });
                Lesson::idle();
            } else if (name == "auto") {
                stepForty_.emplace(lesson_, 40, [this] { act(); });
                lesson_.click(f_.Command1);
            } else if (name == "manual") {
                lesson_.click(f_.Check3);
                Lesson::later(0, [this] { stepToFour(); });
                lesson_.click(f_.Command2);
            } else {
                // Nested runs: name is "outer-inner", each started inside the run before it.
                const auto dash = name.find('-');
                auto& inner = name.substr(dash + 1) == "auto" ? f_.Command1 : f_.Command2;
                inside_ = {[this, &inner] { lesson_.click(inner); }, [this] { act(); }};
                lesson_.click(name.substr(0, dash) == "auto" ? f_.Command1 : f_.Command2);
            }
            ranOn_ = "after the state's input returned";
        });
    }

    bool reached = false, pumping = false;
    std::string runsAtAction, focusAtAction;
    int elapsedAtAction = 0;
    const std::string& ranOn() const { return ranOn_; }
    Form1& form() { return f_; }

private:
    // A handler of its own that pumps, as long-running handlers do, with the action inside.
    void pump() {
        pumping_ = true;
        Lesson::later(50, [this] { act(); });
        const double until = screen::headless::now() + 5000;
        while (screen::headless::now() < until) screen::DoEventsOrWait(100);
        ranOn_ = "after the pump";
    }

    // Each → in a pump of its own, once the step before has been taken.
    void stepToFour() {
        if (f_.StepDelta == 0 && f_.Elapsed >= 4)
            return act();
        if (f_.StepDelta == 0)
            lesson_.click(f_.Command6);
        Lesson::later(0, [this] { stepToFour(); });
    }

    void runStarts(char kind, const std::function<void()>& run) {
        runs_ += kind;
        if (!inside_.empty()) {
            Lesson::later(0, inside_.front());
            inside_.pop_front();
        }
        run();
        runs_.pop_back();
        ranOn_ = std::string("after a run of kind ") + kind;
    }

    void act() {
        reached = true;
        pumping = pumping_;
        runsAtAction = runs_.empty() ? "-" : runs_;
        elapsedAtAction = f_.Elapsed;
        const screen::Control* focus = lesson_.window().focus();
        focusAtAction = focus ? focus->name() : "-";
        switch (way_) {
            case ending::Way::Quit:
                lesson_.click(f_.end);
                break;
            case ending::Way::Space:
                if (focus != &f_.end)
                    ADD_FAILURE() << "the quit button has not got the focus";
                lesson_.key(keys::kSpace);
                break;
            case ending::Way::CloseRequest:
            case ending::Way::Close:
                lesson_.window().close();
                break;
        }
        ranOn_ = "after the action";
    }

    const ending::State& state_;
    const ending::Way way_;
    Lesson lesson_;
    Form1& f_ = lesson_.form();
    std::string runs_;  // the runs in progress, outermost first
    bool pumping_ = false;
    std::string ranOn_;
    std::deque<std::function<void()>> inside_;  // what each run started does first
    Hook<> auto_{f_.Command1.onClick, [this](const auto& run) { runStarts('A', run); }};
    Hook<> manual_{f_.Command2.onClick, [this](const auto& run) { runStarts('M', run); }};
    std::optional<InPause> stepForty_;
};

class ProgramEnds : public ::testing::TestWithParam<ending::Case> {};

TEST_P(ProgramEnds, AtOnceAndNothingRunsOn) {
    const ending::Case& c = GetParam();
    Ending e(*c.state, c.way);
    const bool ended = e.play();
    ASSERT_TRUE(e.reached) << "the state was never reached";
    EXPECT_EQ(e.runsAtAction, c.state->runs);
    EXPECT_EQ(e.pumping, c.state->pumping);
    EXPECT_EQ(e.elapsedAtAction, c.state->elapsed);
    EXPECT_TRUE(ended) << "the program did not end";
    EXPECT_EQ(e.ranOn(), "") << "code ran on";
    // No run's handler got to its end: the run buttons' handlers unlock the hint boxes last.
    if (std::string(c.state->runs) != "-") {
        EXPECT_FALSE(e.form().Check1.enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStateEveryWay, ProgramEnds, ::testing::ValuesIn(ending::cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
