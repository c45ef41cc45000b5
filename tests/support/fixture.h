// SPDX-License-Identifier: MIT
#pragma once
// A fresh Form1 in a shown, active window on the offscreen platform, with the input a user
// gives it (tests/support/input.h): clicks at a control's place, keys to the focused widget,
// and input scheduled to arrive later, inside a run's pause or wait.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "screen/form1.h"
#include "screen/qt/window.h"

// Starts the window as the program does, makes it the active window and waits, a few seconds
// at most, until it is.
void showActive(screen::Window& window);

class Lesson {
public:
    Lesson();
    ~Lesson();

    Form1& form() { return *form_; }
    screen::Window& window() { return *window_; }
    QWidget* widget(const screen::Control& c) const { return window_->widgetOf(c); }

    // A left click at the middle of the control's place (delivered at once: a click that
    // starts a run returns when the run ends).
    void click(const screen::Control& c);
    // A key press and release, to the focused widget (the window if none).
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types text into the focused widget.
    void type(const QString& text);
    // Leaves text in the speed box as the user does, through its widget's edit line.
    void setSpeed(const QString& text);
    // The start button's first click: the lesson screen.
    void start() { click(form_->syoki); }
    // What the window shows now, at one pixel per pixel.
    QImage grab();

    // Runs fn after ms milliseconds of the event loop (from inside a run's pause or wait).
    static void later(int ms, std::function<void()> fn);

private:
    std::unique_ptr<Form1> form_;
    std::unique_ptr<screen::Window> window_;
};
