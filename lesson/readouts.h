// SPDX-License-Identifier: MIT
#pragma once
// The four read-outs beside the walk, each a pure function of Elapsed (tenths of a minute since
// walker A set off) that returns the whole text, unit included, in UTF-8.

#include <cstdint>
#include <string>

// " 0" for zero, else a blank and the number's digits; a double is first rounded to 15
// significant digits, has no digit before the point below 1 and no point when whole. "." is
// the point whatever the locale, and there are no separators.
std::string NumberText(std::int16_t value);
std::string NumberText(double value);

std::string MinutesTextA(std::int16_t elapsed);   // walker A's minutes, e.g. " 3.3分"
std::string MinutesTextB(std::int16_t elapsed);   // walker B's minutes, 0 before step 30
std::string DistanceTextA(std::int16_t elapsed);  // walker A's metres, e.g. " 198m"
std::string DistanceTextB(std::int16_t elapsed);  // walker B's metres, 0 before step 30
