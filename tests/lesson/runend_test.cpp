// SPDX-License-Identifier: MIT
// What the lesson says to a screen reader of its own accord: once, when the walk has stopped
// after the last run in progress, the read-outs in view that show a value, by their names;
// nothing while a run goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probes.h"
#include "tests/named.h"

namespace {

struct Said {
    const char* name;
    void (*play)(Lesson&);
    std::vector<std::string> said;
};

void PrintTo(const Said& s, std::ostream* os) {
    *os << s.name;
}

void autoRun(Lesson& l) {
    l.setSpeed("0");
    l.click(l.form().Command1);
}

class RunEndSaid : public ::testing::TestWithParam<Said> {};

TEST_P(RunEndSaid, OnceWhenTheWalkHasStopped) {
    const Said s = GetParam();
    Lesson lesson;
    lesson.start();
    s.play(lesson);
    EXPECT_EQ(lesson.window().announced(), s.said);
}

const std::string kStopped = "止まりました。";

INSTANTIATE_TEST_SUITE_P(
    Runs, RunEndSaid,
    ::testing::Values(
        // The distance read-outs are parked empty without hint 2: only the words.
        Said{"PlainNoReadouts", autoRun, {kStopped}},
        Said{"PlainWithTime",
             [](Lesson& l) {
                 l.click(l.form().Check2);
                 autoRun(l);
             },
             {kStopped + "Ａさんの時間 29.0分、Ｂさんの時間 26.0分。"}},
        Said{
            "Hint2WithTime",
            [](Lesson& l) {
                l.click(l.form().Check3);
                l.click(l.form().Check2);
                autoRun(l);
            },
            {kStopped +
             "Ａさんの距離 1260m、Ｂさんの距離 1260m、Ａさんの時間 21.0分、Ｂさんの時間 18.0分。"}},
        // A second run started in the first one's pause: said once, when both have ended.
        Said{"NestedAutomaticRuns",
             [](Lesson& l) {
                 l.setSpeed("10");
                 Lesson::later(50, [&l] {
                     EXPECT_TRUE(l.window().announced().empty()) << "said during the run";
                     l.setSpeed("0");
                     l.click(l.form().Command1);
                 });
                 l.click(l.form().Command1);
             },
             {kStopped}},
        // ← at step 0 ends a manual run.
        Said{"ManualRunEndedAtStepZero",
             [](Lesson& l) {
                 l.click(l.form().Check2);
                 Lesson::later(0, [&l] {
                     EXPECT_TRUE(l.window().announced().empty()) << "said in the wait";
                     l.key(keys::kLeft);
                 });
                 l.click(l.form().Command2);
             },
             {kStopped + "Ａさんの時間 0.0分、Ｂさんの時間 0.0分。"}},
        // What is no run says nothing: a hint box, the time box, the reset.
        Said{"NoRunNoWords",
             [](Lesson& l) {
                 l.click(l.form().Check3);
                 l.click(l.form().Check2);
                 l.click(l.form().syoki);
             },
             {}}),
    byName);

}  // namespace
