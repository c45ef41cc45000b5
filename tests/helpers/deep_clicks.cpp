// SPDX-License-Identifier: MIT
// Clicks a run button again and again, each click inside the run that the one before started:
// "deep_clicks auto N" clicks 自  動 N times, each in the pause of the innermost automatic run,
// "deep_clicks manual N" clicks 手 動 N times, each in the wait of the innermost manual run.
// Then, from inside the innermost run, it ticks the time box and checks that the window shows
// it, prints "answers", and clicks the quit button. It prints how deep the runs went; a crash
// shows as a signal, a click that does not answer as a missing "answers".
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "fixture.h"
#include "platform.h"

namespace {

void say(const char* format, int value = 0) {
    std::printf(format, value);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const bool manual = std::strcmp(argv[1], "manual") == 0;
    const int clicks = std::atoi(argv[2]);

    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("1");
    screen::CommandButton& button = manual ? f.Command2 : f.Command1;

    int clicked = 0, depth = 0, deepest = 0;
    const auto answerAndQuit = [&] {
        say("deepest %d", deepest);
        lesson.click(f.Check2);
        const QImage shot = lesson.grab();
        if (f.Text4.visible() && lesson.widget(f.Text4)->isVisible() && !shot.isNull())
            say("answers");
        lesson.click(f.end);
        say("the quit button did not end the program");
    };
    const auto handler = button.onClick;
    button.onClick = [&] {
        ++clicked;
        QTimer::singleShot(0, [&] {
            if (clicked < clicks)
                lesson.click(button);
            else
                answerAndQuit();
        });
        ++depth;
        deepest = std::max(deepest, depth);
        handler();
        --depth;
    };
    lesson.click(button);
    say("the runs ended before the last click");
    return 3;
}
