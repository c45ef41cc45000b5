// SPDX-License-Identifier: MIT
// Measures the program's resident memory while the user pastes a 32 KB text over the speed
// box again and again (select all, then paste, as keys), on the offscreen platform, and prints
// it after each hundred pastes. Memory that the box keeps per paste shows as growth per paste.
// Usage: paste_bench [pastes, default 400]
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform.h"
#include "screen/form1.h"
#include "screen/qt/window.h"

namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(w, &down);
    QCoreApplication::sendEvent(w, &up);
}

}  // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    const int pastes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    Form1 form;
    screen::Window window(form);
    window.start();
    form.syoki_Click();
    QCoreApplication::processEvents();
    auto* edit = static_cast<QComboBox*>(window.widgetOf(form.Combo1))->lineEdit();
    edit->setFocus();

    // 32 KB of digits and letters, a different text each time so nothing is shared.
    QString text(32 * 1024, QChar('7'));
    std::printf("pastes of %lld characters over the speed box's text\n",
                static_cast<long long>(text.size()));
    std::printf("  %7s %12s %16s\n", "pastes", "resident MiB", "KiB per paste");
    QCoreApplication::processEvents();
    const double start = residentMiB();
    double last = start;
    std::printf("  %7d %12.1f\n", 0, start);
    for (int i = 1; i <= pastes; ++i) {
        text[i % text.size()] = QChar('a' + i % 26);
        QGuiApplication::clipboard()->setText(text);
        press(edit, Qt::Key_A, Qt::ControlModifier);
        press(edit, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (i % 100 == 0) {
            const double now = residentMiB();
            std::printf("  %7d %12.1f %16.1f\n", i, now, (now - last) * 1024 / 100);
            last = now;
        }
    }
    std::printf("growth over %d pastes: %.1f MiB; the box holds %lld characters\n", pastes,
                residentMiB() - start, static_cast<long long>(form.Combo1.text().size()));
    return 0;
}
