// SPDX-License-Identifier: MIT
#include "staging.h"

#include "screen/toolkit.h"

namespace ending {

Staging::Staging(Form1& form, const State& state)
    : state_(state),
      f_(form),
      auto_(form.Command1.onClick, [this](const auto& run) { runStarts('A', run); }),
      manual_(form.Command2.onClick, [this](const auto& run) { runStarts('M', run); }) {}

Staging::~Staging() = default;

void Staging::stage() {
    if (!state_.title)
        start();
    setSpeed("5");
    const std::string name = state_.name;
    if (state_.pumping) {
        later(0, [this] { pump(); });
        idle();
    } else if (name == "title" || name == "lesson") {
        later(0, [this] { act(); });
        idle();
    } else if (name == "auto") {
        inPause(40, [this] { act(); });
        click(f_.Command1);
    } else if (name == "manual") {
        click(f_.Check3);
        later(0, [this] { stepToFour(); });
        click(f_.Command2);
    } else {
        // Nested runs: name is "outer-inner", each started inside the run before it.
        const auto dash = name.find('-');
        auto& inner = name.substr(dash + 1) == "auto" ? f_.Command1 : f_.Command2;
        inside_ = {[this, &inner] { click(inner); }, [this] { act(); }};
        click(name.substr(0, dash) == "auto" ? f_.Command1 : f_.Command2);
    }
}

// A handler of its own that pumps, as long-running handlers do, with the action inside.
void Staging::pump() {
    pumping_ = true;
    later(50, [this] { act(); });
    const double until = clockMs() + 5000;
    while (clockMs() < until) screen::DoEventsOrWait(100);
    ranOn("after the pump");
}

// Each → in a turn of the wait of its own, once the step before has been taken.
void Staging::stepToFour() {
    if (f_.StepDelta == 0 && f_.Elapsed >= 4)
        return act();
    if (f_.StepDelta == 0)
        click(f_.Command6);
    later(0, [this] { stepToFour(); });
}

void Staging::runStarts(char kind, const std::function<void()>& run) {
    runs_ += kind;
    if (!inside_.empty()) {
        later(0, inside_.front());
        inside_.pop_front();
    }
    run();
    runs_.pop_back();
    ranOn(std::string("after a run of kind ") + kind);
}

}  // namespace ending
