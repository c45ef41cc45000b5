// SPDX-License-Identifier: MIT
#pragma once
// The four read-outs beside the walk, each a pure function of the walk shown and Elapsed (tenths
// of a minute since walker A set off) that returns the whole text, unit included, in UTF-8. The
// forms without a walk read the textbook's.

#include <cstdint>
#include <string>

#include "lesson/walkmodel.h"

// A number given in tenths: the minutes, which the lesson counts in tenths of a minute.
struct Tenths {
    int count;
};

// " 0" for zero, else a blank and the number's digits: a number of tenths has no digit before
// the point below 1 and no point when whole (" .5", " 1.5", " 3"). "." is the point whatever
// the locale, and there are no separators.
std::string NumberText(std::int16_t value);
std::string NumberText(Tenths value);

std::string MinutesTextA(std::int16_t elapsed);  // walker A's minutes, e.g. " 3.3分"
// Walker B's minutes, 0 before B sets off.
std::string MinutesTextB(const walk::Scene& walk, std::int16_t elapsed);
// A walker's metres, e.g. " 198m", to the lake, where the walker stops; B's are 0 before B sets
// off. A speed that is no multiple of 10 walks tenths of a metre a step (" 5.5m").
std::string DistanceTextA(const walk::Scene& walk, std::int16_t elapsed);
std::string DistanceTextB(const walk::Scene& walk, std::int16_t elapsed);

std::string MinutesTextB(std::int16_t elapsed);
std::string DistanceTextA(std::int16_t elapsed);
std::string DistanceTextB(std::int16_t elapsed);
