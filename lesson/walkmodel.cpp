// SPDX-License-Identifier: MIT
#include "lesson/walkmodel.h"

#include <numeric>

namespace walk {

bool inRange(const Numbers& n) {
    return kSpeedRange.holds(n.speedA) && kSpeedRange.holds(n.speedB) &&
           kDelayRange.holds(n.delay) && kLakeRange.holds(n.lake);
}

Fraction fraction(std::int64_t num, std::int64_t den) {
    // The sign moves to the numerator because less() cross-multiplies and needs positive
    // denominators; derive() passes a negative one when B is slower.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // gcd(0, den) is den, so zero becomes 0/1.
    const std::int64_t g = std::gcd(num, den);
    return g > 1 ? Fraction{num / g, den / g} : Fraction{num, den};
}

bool less(const Fraction& a, const Fraction& b) {
    // Both denominators are positive; the numbers are small enough not to overflow.
    return a.num * b.den < b.num * a.den;
}

Walk derive(const Numbers& n) {
    Walk w{};
    w.numbers = n;
    w.lakeMinutesA = fraction(n.lake, n.speedA);
    w.lakeMinutesB = fraction(std::int64_t{n.delay} * n.speedB + n.lake, n.speedB);
    w.solvable = n.speedA != n.speedB;
    // Equal speeds make closing 0, so this returns before dividing by it; x and both meeting
    // fractions stay 0/0, readable only when solvable.
    if (!w.solvable) {
        w.outcome = Outcome::NoSolution;
        return w;
    }
    const std::int64_t ahead = std::int64_t{n.speedA} * n.delay;  // A's lead when B sets off
    const std::int64_t closing = n.speedB - n.speedA;              // metres a minute
    // For 60, 70 and 3: 180 / 10 gives x = 18, met at 21 minutes and 1260 m.
    w.x = fraction(ahead, closing);
    w.meetingMinutes = fraction(std::int64_t{n.delay} * closing + ahead, closing);
    w.meetingMetres = fraction(ahead * n.speedB, closing);
    // Tested first, as a negative meeting distance would otherwise pass for Meets.
    if (closing < 0)
        w.outcome = Outcome::Negative;
    else if (less(Fraction{n.lake, 1}, w.meetingMetres))
        w.outcome = Outcome::LakeFirst;
    else
        w.outcome = Outcome::Meets;
    return w;
}

}  // namespace walk
