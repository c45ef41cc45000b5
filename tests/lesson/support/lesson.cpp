// SPDX-License-Identifier: MIT
#include "lesson.h"

#include "screen/toolkit.h"

Lesson::Lesson(std::string addressQuery) {
    // Clears what an earlier lesson left queued. The address must be set before the form is built
    // and started, because the walk's first numbers are taken from it.
    screen::headless::reset();
    screen::headless::setAddressQuery(std::move(addressQuery));
    screen::setTickCount(0);
    form_ = std::make_unique<Form1>();
    window_ = std::make_unique<screen::headless::Window>(*form_);
    window_->start();
}

Lesson::~Lesson() {
    // Input still queued may refer to this lesson's form.
    screen::headless::reset();
}

void Lesson::idle() {
    screen::DoEvents();
}

bool Lesson::ends(const std::function<void()>& input) {
    try {
        input();
    } catch (const screen::headless::ProgramEnded&) {
        return true;
    }
    // Reached only when the input returned normally.
    return false;
}
