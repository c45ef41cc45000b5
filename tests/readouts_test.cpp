// SPDX-License-Identifier: MIT
// The four read-outs and the number-to-text rule beneath them: the exact texts at the steps that
// matter, the form of every text the runs can ask for, and texts that stay the same whatever
// the locale.
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <regex>
#include <string>

#include "lesson/readouts.h"
#include "support/commalocale.h"

namespace {

struct Row {
    std::int16_t elapsed;
    const char* minutesA;
    const char* minutesB;
    const char* distanceA;
    const char* distanceB;
};

const Row kRows[] = {
    {0, " 0.0分", " 0.0分", " 0m", " 0m"},
    {1, " 0.1分", " 0.0分", " 6m", " 0m"},
    {5, " 0.5分", " 0.0分", " 30m", " 0m"},
    {9, " 0.9分", " 0.0分", " 54m", " 0m"},
    {10, " 1.0分", " 0.0分", " 60m", " 0m"},
    {15, " 1.5分", " 0.0分", " 90m", " 0m"},
    {29, " 2.9分", " 0.0分", " 174m", " 0m"},
    {30, " 3.0分", " 0.0分", " 180m", " 0m"},
    {31, " 3.1分", " 0.1分", " 186m", " 7m"},
    {33, " 3.3分", " 0.3分", " 198m", " 21m"},
    {35, " 3.5分", " 0.5分", " 210m", " 35m"},
    {39, " 3.9分", " 0.9分", " 234m", " 63m"},
    {40, " 4.0分", " 1.0分", " 240m", " 70m"},
    {41, " 4.1分", " 1.1分", " 246m", " 77m"},
    {100, " 10.0分", " 7.0分", " 600m", " 490m"},
    {209, " 20.9分", " 17.9分", " 1254m", " 1253m"},
    {210, " 21.0分", " 18.0分", " 1260m", " 1260m"},
    {211, " 21.1分", " 18.1分", " 1266m", " 1267m"},
    {290, " 29.0分", " 26.0分", " 1740m", " 1820m"},
};

void expectRows() {
    for (const Row& row : kRows) {
        SCOPED_TRACE(::testing::Message() << "Elapsed " << row.elapsed);
        EXPECT_EQ(MinutesTextA(row.elapsed), row.minutesA);
        EXPECT_EQ(MinutesTextB(row.elapsed), row.minutesB);
        EXPECT_EQ(DistanceTextA(row.elapsed), row.distanceA);
        EXPECT_EQ(DistanceTextB(row.elapsed), row.distanceB);
    }
}

TEST(Readouts, GiveTheExactTextAtEachStepThatMatters) {
    expectRows();
}

TEST(NumberText, WritesIntegersAndTenthsWithOneLeadingBlank) {
    EXPECT_EQ(NumberText(std::int16_t{0}), " 0");
    EXPECT_EQ(NumberText(std::int16_t{6}), " 6");
    EXPECT_EQ(NumberText(std::int16_t{1260}), " 1260");
    EXPECT_EQ(NumberText(std::int16_t{1820}), " 1820");
    struct Case {
        int tenths;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0"},     {1, " .1"},   {5, " .5"},     {15, " 1.5"},         {30, " 3"},
        {100, " 10"},  {210, " 21"}, {1820, " 182"}, {18200, " 1820"},     {32767, " 3276.7"},
        {-5, " -0.5"}, {-10, " -1"}, {-15, " -1.5"}, {-32768, " -3276.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        EXPECT_EQ(NumberText(Tenths{c.tenths}), c.text);
    }
}

// Every step from 0 to 290: a blank, the minutes with exactly one decimal digit and "分", or
// the whole metres and "m", each value following the walk's model.
TEST(Readouts, HaveTheirFormAtEveryStep) {
    const std::regex minutes("^ (0|[1-9][0-9]*)\\.([0-9])分$");
    const std::regex metres("^ (0|[1-9][0-9]*)m$");
    for (int e = 0; e <= 290; ++e) {
        SCOPED_TRACE(::testing::Message() << "Elapsed " << e);
        const auto elapsed = static_cast<std::int16_t>(e);
        const int tenthsB = e > 30 ? e - 30 : 0;
        const struct {
            std::string text;
            const std::regex& form;
            int expected;  // tenths of a minute, or metres
        } readouts[] = {
            {MinutesTextA(elapsed), minutes, e},
            {MinutesTextB(elapsed), minutes, tenthsB},
            {DistanceTextA(elapsed), metres, 6 * e},
            {DistanceTextB(elapsed), metres, 7 * tenthsB},
        };
        for (const auto& r : readouts) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(r.text, m, r.form)) << '"' << r.text << '"';
            const int value =
                m.size() == 3 ? std::stoi(m[1]) * 10 + std::stoi(m[2]) : std::stoi(m[1]);
            EXPECT_EQ(value, r.expected) << '"' << r.text << '"';
        }
    }
}

// Over every Elapsed a 16-bit integer holds, not only the steps the runs reach, the minutes
// read back as Elapsed: the sign, the whole minutes and the one tenth each in their place.
TEST(Readouts, MinutesReadBackOverTheWholeRangeOfElapsed) {
    const std::regex minutes("^ (-?)(0|[1-9][0-9]*)\\.([0-9])分$");
    for (int e = -32768; e <= 32767; ++e) {
        const auto elapsed = static_cast<std::int16_t>(e);
        const struct {
            std::string text;
            int expected;
        } readouts[] = {{MinutesTextA(elapsed), e}, {MinutesTextB(elapsed), e > 30 ? e - 30 : 0}};
        for (const auto& r : readouts) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(r.text, m, minutes)) << "Elapsed " << e << ": " << r.text;
            const int magnitude = std::stoi(m[2]) * 10 + std::stoi(m[3]);
            ASSERT_EQ(m[1] == "-" ? -magnitude : magnitude, r.expected) << r.text;
        }
    }
}

// A comma-decimal C locale or a global C++ locale with its own punctuation leaves the texts as
// they are.
TEST(Readouts, IgnoreACommaDecimalLocale) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's C library has one locale, whose point is \".\"";
#endif
    const CommaDecimalLocale german;
    ASSERT_TRUE(german.active()) << "the build makes de_DE.UTF-8 for the tests";
    expectRows();
    EXPECT_EQ(NumberText(Tenths{15}), " 1.5");
}

struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Readouts, IgnoreAGlobalCppLocaleWithCommaAndGrouping) {
    const std::locale saved =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    expectRows();
    EXPECT_EQ(NumberText(Tenths{15}), " 1.5");
    EXPECT_EQ(NumberText(std::int16_t{1820}), " 1820");
    std::locale::global(saved);
}

}  // namespace
