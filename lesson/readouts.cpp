// SPDX-License-Identifier: MIT
#include "lesson/readouts.h"

#include <locale.h>
#include <clocale>
#include <cstdio>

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
    // (3.3 - 3 is 0.29999999999999982). "%.15g" in the C locale is the same text as
    // to_chars(general, 15), which not every standard library has for doubles; the C locale is
    // taken for this thread only, so the program's locale never changes the point. The values
    // here (0 to 1820) never take the exponent form.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = uselocale(cLocale);
    char digits[32];
    const int length = std::snprintf(digits, sizeof digits, "%.15g", value);
    uselocale(previous);
    std::string text(digits, static_cast<std::size_t>(length));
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
