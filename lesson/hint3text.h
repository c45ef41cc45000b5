// SPDX-License-Identifier: MIT
#pragma once
// What the third hint's board writes for one walk, as a teacher writes it: the question, the
// unknown, the table, the equation and its solution step by step, the check of the solution
// against the problem (解の吟味), the answer and the check. The working is kept as numbers
// (Working) and the texts are written from them, so that a test checks the arithmetic, not the
// words. The unknown is the mathematical italic x, as print sets it.

#include <cstdint>
#include <string>

#include "lesson/walkmodel.h"

namespace hint3 {

// The unknown as print sets it: U+1D465, the mathematical italic small x.
inline constexpr const char* kX = "\xF0\x9D\x91\xA5";

// What the solution tells of the problem.
enum class Verdict {
    Fits,          // B catches A before the lake: この解は問題にあっている
    PastTheLake,   // the meeting would lie past the lake: the solution does not fit
    NoSolution,    // equal speeds: 0x = -a·d has no solution
    NegativeTime,  // B slower: x < 0 does not fit
};

// The equation a(x + d) = bx solved a line a step: ax + ad = bx, then ax - bx = -ad (移項),
// then (a - b)x = -ad, then x.
struct Working {
    int a, b, d;
    std::int64_t lead;         // a·d, the constant of the expanded left side
    std::int64_t coefficient;  // a - b
    bool solvable;
    walk::Fraction x;         // -a·d / (a - b), when solvable
    walk::Fraction metres;    // b·x, where B would meet A, when solvable
    walk::Fraction minutesA;  // x + d, A's minutes at the meeting, when solvable
    Verdict verdict;
};
Working working(const walk::Walk& w);

// Numbers as the board writes them: whole, a short decimal (7.5), or a fraction (5/7); a
// negative one with the full-width minus.
std::string numberText(const walk::Fraction& f);
// A fraction that is no short decimal gets its value rounded to hundredths after it: "（約 0.71）".
std::string roundedAfter(const walk::Fraction& f);
// A time in minutes as the answer gives it: "18分", "7分30秒" where the seconds are whole, else
// the fraction and its rounded value: "5/7 分（約 0.71 分）".
std::string minutesText(const walk::Fraction& minutes);

struct Texts {
    std::string question1, question2, unknown;
    std::string timeA, distanceA, speedA, speedB, timeB, distanceB;
    std::string relation;                              // 道のりが等しいから a(x＋d)＝bx
    std::string expanded, moved, collected, solution;  // solution empty when there is none
    std::string verdict1, verdict2;
    std::string answer;
    std::string checkA, checkB;  // empty unless the solution fits
    std::string crossing;        // "(21, 1260)", read to a tenth; empty unless the solution fits
};
Texts texts(const walk::Walk& w);

}  // namespace hint3
