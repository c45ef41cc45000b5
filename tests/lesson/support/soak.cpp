// SPDX-License-Identifier: MIT
#include "soak.h"

#include <exception>

#include "lesson/speedvalue.h"
#include "screen/toolkit.h"
#include "tests/shared/speedwords.h"

namespace soak {

namespace {

// The speed texts' kind with its weights: idle, in an automatic run's pause, in a manual run's
// wait. They come whole: the headless window takes a text box's text in one edit.
const Stream::EventKind speedKinds[] = {{Stream::Ev::Speed, 9, 13, 6}};

}  // namespace

Driver::Driver(Lesson& lesson, Options options)
    : Stream(lesson.form(), options, speedKinds), lesson_(lesson) {}

void Driver::later(int ms, std::function<void()> fn) {
    Lesson::later(ms, std::move(fn));
}

void Driver::loop() {
    try {
        while (!finished_) screen::DoEventsOrWait(-1);
    } catch (const std::exception& e) {
        fail(e.what());
    }
}

void Driver::deliver(Key key, bool shift) {
    static const std::int16_t codes[] = {keys::kLeft, keys::kRight, keys::kSpace, keys::kTab,
                                         keys::kTab};
    lesson_.key(codes[static_cast<int>(key)], shift ? keys::kShiftBit : std::int16_t{0});
}

const screen::Control* Driver::focused() const {
    return lesson_.window().focus();
}

void Driver::speed(Ev) {
    const std::string text = speedText(rng_);
    const std::int32_t ms = SpeedValue(text);
    if (ms > 5)
        return fail("the speed text \"" + text.substr(0, 40) + "\" reads as " + std::to_string(ms) +
                    " ms");
    note("speed \"" + text.substr(0, 24) + "\" (" + std::to_string(text.size()) + " bytes)");
    lesson_.setSpeed(text);
}

std::string Driver::situation() const {
    const screen::Control* focus = lesson_.window().focus();
    return "focus on " + (focus ? focus->name() : "nothing") + ", speed box reads " +
           std::to_string(SpeedValue(f_.Combo1.text()));
}

std::string speedText(std::mt19937& rng) {
    // Characters that end a number wherever they come, and what may follow them: invalid UTF-8
    // and a NUL among them.
    static const SpeedWords<std::string> words = {
        sharedNumbers,
        sharedNoNumbers,
        sharedBlanks,
        {"ms", "ｍｓ", ",", ",000", "x", "/", "分", "#", "!", "a", "%", "'", "(", "\xff",
         std::string(1, '\0')},
        {"1", "9", "e", "E", ".", "+", "-", "0x1", "ab", "５", "ｅ", " ", "\t", "§"}};
    // Blanks go in between whole characters, never inside one.
    return speedTextFrom(rng, words, [](const std::string& text, std::size_t at) {
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        return at;
    });
}

}  // namespace soak
