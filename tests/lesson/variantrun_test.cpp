// SPDX-License-Identifier: MIT
// Runs of walks other than the textbook's: each run ends where its walk has nothing more to
// show, the figures stand where the walk's metres put them on the road's scale, a walker who
// reaches the lake stops there, and the meeting marker stands at the meeting or is not drawn.
#include <gtest/gtest.h>

#include <string>

#include "lesson.h"
#include "lesson/walkmodel.h"
#include "tests/expect.h"

namespace {

struct Case {
    const char* name;
    walk::Numbers numbers;
    bool hint2;
    bool manual;
    int lastStep;          // the last step the run draws
    float frontA, frontB;  // the figures' fronts (left + 29) at the end
    const char* metresA;
    const char* metresB;
    float marker;  // the meeting marker's x; 0: none drawn
};

// x = 7.5: the meeting at step 105, 525 m out, at 13/12 pixels a metre; the plain walk runs on to
// step 138. The lake at 1,000 m: both walkers stop there, at the road's end, and meet nowhere.
const Case kCases[] = {
    {"x_7_5_plain", {50, 70, 3, 2000}, false, false, 138, 96 + 747.5f, 96 + 819, "", "", 0},
    {"x_7_5_hint2",
     {50, 70, 3, 2000},
     true,
     false,
     105,
     96 + 568.75f,
     96 + 568.75f,
     " 525m",
     " 525m",
     99 + 568.75f - 2},
    {"x_7_5_manual",
     {50, 70, 3, 2000},
     true,
     true,
     104,
     96 + 563.33f,
     96 + 561.17f,
     " 520m",
     " 518m",
     99 + 568.75f},
    {"lake_1000_hint2",
     {60, 70, 3, 1000},
     true,
     false,
     173,
     96 + 819,
     96 + 819,
     " 1000m",
     " 1000m",
     0},
    {"lake_1000_plain", {60, 70, 3, 1000}, false, false, 173, 96 + 819, 96 + 819, "", "", 0},
    {"b_slower_hint2",
     {80, 70, 3, 2000},
     true,
     false,
     316,
     96 + 819,
     96 + 819,
     " 2000m",
     " 2000m",
     0},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class VariantRun : public ::testing::TestWithParam<Case> {};

TEST_P(VariantRun, EndsWhereItsWalkEnds) {
    const Case& c = GetParam();
    Lesson lesson;
    Form1& f = lesson.form();
    f.setWalk(c.numbers);
    lesson.start();
    if (c.hint2)
        lesson.click(f.Check3);
    if (c.manual) {
        // Step forwards until the run ends.
        for (int i = 0; i < 400; ++i) Lesson::later(i + 1, [&] { lesson.key(keys::kRight); });
        lesson.click(f.Command2);
        EXPECT_EQ(f.Elapsed, c.lastStep + 2);
    } else {
        lesson.setSpeed("0");
        lesson.click(f.Command1);
        EXPECT_EQ(f.Elapsed, c.lastStep + 1);
    }
    EXPECT_NEAR(f.Picture2.left() + 29, c.frontA, 0.02);
    EXPECT_NEAR(f.Picture3.left() + 29, c.frontB, 0.02);
    if (c.hint2) {
        EXPECT_EQ(f.Text2.text(), c.metresA);
        EXPECT_EQ(f.Text3.text(), c.metresB);
        if (c.marker != 0)
            expectLine(f.Line7, {c.marker, 250, c.marker, 400});
        else
            expectLine(f.Line7, {704, 510, 728, 510});
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, VariantRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers out of their ranges change nothing: the walk stays the one shown.
TEST(VariantRun, NumbersOutOfRangeLeaveTheWalk) {
    Lesson lesson;
    Form1& f = lesson.form();
    f.setWalk({50, 70, 3, 2000});
    for (const walk::Numbers& n : {walk::Numbers{9, 70, 3, 2000}, walk::Numbers{50, 301, 3, 2000},
                                   walk::Numbers{50, 70, 0, 2000}, walk::Numbers{50, 70, 31, 2000},
                                   walk::Numbers{50, 70, 3, 99}, walk::Numbers{50, 70, 3, 5001}}) {
        f.setWalk(n);
        EXPECT_EQ(f.shownWalk().numbers(), (walk::Numbers{50, 70, 3, 2000}));
    }
}

}  // namespace
