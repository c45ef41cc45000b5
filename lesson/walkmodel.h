// SPDX-License-Identifier: MIT
#pragma once
// The walk as data: the four numbers a teacher sets (both speeds, B's delay, the lake's
// distance) and what follows from them by exact arithmetic: the equation's solution, where and
// when B meets A, when each walker reaches the lake, and whether the solution fits the problem;
// then, in Scene, how the runs show that walk: its steps, the route strip's scale and the
// pixels each figure moves. Pure and constexpr; it knows no control and writes no text.

#include <cstdint>
#include <numeric>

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
constexpr bool inRange(const Numbers& n) {
    return kSpeedRange.holds(n.speedA) && kSpeedRange.holds(n.speedB) &&
           kDelayRange.holds(n.delay) && kLakeRange.holds(n.lake);
}

// num / den in lowest terms, den > 0.
struct Fraction {
    std::int64_t num, den;
    constexpr double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    constexpr bool whole() const { return den == 1; }
    friend bool operator==(const Fraction&, const Fraction&) = default;
};
constexpr Fraction fraction(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = std::gcd(num, den);
    return g > 1 ? Fraction{num / g, den / g} : Fraction{num, den};
}
// a < b, exactly. Both denominators are positive; the walk's numbers are small enough for
// their products not to overflow.
constexpr bool less(const Fraction& a, const Fraction& b) {
    return a.num * b.den < b.num * a.den;
}
constexpr Fraction times(const Fraction& a, const Fraction& b) {
    return fraction(a.num * b.num, a.den * b.den);
}
// The whole numbers just below and just above (or at) a fraction.
constexpr std::int64_t floorOf(const Fraction& f) {
    return f.num >= 0 ? f.num / f.den : -((-f.num + f.den - 1) / f.den);
}
constexpr std::int64_t ceilOf(const Fraction& f) {
    return -floorOf(Fraction{-f.num, f.den});
}

// What the solution of the equation tells of the walk.
enum class Outcome {
    Meets,       // B catches A at or before the lake: the solution fits
    LakeFirst,   // the meeting would lie past the lake: the walkers reach it first
    NoSolution,  // equal speeds: 0x = -a·d, the gap never closes
    Negative,    // B slower: x < 0, B falls further behind
};

// Everything the lesson derives from the numbers. Times are minutes since A set off unless
// named after B; x is B's minutes, the unknown of the equation a(x + d) = b·x.
struct Walk {
    Numbers numbers;
    Outcome outcome;
    bool solvable;            // the speeds differ, so the equation has one solution
    Fraction x;               // a·d / (b - a), when solvable
    Fraction meetingMinutes;  // d + x, when solvable
    Fraction meetingMetres;   // b·x, when solvable
    Fraction lakeMinutesA;    // lake / a
    Fraction lakeMinutesB;    // d + lake / b
};

constexpr Walk derive(const Numbers& n) {
    Walk w{};
    w.numbers = n;
    w.lakeMinutesA = fraction(n.lake, n.speedA);
    w.lakeMinutesB = fraction(std::int64_t{n.delay} * n.speedB + n.lake, n.speedB);
    w.solvable = n.speedA != n.speedB;
    if (!w.solvable) {
        w.outcome = Outcome::NoSolution;
        return w;
    }
    const std::int64_t ahead = std::int64_t{n.speedA} * n.delay;  // A's lead when B sets off
    const std::int64_t closing = n.speedB - n.speedA;             // metres a minute
    w.x = fraction(ahead, closing);
    w.meetingMinutes = fraction(std::int64_t{n.delay} * closing + ahead, closing);
    w.meetingMetres = fraction(ahead * n.speedB, closing);
    if (closing < 0)
        w.outcome = Outcome::Negative;
    else if (less(Fraction{n.lake, 1}, w.meetingMetres))
        w.outcome = Outcome::LakeFirst;
    else
        w.outcome = Outcome::Meets;
    return w;
}

// --- The walk as the runs show it ----------------------------------------------------------

// The runs count steps of a tenth of a minute since A set off; the metres of a step are
// counted in tenths of a metre, so that every speed walks a whole number of them.
constexpr int kStepsPerMinute = 10;
// The road a figure covers on the route strip, in pixels from its start: as far as B walks in
// the textbook's plain walk, 1,820 m at 0.45 pixels a metre, to the strip's right end.
constexpr int kRoadPixels = 819;
// The campsite's place on the second hint's bars and markers, in form pixels.
constexpr float kCampsiteX = 99;
// The plain walk goes on past the meeting until B has walked this share more of the meeting's
// distance (the textbook's 1,820 m for 1,260), so that the meeting stands where the textbook's
// does on the road, at 9/13 of it.
constexpr Fraction kPlainWalkPastMeeting{13, 9};
// The automatic run has always drawn the meeting marker 2 pixels short of the meeting.
constexpr float kAutoMarkerShift = -2;

enum class Who { A, B };

// How the runs show a walk. Both layouts share the scale; the plain layout's walk runs on past
// the meeting, the hint layout's ends at it. A walk without a meeting (the lake first, equal
// speeds, B slower) runs in both layouts until the later walker reaches the lake.
struct Scene {
    Walk walk;
    std::int16_t startStepB;     // B sets off
    bool meets;                  // B catches A before the lake
    Fraction meetingStep;        // when meets; may fall between steps
    std::int16_t plainLastStep;  // the plain layout's last step
    std::int16_t hintLastStep;   // the hint layout's: the first step at or past the meeting
    Fraction pixelsPerMetre;     // the route strip's scale: the walk to its end fits the road
    Fraction pixelsPerStepA, pixelsPerStepB;
    float meetingMarkerX;  // the meeting on the bars, when meets
    bool lakeOnRoad;       // the lake falls within the road
    float lakeMarkerX;     // where, on the bars' scale

    constexpr const Numbers& numbers() const { return walk.numbers; }
    constexpr int speed(Who w) const { return w == Who::A ? numbers().speedA : numbers().speedB; }
    constexpr int startStep(Who w) const { return w == Who::A ? 0 : startStepB; }
    // Tenths of a metre walked by step, counted from where the walker sets off (negative before
    // it), up to the lake, where a walker stops.
    constexpr std::int64_t reach(Who w, int step) const {
        const std::int64_t tenths = std::int64_t{speed(w)} * (step - startStep(w));
        const std::int64_t lake = std::int64_t{numbers().lake} * kStepsPerMinute;
        return tenths < lake ? tenths : lake;
    }
    // Tenths of a metre the walker has walked at step: none before setting off.
    constexpr std::int64_t tenthsWalked(Who w, int step) const {
        const std::int64_t r = reach(w, step);
        return r > 0 ? r : 0;
    }
    // The pixels a figure moves from step `from` to step `to`: whole steps at the walker's pixels
    // a step, less what lies past the lake.
    constexpr double pixels(Who w, int from, int to) const {
        return times(fraction(reach(w, to) - reach(w, from), kStepsPerMinute), pixelsPerMetre)
            .value();
    }
    // The place on the bars' scale of a distance in metres.
    constexpr float barX(const Fraction& metres) const {
        return static_cast<float>(kCampsiteX + times(metres, pixelsPerMetre).value());
    }
};

constexpr Scene scene(const Numbers& n) {
    Scene s{};
    s.walk = derive(n);
    s.startStepB = static_cast<std::int16_t>(n.delay * kStepsPerMinute);
    s.meets = s.walk.outcome == Outcome::Meets;
    const Fraction perMinute{kStepsPerMinute, 1};
    // Both walkers stand at the lake from the later one's arrival on.
    const Fraction lastArrival =
        less(s.walk.lakeMinutesA, s.walk.lakeMinutesB) ? s.walk.lakeMinutesB : s.walk.lakeMinutesA;
    const std::int64_t allAtLake = ceilOf(times(lastArrival, perMinute));
    std::int64_t plain = allAtLake, hint = allAtLake;
    if (s.meets) {
        s.meetingStep = times(s.walk.meetingMinutes, perMinute);
        hint = ceilOf(s.meetingStep);
        // B walks on to the share past the meeting: d + (metres / b) minutes.
        const Fraction onTo = times(s.walk.meetingMetres, kPlainWalkPastMeeting);
        const std::int64_t past = floorOf(
            fraction((std::int64_t{n.delay} * n.speedB * onTo.den + onTo.num) * kStepsPerMinute,
                     onTo.den * n.speedB));
        plain = past > hint ? past : hint;
        if (plain > allAtLake)
            plain = allAtLake;
    }
    s.plainLastStep = static_cast<std::int16_t>(plain);
    s.hintLastStep = static_cast<std::int16_t>(hint);
    // The scale fits the farther walker at the plain walk's end to the road.
    const std::int64_t endA = s.tenthsWalked(Who::A, s.plainLastStep);
    const std::int64_t endB = s.tenthsWalked(Who::B, s.plainLastStep);
    s.pixelsPerMetre =
        fraction(std::int64_t{kRoadPixels} * kStepsPerMinute, endA > endB ? endA : endB);
    s.pixelsPerStepA = times(fraction(n.speedA, kStepsPerMinute), s.pixelsPerMetre);
    s.pixelsPerStepB = times(fraction(n.speedB, kStepsPerMinute), s.pixelsPerMetre);
    if (s.meets)
        s.meetingMarkerX = s.barX(s.walk.meetingMetres);
    const Fraction lakePixels = times(Fraction{n.lake, 1}, s.pixelsPerMetre);
    s.lakeOnRoad = !less(Fraction{kRoadPixels, 1}, lakePixels);
    s.lakeMarkerX = s.barX(Fraction{n.lake, 1});
    return s;
}

constexpr Scene kTextbookScene = scene(kTextbook);

}  // namespace walk
