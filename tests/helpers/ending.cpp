// SPDX-License-Identifier: MIT
// Brings the program into one state of the ending table and ends it one way from there:
//     ending STATE WAY
// with the states and ways of tests/support/endings.h. It starts the way the program does,
// prints the state it reached ("state runs=... Elapsed=... focus=... pumping=...") and the
// steady clock in nanoseconds just before the action ("acting at N"); the action must end the
// program at once with status 0, so anything printed after it ("after ...", status 3) means that
// code ran on.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "child.h"
#include "endings.h"
#include "fixture.h"
#include "input.h"
#include "platform.h"
#include "probes.h"
#include "tests/shared/staging.h"

namespace {

void say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

// The lesson comes first, so that it outlives the staging's hooks on its form.
struct OwnLesson {
    Lesson lesson_;
};

class Ending : private OwnLesson, public ending::Staging {
public:
    Ending(const ending::State& state, ending::Way way)
        : Staging(lesson_.form(), state), way_(way) {}

    // Brings the form into the state; the action comes from inside it.
    void play() {
        stage();
        QApplication::exec();
        say("after the event loop");
    }

private:
    void later(int ms, std::function<void()> fn) override { Lesson::later(ms, std::move(fn)); }
    void start() override { lesson_.start(); }
    void setSpeed(const std::string& text) override {
        lesson_.setSpeed(QString::fromStdString(text));
    }
    void click(screen::Control& c) override { lesson_.click(c); }
    void inPause(int step, std::function<void()> fn) override {
        stepForty_.emplace(f_, step, std::move(fn));
    }
    double clockMs() const override { return double(steadyNs()) / 1e6; }
    void ranOn(const std::string& what) override { say(what); }

    void act() override {
        const QWidget* focus = QApplication::focusWidget();
        std::printf("state runs=%s Elapsed=%d focus=%s pumping=%d\n", runs().c_str(),
                    int(f_.Elapsed), focus ? qPrintable(focus->objectName()) : "-", int(pumping()));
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

    const ending::Way way_;
    Form1& f_ = lesson_.form();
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
