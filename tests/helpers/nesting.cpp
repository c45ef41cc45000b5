// SPDX-License-Identifier: MIT
// Nests runs as deep as asked, through real clicks: "auto N" clicks 自  動 again in the first
// pause of every automatic run until N runs are nested, "manual N" clicks 手 動 again in the
// wait of every manual run and then ends the innermost with ←, on the stack it was started
// with. It prints each level as it is reached and, once every run has ended, the state
// they left; a crash shows as the last level printed and a signal.
#include <sys/resource.h>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixture.h"
#include "hooks.h"
#include "platform.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const bool manual = std::strcmp(argv[1], "manual") == 0;
    const int levels = std::atoi(argv[2]);
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    Lesson lesson;
    Form1& form = lesson.form();
    lesson.start();
    lesson.setSpeed("1");

    int depth = 0;
    const char* first = nullptr;
    long perLevel = 0;
    screen::CommandButton& button = manual ? form.Command2 : form.Command1;
    Hook<> nest(button.onClick, [&](const auto& run) {
        const char here = 0;
        if (depth == 0)
            first = &here;
        ++depth;
        std::printf("level %d\n", depth);
        std::fflush(stdout);
        if (depth > 1)
            perLevel = (first - &here) / (depth - 1);
        if (depth < levels)
            QTimer::singleShot(0, [&] { lesson.click(button); });
        else if (manual)
            QTimer::singleShot(0, [&] { lesson.key(Qt::Key_Left); });
        run();
        --depth;
    });
    lesson.click(button);
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    std::printf("stack limit %llu, %ld bytes a level\n",
                static_cast<unsigned long long>(stack.rlim_cur), perLevel);
    std::printf(
        "end Elapsed=%d StepDelta=%d A=%.3f B=%.3f Command2=%d Check1=%d Check3=%d "
        "Command5=%d Command6=%d\n",
        form.Elapsed, form.StepDelta, form.Picture2.left(), form.Picture3.left(),
        form.Command2.enabled(), form.Check1.enabled(), form.Check3.enabled(),
        form.Command5.enabled(), form.Command6.enabled());
    return 0;
}
