#include "lesson/readouts.h"

#include <charconv>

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

}  // namespace

std::string NumberText(std::int16_t value) {
    return " " + std::to_string(value);
}

std::string NumberText(double value) {
    if (value == 0)
        return " 0";
    // Fifteen significant digits drop the representation error of double arithmetic
    // (3.3 - 3 is 0.29999999999999982); to_chars is the same in every locale. The values here
    // (0 to 1820) never take the exponent form.
    char digits[32];
    auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15).ptr;
    std::string text(digits, end);
    if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    return " " + text;
}

std::string MinutesTextA(std::int16_t elapsed) {
    return minutesText(NumberText(elapsed / 10.0), elapsed > 0 && elapsed < 10);
}

std::string MinutesTextB(std::int16_t elapsed) {
    const std::string text =
        elapsed < 30 ? NumberText(std::int16_t{0}) : NumberText(elapsed / 10.0 - 3);
    return minutesText(text, elapsed > 30 && elapsed < 40);
}

std::string DistanceTextA(std::int16_t elapsed) {
    return NumberText(static_cast<std::int16_t>(elapsed * 6)) + "m";
}

std::string DistanceTextB(std::int16_t elapsed) {
    auto metres = static_cast<std::int16_t>((elapsed - 30) * 7);
    if (metres < 0)
        metres = 0;
    return NumberText(metres) + "m";
}
