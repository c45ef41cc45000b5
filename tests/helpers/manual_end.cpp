// Plays a manual run with the second hint, steps it twice and, waiting at step 4, quits ("quit":
// the quit button) or closes the window ("close"). Anything printed after "waiting at step 4",
// or a status other than 0, means that the program did not end at once.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "fixture.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quit = argc > 1 && std::strcmp(argv[1], "quit") == 0;
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    lesson.click(f.Check3);

    // Each press in a turn of the wait of its own, once the step before has been taken.
    std::function<void()> press = [&] {
        if (f.StepDelta != 0) {
            QTimer::singleShot(0, press);
            return;
        }
        if (f.Elapsed < 4) {
            lesson.click(f.Command6);
            QTimer::singleShot(0, press);
            return;
        }
        std::printf("waiting at step %d\n", int(f.Elapsed));
        std::fflush(stdout);
        if (quit)
            lesson.click(f.end);
        else
            lesson.window().close();
        std::printf("after the %s\n", quit ? "quit" : "close");
    };
    QTimer::singleShot(0, press);
    lesson.click(f.Command2);
    std::printf("after the run, at step %d\n", int(f.Elapsed));
    return 3;
}
