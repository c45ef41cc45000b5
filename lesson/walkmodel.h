// SPDX-License-Identifier: MIT
#pragma once
// The walk as data: the four numbers a teacher sets (both speeds, B's delay, the lake's
// distance) and what follows from them by exact arithmetic: the equation's solution, where and
// when B meets A, when each walker reaches the lake, and whether the solution fits the problem.
// Pure and small; it knows nothing of pixels, texts or controls.

#include <cstdint>

namespace walk {

// The problem as set: speeds in metres a minute, B's delay in whole minutes, the lake's
// distance from the campsite in metres.
struct Numbers {
    int speedA, speedB, delay, lake;
    friend bool operator==(const Numbers&, const Numbers&) = default;
};

// The textbook's numbers. The lake lies past everything the walk shows (B's 1,820 m at the
// plain layout's last step), so the textbook's walk never reaches it.
constexpr Numbers kTextbook{60, 70, 3, 2000};

struct Range {
    int min, max;
    constexpr bool holds(int v) const { return v >= min && v <= max; }
};
constexpr Range kSpeedRange{10, 300};
constexpr Range kDelayRange{1, 30};
constexpr Range kLakeRange{100, 5000};

// Whether every number lies in its range.
bool inRange(const Numbers& n);

// num / den in lowest terms, den > 0.
struct Fraction {
    std::int64_t num, den;
    constexpr double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    constexpr bool whole() const { return den == 1; }
    friend bool operator==(const Fraction&, const Fraction&) = default;
};
Fraction fraction(std::int64_t num, std::int64_t den);
// a < b, exactly.
bool less(const Fraction& a, const Fraction& b);

// What the solution of the equation tells of the walk.
enum class Outcome {
    Meets,      // B catches A at or before the lake: the solution fits
    LakeFirst,  // the meeting would lie past the lake: the walkers reach it first
    NoSolution, // equal speeds: 0x = -a·d, the gap never closes
    Negative,   // B slower: x < 0, B falls further behind
};

// Everything the lesson derives from the numbers. Times are minutes since A set off unless
// named after B; x is B's minutes, the unknown of the equation a(x + d) = b·x.
struct Walk {
    Numbers numbers;
    Outcome outcome;
    bool solvable;           // the speeds differ, so the equation has one solution
    Fraction x;              // a·d / (b - a), when solvable
    Fraction meetingMinutes; // d + x, when solvable
    Fraction meetingMetres;  // b·x, when solvable
    Fraction lakeMinutesA;   // lake / a
    Fraction lakeMinutesB;   // d + lake / b
};

Walk derive(const Numbers& n);

}  // namespace walk
