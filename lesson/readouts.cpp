// SPDX-License-Identifier: MIT
// The read-outs count in whole steps: the minutes are tenths of a minute and the metres tenths
// of a metre (whole metres at the textbook's speeds), so every text comes from integer
// arithmetic alone and is the same in any locale.
#include "lesson/readouts.h"

#include <string>

namespace {

// Gives a minutes read-out exactly one decimal digit: a value below one minute gets its zero
// before the point (" .3" becomes " 0.3"), a whole value gets ".0".
std::string minutesText(std::string text, bool belowOneMinute) {
    if (belowOneMinute)
        text = " 0" + text.substr(1);
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text + "分";
}

// Tenths of a metre as a read-out: whole metres without a point.
std::string metresText(std::int64_t tenths) {
    return NumberText(Tenths{static_cast<int>(tenths)}) + "m";
}

}  // namespace

std::string NumberText(std::int16_t value) {
    return " " + std::to_string(value);
}

std::string NumberText(Tenths value) {
    if (value.count == 0)
        return " 0";
    const bool negative = value.count < 0;
    const int magnitude = negative ? -value.count : value.count;
    const int whole = magnitude / 10, tenth = magnitude % 10;
    std::string text = negative ? " -" : " ";
    // Only a positive value below one goes without its zero: a negative one keeps it ("-0.5").
    if (whole != 0 || negative)
        text += std::to_string(whole);
    if (tenth != 0)
        text += "." + std::to_string(tenth);
    return text;
}

std::string MinutesTextA(std::int16_t elapsed) {
    return minutesText(NumberText(Tenths{elapsed}), elapsed > 0 && elapsed < walk::kStepsPerMinute);
}

std::string MinutesTextB(const walk::Scene& walk, std::int16_t elapsed) {
    const int start = walk.startStepB;
    const std::string text =
        elapsed < start ? NumberText(std::int16_t{0}) : NumberText(Tenths{elapsed - start});
    return minutesText(text, elapsed > start && elapsed < start + walk::kStepsPerMinute);
}

std::string DistanceTextA(const walk::Scene& walk, std::int16_t elapsed) {
    return metresText(walk.tenthsWalked(walk::Who::A, elapsed));
}

std::string DistanceTextB(const walk::Scene& walk, std::int16_t elapsed) {
    return metresText(walk.tenthsWalked(walk::Who::B, elapsed));
}

std::string MinutesTextB(std::int16_t elapsed) {
    return MinutesTextB(walk::kTextbookScene, elapsed);
}

std::string DistanceTextA(std::int16_t elapsed) {
    return DistanceTextA(walk::kTextbookScene, elapsed);
}

std::string DistanceTextB(std::int16_t elapsed) {
    return DistanceTextB(walk::kTextbookScene, elapsed);
}
