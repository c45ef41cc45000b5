// SPDX-License-Identifier: MIT
// The program ends at once, whichever way the user ends it and from every state a pupil can
// bring it into: the title screen, the lesson screen, a handler's own pump, an automatic run's
// pause, a manual run's wait, and runs nested in runs (the table of tests/support/endings.cpp).
// Each case records the state it reached just before it acts, and notes anything that runs on
// past the action: no further code of any interrupted handler may run.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "probes.h"
#include "screen/toolkit.h"
#include "tests/shared/staging.h"
#include "tests/support/endings.h"

namespace ending {

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.state->what << ", by " << nameOf(c.way);
}

}  // namespace ending

namespace {

// The lesson comes first, so that it outlives the staging's hooks on its form.
struct OwnLesson {
    Lesson lesson_;
};

class Ending : private OwnLesson, public ending::Staging {
public:
    Ending(const ending::State& state, ending::Way way)
        : Staging(lesson_.form(), state), way_(way) {}

    // Brings the form into the state, with the action inside it; true when the program ended.
    bool play() {
        return Lesson::ends([this] {
            stage();
            ranOn_ = "after the state's input returned";
        });
    }

    bool reached = false, pumping = false;
    std::string runsAtAction, focusAtAction;
    int elapsedAtAction = 0;
    const std::string& ranOn() const { return ranOn_; }
    Form1& form() { return f_; }

private:
    void later(int ms, std::function<void()> fn) override { Lesson::later(ms, std::move(fn)); }
    void idle() override { Lesson::idle(); }
    void start() override { lesson_.start(); }
    void setSpeed(const std::string& text) override { lesson_.setSpeed(text); }
    void click(screen::Control& c) override { lesson_.click(c); }
    void inPause(int step, std::function<void()> fn) override {
        stepForty_.emplace(lesson_, step, std::move(fn));
    }
    double clockMs() const override { return screen::headless::now(); }
    void ranOn(const std::string& what) override { ranOn_ = what; }

    void act() override {
        reached = true;
        pumping = Staging::pumping();
        runsAtAction = runs();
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

    const ending::Way way_;
    Form1& f_ = lesson_.form();
    std::string ranOn_;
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
