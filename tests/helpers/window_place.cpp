// SPDX-License-Identifier: MIT
// Places the window as a user meets it and prints where it is, one line a moment:
//   <moment> frame X Y W H client W H maximised 0|1 minimum W H work X Y W H
// Usage: window_place start|maximised|moved|shrunk
//   start      the title screen, then the lesson screen after the start button
//   maximised  the lesson screen maximised, then the reset button
//   moved      the lesson screen dragged to the right until it hangs off the screen, then the
//              reset button
//   shrunk     the lesson screen resized smaller than its content
// Tests run it on an offscreen screen of the size a classroom projector has.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "fixture.h"
#include "platform.h"

namespace {

void print(const char* moment, Lesson& lesson) {
    QCoreApplication::processEvents();
    const screen::Window& w = lesson.window();
    const QRect f = w.frameGeometry(), work = w.screen()->availableGeometry();
    std::printf("%s frame %d %d %d %d client %d %d maximised %d minimum %d %d work %d %d %d %d\n",
                moment, f.x(), f.y(), f.width(), f.height(), w.width(), w.height(),
                w.isMaximized() ? 1 : 0, w.minimumWidth(), w.minimumHeight(), work.x(), work.y(),
                work.width(), work.height());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const char* scenario = argv[1];
    Lesson lesson;
    Form1& f = lesson.form();
    screen::Window& w = lesson.window();
    if (std::strcmp(scenario, "start") == 0) {
        print("title", lesson);
        lesson.start();
        print("lesson", lesson);
    } else if (std::strcmp(scenario, "maximised") == 0) {
        lesson.start();
        w.showMaximized();
        print("maximised", lesson);
        lesson.click(f.syoki);
        print("reset", lesson);
    } else if (std::strcmp(scenario, "moved") == 0) {
        lesson.start();
        w.move(w.screen()->availableGeometry().right() - 400, w.pos().y() + 150);
        print("moved", lesson);
        lesson.click(f.syoki);
        print("reset", lesson);
    } else if (std::strcmp(scenario, "shrunk") == 0) {
        lesson.start();
        w.resize(400, 300);
        print("shrunk", lesson);
    } else {
        return 2;
    }
    return 0;
}
