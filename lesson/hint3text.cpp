// SPDX-License-Identifier: MIT
#include "lesson/hint3text.h"

#include <cstdlib>

namespace hint3 {

namespace {

using walk::Fraction;
using walk::fraction;
using walk::Outcome;

// Multi-byte in UTF-8, so the sign is joined as a string; it cannot be held in one char.
const std::string kMinus = "－";
// kX is a plain pointer; this copy lets a literal be joined to it with +, as in "0" + kX_.
const std::string kX_ = kX;

// A fraction rounded to `digits` decimals, half away from zero, by integer arithmetic (the same
// text in every build, and no floating-point formatting in the page's program).
std::string rounded(const Fraction& f, int digits) {
    std::int64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // Doubling both parts adds a half before the division cuts: 5/7 to 2 digits is (5×100×2 + 7) /
    // 14 = 1007 / 14 = 71, so "0.71". It relies on a positive denominator; the sign is put back at
    // the end, which keeps the rounding symmetrical.
    const std::int64_t scaled = (std::llabs(f.num) * scale * 2 + f.den) / (2 * f.den);
    std::string fractional = std::to_string(scaled % scale);
    // to_string drops leading zeros: 1/14 gives 7, which must become "07" for 0.07.
    fractional.insert(0, digits - fractional.size(), '0');
    return (f.num < 0 ? kMinus : "") + std::to_string(scaled / scale) + "." + fractional;
}

std::string whole(std::int64_t n) {
    return n < 0 ? kMinus + std::to_string(-n) : std::to_string(n);
}

// The decimal digits a fraction needs when its denominator divides 1000, else -1.
int shortDecimals(std::int64_t den) {
    // Tries 1, 10, 100 and 1000 in turn, so the fewest digits win: 2 gives 1, 8 gives 3, and 7
    // divides none of them.
    for (int digits = 0, power = 1; digits <= 3; ++digits, power *= 10)
        if (power % den == 0)
            return digits;
    return -1;
}

// A term c·x: "x" and "－x" for 1 and -1.
std::string term(std::int64_t c) {
    if (c == 1)
        return kX_;
    if (c == -1)
        return kMinus + kX_;
    return whole(c) + kX_;
}

Verdict verdictOf(Outcome o) {
    // No default, so that a compiler can warn of an Outcome left out; Negative leaves the switch
    // for the return that ends the function.
    switch (o) {
        case Outcome::Meets:
            return Verdict::Fits;
        case Outcome::LakeFirst:
            return Verdict::PastTheLake;
        case Outcome::NoSolution:
            return Verdict::NoSolution;
        case Outcome::Negative:
            break;
    }
    return Verdict::NegativeTime;
}

Fraction plus(const Fraction& f, std::int64_t n) {
    return fraction(f.num + n * f.den, f.den);
}

// The time of the answer: "18分後", "7分30秒後", else "5/7 分後（約 0.71 分後）".
std::string answerTime(const Fraction& minutes) {
    // 15/2 minutes are 450 whole seconds, but 5/7 are 300/7. The second form is written out here
    // because 後 must also stand inside the brackets.
    if (fraction(minutes.num * 60, minutes.den).whole())
        return minutesText(minutes) + "後";
    return numberText(minutes) + " 分後（約 " + rounded(minutes, 2) + " 分後）";
}

// A number as the graph's reading of it: to a tenth at most.
std::string graphNumber(const Fraction& f) {
    // Halves, fifths and tenths have one exact decimal; anything else is rounded, so 15/4 reads as
    // 3.8.
    if (f.whole() || f.den == 2 || f.den == 5 || f.den == 10)
        return numberText(f);
    return rounded(f, 1);
}

}  // namespace

Working working(const walk::Walk& w) {
    // Without a solution x, metres and minutesA keep their initial values, so readers must test
    // solvable first.
    Working k{};
    k.a = w.numbers.speedA;
    k.b = w.numbers.speedB;
    k.d = w.numbers.delay;
    k.lead = std::int64_t{k.a} * k.d;
    k.coefficient = k.a - k.b;
    k.solvable = w.solvable;
    k.verdict = verdictOf(w.outcome);
    if (k.solvable) {
        k.x = w.x;
        k.metres = w.meetingMetres;
        k.minutesA = w.meetingMinutes;
    }
    return k;
}

std::string numberText(const Fraction& f) {
    if (f.whole())
        return whole(f.num);
    const int digits = shortDecimals(f.den);
    if (digits < 0)
        return (f.num < 0 ? kMinus : "") + std::to_string(std::llabs(f.num)) + "/" +
               std::to_string(f.den);
    std::int64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    // The scale is a multiple of the denominator, so nothing is rounded: 15/2 has scale 10 and
    // gives 15×5 = 75, written "7.5".
    const std::int64_t scaled = std::llabs(f.num) * (scale / f.den);
    std::string fractional = std::to_string(scaled % scale);
    fractional.insert(0, digits - fractional.size(), '0');
    return (f.num < 0 ? kMinus : "") + std::to_string(scaled / scale) + "." + fractional;
}

std::string roundedAfter(const Fraction& f) {
    // An empty result lets the caller append it without a test.
    if (f.whole() || shortDecimals(f.den) >= 0)
        return "";
    return "（約 " + rounded(f, 2) + "）";
}

std::string minutesText(const Fraction& minutes) {
    const Fraction seconds = fraction(minutes.num * 60, minutes.den);
    if (seconds.whole()) {
        // 450 seconds split into 7 and 30. Zero seconds are left out, and so are zero minutes
        // unless the seconds are zero too.
        const std::int64_t m = seconds.num / 60, s = seconds.num % 60;
        return s == 0 ? std::to_string(m) + "分"
                      : (m > 0 ? std::to_string(m) + "分" : "") + std::to_string(s) + "秒";
    }
    return numberText(minutes) + " 分（約 " + rounded(minutes, 2) + " 分）";
}

// With speeds 50 and 70, delay 3 and lake 1000, the lines run 50x＋150＝70x, 50x－70x＝－150,
// －20x＝－150, x＝7.5; the meeting is at 525 m, which fits, after 7分30秒.
Texts texts(const walk::Walk& walk) {
    const Working k = working(walk);
    const std::string a = std::to_string(k.a), b = std::to_string(k.b), d = std::to_string(k.d);
    const std::string lake = std::to_string(walk.numbers.lake);
    Texts t;
    t.question1 = "Ａさんは分速 " + a + " m でキャンプ場から " + lake + " m 先の湖へ、" + d +
                  " 分後にＢさんが分速 " + b + " m で追いかけた。";
    t.question2 = "ＢさんはＡさんに、Ｂさんが出発してから何分後に追いつきますか。";
    t.unknown = "Ｂさんが出発してから " + kX_ + " 分後に追いつくとする。";
    t.speedA = a;
    t.timeA = kX_ + "＋" + d;
    t.distanceA = a + "(" + kX_ + "＋" + d + ")";
    t.speedB = b;
    t.timeB = kX_;
    t.distanceB = b + kX_;
    t.relation = "道のりが等しいから　" + t.distanceA + "＝" + t.distanceB;
    t.expanded = term(k.a) + "＋" + whole(k.lead) + "＝" + term(k.b);
    t.moved = term(k.a) + kMinus + term(k.b) + "＝" + whole(-k.lead) + "　（移項）";
    // Equal speeds keep a visible 0x: 60, 60 and 3 give 0x＝－180. The verdicts below quote this
    // line and the solution, so both must be built before the switch.
    t.collected = (k.coefficient == 0 ? "0" + kX_ : term(k.coefficient)) + "＝" + whole(-k.lead);
    if (k.solvable)
        t.solution = kX_ + "＝" + numberText(k.x) + roundedAfter(k.x);
    const std::string metres = k.solvable ? numberText(k.metres) : "";
    switch (k.verdict) {
        case Verdict::Fits:
            t.verdict1 = metres + " m ≦ " + lake + " m（湖まで）";
            t.verdict2 = "この解は問題にあっている。";
            t.answer = "答え　" + answerTime(k.x);
            // 約 appears only when the seconds are not whole; the place is then left off the
            // answer.
            if (answerTime(k.x).find("約") == std::string::npos)
                t.answer += "（" + metres + " m の地点）";
            t.checkA = "確かめ　Ａさん " + a + "×(" + numberText(k.x) + "＋" + d + ")＝" +
                       numberText(fraction(k.a * k.minutesA.num, k.minutesA.den));
            t.checkB = "Ｂさん " + b + "×" + numberText(k.x) + "＝" +
                       numberText(fraction(k.b * k.x.num, k.x.den));
            // The first number is A's time, x + d, not x: 7.5 and a delay of 3 give (10.5, 525).
            t.crossing = "(" + graphNumber(plus(k.x, k.d)) + ", " + graphNumber(k.metres) + ")";
            break;
        case Verdict::PastTheLake:
            t.verdict1 = metres + " m ＞ " + lake + " m（湖まで）";
            t.verdict2 = "この解は問題にあわない。";
            t.answer = "答え　湖に着くまでに追いつけない";
            break;
        case Verdict::NoSolution:
            t.verdict1 = t.collected + " をみたす " + kX_ + " はない。";
            t.verdict2 = "この方程式には解がない。";
            t.answer = "答え　Ｂさんは追いつけない";
            break;
        case Verdict::NegativeTime:
            t.verdict1 = t.solution + " は負の数。";
            t.verdict2 = "この解は問題にあわない。";
            t.answer = "答え　Ｂさんは追いつけない";
            break;
    }
    return t;
}

}  // namespace hint3
