// Brings the form into a state and ends the program from there: reliability_end STATE ACTION,
// ACTION "quit" (the quit button; on the title screen, where the button lies out of view, the
// space bar, since the focus rests on it) or "close" (the window's close box). STATE is one of
//   title        the title screen
//   lesson       the lesson screen
//   auto         an automatic run's pause
//   auto-auto    the pause of an automatic run nested in another's pause
//   manual       a manual run's wait
//   manual-manual the wait of a manual run nested in another's wait
//   manual-auto  the pause of an automatic run played inside a manual run's wait
// It starts the way the program does, prints the state it reached ("state runs=... focus=...")
// and the steady clock in nanoseconds just before the action ("acting at N"), and prints
// "after ..." with status 3 should anything still run after the action.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "soak.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string state = argv[1];
    const bool quit = std::strcmp(argv[2], "quit") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Form1 form;
    screen::Window window(form);
    soak::showActive(window);

    std::string runs;
    auto act = [&] {
        const QWidget* focus = window.focusWidget();
        std::printf("state runs=%s Elapsed=%d focus=%s\n", runs.empty() ? "-" : runs.c_str(),
                    int(form.Elapsed), focus ? qPrintable(focus->objectName()) : "-");
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("acting at %lld\n",
                    static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        if (!quit)
            soak::closeByFrame(window);
        else if (state == "title")
            soak::key(window, Qt::Key_Space, Qt::NoModifier, " ");
        else
            soak::click(window, form.end);
        std::printf("after the action\n");
        std::fflush(stdout);
        std::_Exit(3);
    };

    // What to do inside each run as it starts, in order; the last step is the action.
    std::deque<std::function<void()>> inside;
    auto nextInside = [&] {
        if (inside.empty())
            return;
        auto step = inside.front();
        inside.pop_front();
        QTimer::singleShot(0, step);
    };
    for (screen::CommandButton* b : {&form.Command1, &form.Command2}) {
        auto handler = b->onClick;
        const char kind = b == &form.Command1 ? 'A' : 'M';
        b->onClick = [&runs, &nextInside, handler, kind] {
            runs += kind;
            nextInside();
            handler();
            runs.pop_back();
        };
    }
    auto clickOn = [&](const screen::Control& c) {
        return [&window, &c] { soak::click(window, c); };
    };

    if (state == "title") {
        act();
    }
    soak::click(window, form.syoki);
    soak::setSpeed(window, form.Combo1, "5");
    if (state == "lesson") {
        act();
    } else if (state == "auto") {
        inside = {act};
        soak::click(window, form.Command1);
    } else if (state == "auto-auto") {
        inside = {clickOn(form.Command1), act};
        soak::click(window, form.Command1);
    } else if (state == "manual") {
        inside = {act};
        soak::click(window, form.Command2);
    } else if (state == "manual-manual") {
        inside = {clickOn(form.Command2), act};
        soak::click(window, form.Command2);
    } else if (state == "manual-auto") {
        inside = {clickOn(form.Command1), act};
        soak::click(window, form.Command2);
    } else {
        return 2;
    }
    std::printf("after the run\n");
    return 3;
}
