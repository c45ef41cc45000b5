// SPDX-License-Identifier: MIT
// Creates the application and the window, raises Load, shows the title screen and runs the
// event loop. The program takes no options and reads no settings.
#include <QApplication>
#include <QIcon>

#include "screen/form1.h"
#include "screen/qt/threads.h"
#include "screen/qt/window.h"
#include "screen/qt/ximages.h"

int main(int argc, char* argv[]) {
    // Under an address-space limit Qt's drawing threads must fit, or the program must end.
    screen::makeThreadsCheap();
    screen::sendWindowImagesByCopy();
    QApplication app(argc, argv);
    screen::endWhenAThreadIsRefused();
    // Lets the desktop match the window to its menu entry and icon once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.catchup.catchup"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.catchup.catchup")));
    Form1 form;
    screen::Window window(form);
    window.start();
    return app.exec();
}
