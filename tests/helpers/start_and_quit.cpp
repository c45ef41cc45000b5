// SPDX-License-Identifier: MIT
// Starts as the program does (the same thread set-up around the application object), shows the
// title screen, opens the lesson screen, draws the window and quits with the quit button,
// printing each step it reaches. Tests run it under resource limits. "start_and_quit
// costly-threads" leaves new threads their default costs, to reach the end taken when the
// system refuses one.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "fixture.h"
#include "platform.h"
#include "screen/qt/threads.h"

namespace {

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    if (argc < 2 || std::strcmp(argv[1], "costly-threads") != 0)
        screen::makeThreadsCheap();
    QApplication app(argc, argv);
    screen::endWhenAThreadIsRefused();
    Lesson lesson;
    (void)lesson.grab();
    say("title screen drawn");
    lesson.start();
    (void)lesson.grab();
    say("lesson screen drawn");
    lesson.click(lesson.form().end);
    say("the quit button did not end the program");
    return 3;
}
