// SPDX-License-Identifier: MIT
// Plays a second-hint automatic run at once on a screen scaled by the factor given, then saves
// what the window shows, at the screen's own pixels, to the file given:
//     hidpi_grab FACTOR OUT.png
// The scale factor has to be set before the application exists, hence a program of its own.
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "fixture.h"
#include "platform.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hidpi_grab FACTOR OUT.png\n");
        return 2;
    }
    useOffscreenUnlessChosen();
    qputenv("QT_SCALE_FACTOR", argv[1]);
    QApplication app(argc, argv);
    Lesson lesson;
    Form1& f = lesson.form();
    lesson.start();
    f.Combo1.setText("0");
    lesson.click(f.Check3);
    lesson.click(f.Command1);
    QCoreApplication::processEvents();
    const QPixmap shot = lesson.window().grab();
    std::printf("ratio %g size %d %d\n", shot.devicePixelRatio(), shot.width(), shot.height());
    return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
