// SPDX-License-Identifier: MIT
#pragma once
// The four read-outs beside the walk, each a pure function of Elapsed (tenths of a minute since
// walker A set off) that returns the whole text, unit included, in UTF-8.

#include <cstdint>
#include <string>

// A number given in tenths: the minutes, which the lesson counts in tenths of a minute.
struct Tenths {
    int count;
};

// " 0" for zero, else a blank and the number's digits: a number of tenths has no digit before
// the point below 1 and no point when whole (" .5", " 1.5", " 3"). "." is the point whatever
// the locale, and there are no separators.
std::string NumberText(std::int16_t value);
std::string NumberText(Tenths value);

std::string MinutesTextA(std::int16_t elapsed);   // walker A's minutes, e.g. " 3.3分"
std::string MinutesTextB(std::int16_t elapsed);   // walker B's minutes, 0 before step 30
std::string DistanceTextA(std::int16_t elapsed);  // walker A's metres, e.g. " 198m"
std::string DistanceTextB(std::int16_t elapsed);  // walker B's metres, 0 before step 30
