/*
 * Shows a form in a real window and drives it with Qt mouse and key events sent to its controls'
 * widgets.
 */
#include "fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>

Lesson::Lesson() : form_(std::make_unique<Form1>()) {
    window_ = std::make_unique<screen::Window>(*form_);
    window_->start();
    QApplication::setActiveWindow(window_.get());
    (void)QTest::qWaitForWindowActive(window_.get());
    // Start has given the focus to the first control in the tab order; keep it there.
    QCoreApplication::processEvents();
}

Lesson::~Lesson() {
    // The window was built on a reference to the form, so it must go first.
    window_.reset();
    form_.reset();
    QCoreApplication::processEvents();
}

void Lesson::click(const screen::Control& c) {
    QWidget* w = widget(c);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void Lesson::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Keys follow the focus, as a user's do; with no focus they go to the window.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : window_.get(), key, modifiers);
}

void Lesson::type(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target ? target : window_.get(), text);
}

void Lesson::setSpeed(const QString& text) {
    static_cast<QComboBox*>(widget(form_->Combo1))->setEditText(text);
}

QImage Lesson::grab() {
    QCoreApplication::processEvents();
    return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns at once; fn waits for an event loop to turn, so it can act inside a click that has not
// yet returned.
void Lesson::later(int ms, std::function<void()> fn) {
    QTimer::singleShot(ms, std::move(fn));
}
