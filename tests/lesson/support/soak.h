// SPDX-License-Identifier: MIT
#pragma once
// The soak driver on the headless window: plays the soak stream (tests/shared/soak_stream.h) on
// a Lesson's form, each event queued on the simulated clock, and checks that every view shows
// its control and that the focus rests where it can.

#include <random>
#include <string>

#include "lesson.h"
#include "tests/shared/soak_stream.h"

namespace soak {

class Driver : public Stream {
public:
    Driver(Lesson& lesson, Options options);

private:
    void later(int ms, std::function<void()> fn) override;
    void loop() override;
    void finish() override { finished_ = true; }
    void deliver(Key key, bool shift) override;
    void click(screen::Control& c) override { lesson_.click(c); }
    void setSpeed(const std::string& text) override { lesson_.setSpeed(text); }
    void speed(Ev kind) override;
    const screen::Control* hitBy(const screen::Control& c) const override { return &c; }
    const screen::Control* focused() const override;
    void viewsShowTheirControls() override;
    const char* viewsGuarantee() const override { return "every view shows its control"; }
    std::string situation() const override;

    Lesson& lesson_;
    bool finished_ = false;
};

// A speed-box text (UTF-8) that reads as at most 5 ms; negative values, and texts that hold no
// number, read as no pause. Numbers in ASCII and full-width forms, signs, points and exponents;
// blanks of all kinds anywhere; letters, symbols and long runs of them after the number; texts
// with no number at all.
std::string speedText(std::mt19937& rng);

}  // namespace soak
