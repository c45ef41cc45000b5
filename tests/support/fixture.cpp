// SPDX-License-Identifier: MIT
#include "fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "input.h"

// Puts a form into an active window and passes a test's input on to it through the functions in
// namespace user. A Lesson makes the form before the window built on it and takes them down in
// reverse.
void showActive(screen::Window& window) {
    window.start();
    QApplication::setActiveWindow(&window);
    QElapsedTimer t;
    t.start();
    // After five seconds this gives up silently, so the window may still be inactive on return.
    while (!window.isActiveWindow() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Start has given the focus to the first control in the tab order; keep it there.
    QCoreApplication::processEvents();
}

Lesson::Lesson() : form_(std::make_unique<Form1>()) {
    window_ = std::make_unique<screen::Window>(*form_);
    showActive(*window_);
}

Lesson::~Lesson() {
    window_.reset();
    form_.reset();
    QCoreApplication::processEvents();
}

void Lesson::click(const screen::Control& c) {
    user::click(*window_, c);
}

void Lesson::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    user::key(*window_, key, modifiers);
}

void Lesson::type(const QString& text) {
    user::type(*window_, text);
}

void Lesson::setSpeed(const QString& text) {
    user::setSpeed(*window_, form_->Combo1, text);
}

QImage Lesson::grab() {
    // Pending events are handled first, so that waiting updates are in the picture.
    QCoreApplication::processEvents();
    return window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Lesson::later(int ms, std::function<void()> fn) {
    // The timer has no context object: fn still runs if the Lesson has gone, so what it uses must
    // outlive it.
    QTimer::singleShot(ms, std::move(fn));
}
