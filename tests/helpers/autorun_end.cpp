// Plays an automatic run and, in the pause after step 40, quits ("quit": the quit button) or
// closes the window ("close"). It prints each step and what it does; anything printed after
// that, or a status other than 0, means the program did not end at once.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "probes.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.setSpeed("5");
    StepProbe steps(f, [](int n) { std::printf("step %d\n", n); });
    InPause p(f, 40, [&] {
        std::printf("in the pause after step %d\n", int(f.Elapsed));
        std::fflush(stdout);
        if (quit)
            lesson.click(f.end);
        else
            lesson.window().close();
        std::printf("after the %s\n", quit ? "quit" : "close");
    });
    lesson.click(f.Command1);
    std::printf("after the run\n");
    return 3;
}
