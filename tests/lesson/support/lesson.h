// SPDX-License-Identifier: MIT
#pragma once
// A fresh Form1 in a started headless window, with the input a user gives it: clicks and keys
// delivered at once (a click that starts a run returns when the run has ended), and input
// queued to arrive later, inside a run's pause or wait, on the simulated clock. Each Lesson
// starts the queue, the clock and the tick counter afresh.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screen/backend.h"
#include "screen/form1.h"
#include "screen/headless/address.h"
#include "screen/headless/pump.h"
#include "screen/headless/window.h"

namespace keys = screen::backend::key;

class Lesson {
public:
    // The program as opened at an address with this query (none: the plain address).
    explicit Lesson(std::string addressQuery = "");
    ~Lesson();
    Lesson(const Lesson&) = delete;
    Lesson& operator=(const Lesson&) = delete;

    Form1& form() { return *form_; }
    screen::headless::Window& window() { return *window_; }

    void click(screen::Control& c) { window_->click(c); }
    void key(std::int16_t code, std::int16_t shift = 0) { window_->key(code, shift); }
    // Leaves text in the speed box as the user does.
    void setSpeed(const std::string& text) { window_->edit(form_->Combo1, text); }
    // The start button's first click: the lesson screen.
    void start() { click(form_->syoki); }

    // Runs fn in the first pump at or after ms simulated milliseconds from now.
    static void later(double ms, std::function<void()> fn) {
        screen::headless::post(std::move(fn), ms);
    }
    // What the program's main loop does between the user's inputs: handles what is pending.
    static void idle();

    // Gives input that ends the program; true when it did. Nothing of the program runs after.
    static bool ends(const std::function<void()>& input);

private:
    std::unique_ptr<Form1> form_;
    std::unique_ptr<screen::headless::Window> window_;
};
