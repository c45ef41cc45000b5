// Ends the program one way, from the event loop or from inside a nested pump, and prints what
// it does. Usage: ending quit|space|close|closeevent [nested]
//   quit        a click on the quit button of the lesson screen
//   space       the space bar on the title screen, where the quit button has the focus
//   close       QWidget::close() of the window
//   closeevent  a close event sent to the window, as the frame's close box sends it
// Each step it reaches is printed. The program must end with status 0 inside the action: any
// line starting "after", or the status 3 at the end of main, means code ran on that should not.
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "fixture.h"
#include "screen/toolkit.h"

namespace {

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const std::string action = argv[1];
    const bool nested = argc > 2 && std::strcmp(argv[2], "nested") == 0;

    Lesson lesson;
    Form1& f = lesson.form();
    if (action != "space")
        lesson.start();

    std::function<void()> perform;
    if (action == "quit") {
        perform = [&] { lesson.click(f.end); };
    } else if (action == "space") {
        perform = [&] {
            if (QApplication::focusWidget() != lesson.widget(f.end)) {
                say("the quit button has not got the focus");
                std::exit(4);
            }
            lesson.key(Qt::Key_Space);
        };
    } else if (action == "close") {
        perform = [&] { lesson.window().close(); };
    } else if (action == "closeevent") {
        perform = [&] {
            QCloseEvent close;
            QCoreApplication::sendEvent(&lesson.window(), &close);
        };
    } else {
        say("unknown action");
        return 2;
    }

    const auto end = [&] {
        say(("ending by " + action).c_str());
        perform();
        say("after the action");
    };
    if (nested) {
        QTimer::singleShot(0, [&] {
            say("pumping");
            Lesson::later(50, end);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 5000) screen::DoEventsOrWait(100);
            say("after the pump");
        });
    } else {
        QTimer::singleShot(0, end);
    }
    app.exec();
    say("after the event loop");
    return 3;
}
