// SPDX-License-Identifier: MIT
// The walk model over the walks a class meets: the textbook's, a solution that is no whole
// number, the lake before the meeting, equal speeds, B slower and a repeating decimal. Each row
// gives what the problem says; the checks hold the arithmetic to the problem's own relations (the
// equation, the distances, the road) rather than restating the model's formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lesson/readouts.h"
#include "lesson/walkmodel.h"

namespace {

using walk::Fraction;
using walk::Numbers;
using walk::Outcome;
using walk::Scene;
using walk::Who;

struct Row {
    const char* name;
    Numbers numbers;
    Outcome outcome;
    Fraction x;             // B's minutes at the meeting, when the speeds differ
    std::int16_t hintLast;  // the hint layout's last step
    std::int16_t plainLast;
    bool lakeOnRoad;
};

const Row kRows[] = {
    {"textbook", walk::kTextbook, Outcome::Meets, {18, 1}, 210, 290, false},
    {"x_7_5", {50, 70, 3, 2000}, Outcome::Meets, {15, 2}, 105, 138, false},
    {"lake_1000", {60, 70, 3, 1000}, Outcome::LakeFirst, {18, 1}, 173, 173, true},
    {"lake_after_meeting", {60, 70, 3, 1500}, Outcome::Meets, {18, 1}, 210, 250, true},
    {"equal_speeds", {60, 60, 3, 2000}, Outcome::NoSolution, {0, 0}, 364, 364, true},
    {"b_slower", {80, 70, 3, 2000}, Outcome::Negative, {-24, 1}, 316, 316, true},
    {"repeating", {50, 120, 1, 2000}, Outcome::Meets, {5, 7}, 18, 20, false},
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

class WalkModel : public ::testing::TestWithParam<Row> {};

// Fraction arithmetic spelt out here, apart from the model's.
std::int64_t metresTimesDen(const Fraction& minutes, int speed) {
    return speed * minutes.num;
}

TEST_P(WalkModel, SolutionMeetingAndLakeFollowTheProblem) {
    const Row& r = GetParam();
    const Numbers& n = r.numbers;
    const walk::Walk w = walk::derive(n);
    EXPECT_EQ(w.outcome, r.outcome);
    EXPECT_EQ(w.solvable, n.speedA != n.speedB);
    // Each walker reaches the lake: speed × minutes walked = lake.
    EXPECT_EQ(n.speedA * w.lakeMinutesA.num, std::int64_t{n.lake} * w.lakeMinutesA.den);
    EXPECT_EQ(n.speedB * (w.lakeMinutesB.num - n.delay * w.lakeMinutesB.den),
              std::int64_t{n.lake} * w.lakeMinutesB.den);
    if (!w.solvable)
        return;
    EXPECT_EQ(w.x, r.x);
    // a(x + d) = b·x, exactly.
    EXPECT_EQ(n.speedA * (w.x.num + n.delay * w.x.den), n.speedB * w.x.num);
    // The meeting: d + x minutes after A set off, where both have walked the same metres.
    EXPECT_EQ(w.meetingMinutes.num * w.x.den, (w.x.num + n.delay * w.x.den) * w.meetingMinutes.den);
    EXPECT_EQ(metresTimesDen(w.meetingMinutes, n.speedA) * w.meetingMetres.den,
              w.meetingMetres.num * w.meetingMinutes.den);
    EXPECT_EQ(n.speedB * w.x.num * w.meetingMetres.den, w.meetingMetres.num * w.x.den);
}

TEST_P(WalkModel, TheRunsShowTheWalkToItsEndOnTheRoad) {
    const Row& r = GetParam();
    const Numbers& n = r.numbers;
    const Scene s = walk::scene(n);
    EXPECT_EQ(s.startStepB, n.delay * walk::kStepsPerMinute);
    EXPECT_EQ(s.hintLastStep, r.hintLast);
    EXPECT_EQ(s.plainLastStep, r.plainLast);
    EXPECT_EQ(s.lakeOnRoad, r.lakeOnRoad);
    const std::int64_t lakeTenths = std::int64_t{n.lake} * walk::kStepsPerMinute;

    // Step by step: each figure moves its speed's metres at the scale until the lake stops it,
    // and no figure leaves the road; at the plain walk's end the farther one is at its end.
    double placeA = 0, placeB = 0, farthest = 0;
    for (int step = 1; step <= s.plainLastStep; ++step) {
        placeA += s.pixels(Who::A, step - 1, step);
        if (step > s.startStepB)
            placeB += s.pixels(Who::B, step - 1, step);
        const std::int64_t a = s.tenthsWalked(Who::A, step), b = s.tenthsWalked(Who::B, step);
        EXPECT_EQ(a, std::min<std::int64_t>(std::int64_t{n.speedA} * step, lakeTenths));
        EXPECT_EQ(b, std::clamp<std::int64_t>(std::int64_t{n.speedB} * (step - s.startStepB), 0,
                                              lakeTenths));
        EXPECT_NEAR(placeA, a / 10.0 * s.pixelsPerMetre.value(), 1e-6) << step;
        EXPECT_NEAR(placeB, b / 10.0 * s.pixelsPerMetre.value(), 1e-6) << step;
        farthest = std::max({farthest, placeA, placeB});
    }
    EXPECT_NEAR(farthest, walk::kRoadPixels, 1e-6);

    if (s.meets) {
        // The hint layout ends at the first step at or past the meeting; the plain one after it.
        EXPECT_LT(s.hintLastStep - 1, s.meetingStep.value());
        EXPECT_GE(s.hintLastStep, s.meetingStep.value());
        EXPECT_GE(s.plainLastStep, s.hintLastStep);
        EXPECT_FLOAT_EQ(s.meetingMarkerX - walk::kCampsiteX,
                        s.walk.meetingMetres.value() * s.pixelsPerMetre.value());
    } else {
        // Without a meeting the walk ends as the later walker reaches the lake.
        EXPECT_EQ(s.plainLastStep, s.hintLastStep);
        const int last = s.plainLastStep;
        EXPECT_EQ(std::min(s.tenthsWalked(Who::A, last), s.tenthsWalked(Who::B, last)), lakeTenths);
        EXPECT_LT(std::min(s.tenthsWalked(Who::A, last - 1), s.tenthsWalked(Who::B, last - 1)),
                  lakeTenths);
    }
    if (s.lakeOnRoad)
        EXPECT_LE(s.lakeMarkerX, walk::kCampsiteX + walk::kRoadPixels + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkModel, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The textbook's walk is the one the lesson has always shown.
TEST(WalkModel, TheTextbookWalkKeepsItsPixels) {
    const Scene& s = walk::kTextbookScene;
    EXPECT_EQ(s.pixelsPerMetre, (Fraction{9, 20}));
    EXPECT_EQ(s.pixelsPerStepA.value(), 2.7);
    EXPECT_EQ(s.pixelsPerStepB.value(), 3.15);
    EXPECT_EQ(s.pixels(Who::A, 10, 12), 2 * 2.7);
    EXPECT_EQ(s.pixels(Who::B, 42, 40), -2 * 3.15);
    EXPECT_EQ(s.meetingMarkerX, 666.0f);
}

struct ReadoutRow {
    Numbers numbers;
    std::int16_t elapsed;
    const char* minutesB;
    const char* distanceA;
    const char* distanceB;
};

// The read-outs follow the walk: B's start, tenths of a metre at speeds that are no multiple of
// ten, and both walkers standing at the lake.
const ReadoutRow kReadoutRows[] = {
    {{50, 120, 1, 2000}, 10, " 0.0分", " 50m", " 0m"},
    {{50, 120, 1, 2000}, 15, " 0.5分", " 75m", " 60m"},
    {{55, 125, 1, 2000}, 11, " 0.1分", " 60.5m", " 12.5m"},
    {{60, 70, 3, 1000}, 167, " 13.7分", " 1000m", " 959m"},
    {{60, 70, 3, 1000}, 173, " 14.3分", " 1000m", " 1000m"},
    {{80, 70, 12, 100}, 130, " 1.0分", " 100m", " 70m"},
};

TEST(WalkReadouts, FollowTheWalk) {
    for (const ReadoutRow& r : kReadoutRows) {
        SCOPED_TRACE(::testing::Message()
                     << r.numbers.speedA << "/" << r.numbers.speedB << "/" << r.numbers.delay << "/"
                     << r.numbers.lake << " at " << r.elapsed);
        const Scene s = walk::scene(r.numbers);
        EXPECT_EQ(MinutesTextB(s, r.elapsed), r.minutesB);
        EXPECT_EQ(DistanceTextA(s, r.elapsed), r.distanceA);
        EXPECT_EQ(DistanceTextB(s, r.elapsed), r.distanceB);
    }
}

}  // namespace
