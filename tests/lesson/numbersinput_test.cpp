// SPDX-License-Identifier: MIT
// The set-up's boxes read as a teacher types them: ASCII and full-width digits, blanks round
// them, and for anything else (empty, a sign, a point, letters, a number out of its range,
// digits past any range) a message and no number.
#include <gtest/gtest.h>

#include "lesson/numbersinput.h"

namespace {

using walk::Field;

struct Row {
    Field field;
    const char* text;
    int value;  // 0: no number
    const char* message;
};

const Row kRows[] = {
    {Field::SpeedA, "60", 60, ""},
    {Field::SpeedA, "６０", 60, ""},
    {Field::SpeedA, "　５0 ", 50, ""},
    {Field::SpeedA, "010", 10, ""},
    {Field::SpeedB, "300", 300, ""},
    {Field::SpeedB, "301", 0, "10～300 m/分 の数にしてください"},
    {Field::SpeedB, "9", 0, "10～300 m/分 の数にしてください"},
    {Field::SpeedB, "99999999999999999999", 0, "10～300 m/分 の数にしてください"},
    {Field::SpeedA, "", 0, "数を入れてください（10～300 m/分）"},
    {Field::SpeedA, "　", 0, "数を入れてください（10～300 m/分）"},
    {Field::SpeedA, "-60", 0, "数字だけで入れてください"},
    {Field::SpeedA, "60.5", 0, "数字だけで入れてください"},
    {Field::SpeedA, "6 0", 0, "数字だけで入れてください"},
    {Field::SpeedA, "abc", 0, "数字だけで入れてください"},
    {Field::SpeedA, "<b>60</b>", 0, "数字だけで入れてください"},
    {Field::Delay, "1", 1, ""},
    {Field::Delay, "３０", 30, ""},
    {Field::Delay, "0", 0, "1～30 分 の数にしてください"},
    {Field::Lake, "5000", 5000, ""},
    {Field::Lake, "１０００", 1000, ""},
    {Field::Lake, "99", 0, "100～5000 m の数にしてください"},
    {Field::Lake, "5001", 0, "100～5000 m の数にしてください"},
};

TEST(NumbersInput, ReadsEachBox) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.text);
        const walk::Reading got = walk::readField(r.field, r.text);
        EXPECT_EQ(got.value.value_or(0), r.value);
        EXPECT_EQ(got.value.has_value(), r.value != 0);
        EXPECT_EQ(got.message, r.message);
    }
}

TEST(NumbersInput, TakesTheNumbersOnlyWhenEveryBoxReads) {
    const auto good = walk::readNumbers({"５０", "70", "3", "1000"});
    ASSERT_TRUE(good.numbers);
    EXPECT_EQ(*good.numbers, (walk::Numbers{50, 70, 3, 1000}));
    for (const std::string& m : good.messages) EXPECT_EQ(m, "");

    const auto bad = walk::readNumbers({"50", "x", "3", "99"});
    EXPECT_FALSE(bad.numbers);
    EXPECT_EQ(bad.messages[0], "");
    EXPECT_EQ(bad.messages[1], "数字だけで入れてください");
    EXPECT_EQ(bad.messages[2], "");
    EXPECT_EQ(bad.messages[3], "100～5000 m の数にしてください");
}

// What the boxes show reads back as the same numbers.
TEST(NumbersInput, TheBoxesTextsReadBack) {
    for (const walk::Numbers& n : {walk::kTextbook, walk::Numbers{300, 10, 30, 100}}) {
        std::array<std::string, 4> texts;
        for (Field f : walk::kFields) texts[static_cast<int>(f)] = walk::fieldText(n, f);
        EXPECT_EQ(walk::readNumbers(texts).numbers, n);
    }
}

}  // namespace

namespace {

struct AddressRow {
    const char* query;
    walk::Numbers numbers;
    std::array<const char*, 4> messages;
};

const AddressRow kAddressRows[] = {
    {"", walk::kTextbook, {"", "", "", ""}},
    {"a=50&b=70&delay=3&lake=1000", {50, 70, 3, 1000}, {"", "", "", ""}},
    {"lake=1000", {60, 70, 3, 1000}, {"", "", "", ""}},
    {"delay=5&a=50&x=1&hits", {50, 70, 5, 2000}, {"", "", "", ""}},
    // Full-width digits as a browser encodes them: ５０.
    {"a=%EF%BC%95%EF%BC%90", {50, 70, 3, 2000}, {"", "", "", ""}},
    {"a=abc&b=400&lake=1000",
     {60, 70, 3, 1000},
     {"数字だけで入れてください", "10～300 m/分 の数にしてください", "", ""}},
    {"a=%3Cb%3E5", {60, 70, 3, 2000}, {"数字だけで入れてください", "", "", ""}},
    {"delay=", {60, 70, 3, 2000}, {"", "", "数を入れてください（1～30 分）", ""}},
};

TEST(NumbersInput, ReadsAnAddress) {
    for (const AddressRow& r : kAddressRows) {
        SCOPED_TRACE(r.query);
        const walk::AddressReading got = walk::readAddress(r.query, walk::kTextbook);
        EXPECT_EQ(got.numbers, r.numbers);
        bool all = true;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got.messages[i], r.messages[i]) << i;
            all = all && got.messages[i].empty();
        }
        EXPECT_EQ(got.allRead, all);
    }
    // A value that does not read stays in its box as the address gave it.
    EXPECT_EQ(walk::readAddress("a=%3Cb%3E5", walk::kTextbook).texts[0], "<b>5");
}

// What the program writes into its address reads back as the same numbers; the textbook's
// numbers are the plain address.
TEST(NumbersInput, AnAddressRoundTrips) {
    EXPECT_EQ(walk::addressOf(walk::kTextbook), "");
    for (const walk::Numbers& n :
         {walk::kTextbook, walk::Numbers{50, 70, 3, 1000}, walk::Numbers{300, 10, 30, 100}}) {
        const walk::AddressReading back = walk::readAddress(walk::addressOf(n), walk::kTextbook);
        EXPECT_EQ(back.numbers, n);
        EXPECT_TRUE(back.allRead);
    }
}

}  // namespace
