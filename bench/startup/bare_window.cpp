// SPDX-License-Identifier: MIT
// The yardstick for the start-up benchmark: a bare Qt Widgets window of the program's size
// (696 x 519) with 32 child widgets of the kinds the program's window holds (buttons, check
// boxes, line edits, a combo box, labels), shown at once, with nothing else to do.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(696, 519);
    window.setWindowTitle("bare window");
    int n = 0;
    auto place = [&](QWidget* w) {
        w->setGeometry(8 + (n % 6) * 112, 8 + (n / 6) * 80, 100, 30);
        ++n;
    };
    for (int i = 0; i < 6; ++i) place(new QPushButton(QString("button %1").arg(i), &window));
    for (int i = 0; i < 3; ++i) place(new QCheckBox(QString("box %1").arg(i), &window));
    for (int i = 0; i < 5; ++i) place(new QLineEdit(QString::number(i), &window));
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({"01", "10", "20"});
    place(combo);
    for (int i = 0; i < 17; ++i) place(new QLabel(QString("label %1").arg(i), &window));
    window.show();
    return app.exec();
}
