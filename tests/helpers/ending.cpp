// SPDX-License-Identifier: MIT
// Brings the program into one state of the ending table and ends it one way from there:
//     ending STATE WAY
// with the states and ways of tests/support/endings.h. It starts the way the program does,
// prints the state it reached ("state runs=... Elapsed=... focus=... pumping=...") and the
// steady clock in nanoseconds just before the action ("acting at N"); the action must end the
// program at once with status 0, so anything printed after it ("after ...", status 3) means that
// code ran on.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "child.h"
#include "endings.h"
#include "fixture.h"
#include "hooks.h"
#include "input.h"
#include "platform.h"
#include "probes.h"
#include "screen/toolkit.h"

namespace {

void say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

class Ending {
public:
    Ending(const ending::State& state, ending::Way way) : state_(state), way_(way) {}

    // Brings the form into the state; the action comes from inside it.
    void play() {
        if (!state_.title)
            lesson_.start();
        lesson_.setSpeed("5");
        const std::string name = state_.name;
        if (state_.pumping) {
            QTimer::singleShot(0, [this] { pump(); });
        } else if (name == "title" || name == "lesson") {
            QTimer::singleShot(0, [this] { act(); });
        } else if (name == "auto") {
            stepForty_.emplace(f_, 40, [this] { act(); });
            lesson_.click(f_.Command1);
        } else if (name == "manual") {
            lesson_.click(f_.Check3);
            QTimer::singleShot(0, [this] { stepToFour(); });
            lesson_.click(f_.Command2);
        } else {
            // Nested runs: name is "outer-inner", each started inside the run before it.
            const auto dash = name.find('-');
            const auto& inner = name.substr(dash + 1) == "auto" ? f_.Command1 : f_.Command2;
            inside_ = {[this, &inner] { lesson_.click(inner); }, [this] { act(); }};
            lesson_.click(name.substr(0, dash) == "auto" ? f_.Command1 : f_.Command2);
        }
        QApplication::exec();
        say("after the event loop");
    }

private:
    // A handler of its own that pumps, as long-running handlers do, with the action inside.
    void pump() {
        pumping_ = true;
        Lesson::later(50, [this] { act(); });
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) screen::DoEventsOrWait(100);
        say("after the pump");
    }

    // Each → in a turn of the wait of its own, once the step before has been taken.
    void stepToFour() {
        if (f_.StepDelta == 0 && f_.Elapsed >= 4)
            return act();
        if (f_.StepDelta == 0)
            lesson_.click(f_.Command6);
        QTimer::singleShot(0, [this] { stepToFour(); });
    }

    void runStarts(char kind, const std::function<void()>& run) {
        runs_ += kind;
        if (!inside_.empty()) {
            QTimer::singleShot(0, inside_.front());
            inside_.pop_front();
        }
        run();
        runs_.pop_back();
    }

    void act() {
        const QWidget* focus = QApplication::focusWidget();
        std::printf("state runs=%s Elapsed=%d focus=%s pumping=%d\n",
                    runs_.empty() ? "-" : runs_.c_str(), int(f_.Elapsed),
                    focus ? qPrintable(focus->objectName()) : "-", int(pumping_));
        std::printf("acting at %lld\n", steadyNs());
        std::fflush(stdout);
        switch (way_) {
            case ending::Way::Quit:
                lesson_.click(f_.end);
                break;
            case ending::Way::Space:
                if (focus != lesson_.widget(f_.end)) {
                    say("the quit button has not got the focus");
                    std::_Exit(4);
                }
                lesson_.key(Qt::Key_Space);
                break;
            case ending::Way::CloseRequest:
                user::closeRequest(lesson_.window());
                break;
            case ending::Way::Close:
                lesson_.window().close();
                break;
        }
        say("after the action");
        std::_Exit(3);
    }

    const ending::State& state_;
    const ending::Way way_;
    Lesson lesson_;
    Form1& f_ = lesson_.form();
    std::string runs_;  // the runs in progress, outermost first
    bool pumping_ = false;
    std::deque<std::function<void()>> inside_;  // what each run started does first
    Hook<> auto_{f_.Command1.onClick, [this](const auto& run) { runStarts('A', run); }};
    Hook<> manual_{f_.Command2.onClick, [this](const auto& run) { runStarts('M', run); }};
    std::optional<InPause> stepForty_;
};

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const ending::State* state = argc == 3 ? ending::stateNamed(argv[1]) : nullptr;
    const auto way = argc == 3 ? ending::wayNamed(argv[2]) : std::nullopt;
    if (!state || !way) {
        std::fprintf(stderr, "usage: ending STATE WAY (see tests/support/endings.cpp)\n");
        return 2;
    }
    Ending(*state, *way).play();
    return 3;
}
