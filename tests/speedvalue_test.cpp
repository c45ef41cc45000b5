// SPDX-License-Identifier: MIT
// The speed-box reader: the number at the start of the text, blanks skipped anywhere, full-width
// forms read like ASCII, rounding half to even, the 32-bit clamp, and texts that are no number.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "lesson/speedvalue.h"
#include "support/commalocale.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Row {
    std::string_view text;
    std::int32_t value;
};

// std::string_view from a literal keeps embedded NUL bytes and invalid UTF-8 as they are.
using namespace std::string_view_literals;

const Row kRows[] = {
    // The list entries and the text the box starts with.
    {"20", 20},
    {"01", 1},
    {"10", 10},
    {"40", 40},
    {"80", 80},
    {"160", 160},
    // Reading stops at the first character that cannot continue the number.
    {"20ms", 20},
    {"1,000", 1},
    {"12a3", 12},
    {"5x", 5},
    {"7\r", 7},
    {"1e2", 100},
    {"1E2", 100},
    {"1e+2", 100},
    {"2e-1", 0},
    {"25e-1", 2},
    {"35E-1", 4},
    {"1e2.5", 100},
    {"1e", 1},
    {"1e+", 1},
    {"1e-", 1},
    {"1ex", 1},
    {"1.e2", 100},
    {"0.05e3", 50},
    {"1.2.3", 1},
    {"5.", 5},
    {"+7", 7},
    {"-5", -5},
    {"-0", 0},
    {"0", 0},
    {"007", 7},
    {"0x10", 0},
    {"&H10", 0},
    {"1d2", 1},
    {"5\0"
     "9"sv,
     5},
    // Blanks, tabs and line feeds are skipped anywhere, also inside the sign and the exponent.
    {" 4 0", 40},
    {"\t3\t", 3},
    {"2\n0", 20},
    {"\n\n8", 8},
    {"- 5", -5},
    {"1 e 2", 100},
    {"1e -\t1 ", 0},
    {"1 . 5", 2},
    {"    ", 0},
    // No number at the start.
    {"", 0},
    {"abc", 0},
    {"-", 0},
    {"+", 0},
    {".", 0},
    {"-.", 0},
    {"e5", 0},
    {".e5", 0},
    {"--5", 0},
    {"+-5", 0},
    {"ms20", 0},
    // Halves go to the even neighbour; anything past a half goes up.
    {"0.5", 0},
    {"1.5", 2},
    {"2.5", 2},
    {"3.5", 4},
    {".5", 0},
    {".51", 1},
    {"0.49999999999999999999", 0},
    {"2.50000000000000000001", 3},
    {"2.5000000000000000000", 2},
    {"-2.5", -2},
    {"-3.5", -4},
    {"-0.5", 0},
    {"-0.6", -1},
    {"0.0000000001", 0},
    {"1.4999", 1},
    {"19.99", 20},
    // The 32-bit range: clamped, never wrapped.
    {"2147483647", kMax},
    {"2147483647.4", kMax},
    {"2147483646.5", 2147483646},
    {"2147483647.5", kMax},
    {"2147483648", kMax},
    {"3000000000", kMax},
    {"99999999999", kMax},
    {"-2147483648", kMin},
    {"-2147483648.5", kMin},
    {"-2147483649", kMin},
    {"-1e30", kMin},
    {"1e400", kMax},
    {"-1e400", kMin},
    {"1e999999999999999999999", kMax},
    {"1e-400", 0},
    {"1e-999999999999999999999", 0},
    {"0e999999", 0},
    {"0.000001e6", 1},
    {"21474836475e-1", kMax},
    {"21474836465e-1", 2147483646},
    // Full-width forms from a Japanese input method, and the minus sign U+2212.
    {"２０", 20},
    {"１６０", 160},
    {"１．５", 2},
    {"２．５", 2},
    {"－５", -5},
    {"＋７", 7},
    {"\u22125", -5},
    {"１ｅ２", 100},
    {"１Ｅ２", 100},
    {"２\u3000０", 20},
    {"\u3000４０", 40},
    {"2０", 20},
    {"１0ms", 10},
    {"２０ミリ秒", 20},
    {"２，０００", 2},
    {"ー５", 0},     // the long vowel mark is no sign
    {"\u20125", 0},  // nor the figure dash
    {"\u00a05", 0},  // a no-break space is no blank here
    // Invalid UTF-8 ends the number like any other character; a truncated or overlong
    // full-width digit is no digit.
    {"12\xff"
     "3"sv,
     12},
    {"\xff"
     "12"sv,
     0},
    {"\x80"
     "12"sv,
     0},
    {"4\xef\xbc", 4},
    {"4\xef\xbc\x91"sv, 41},
    {"4\xef\xbc\x91\xbc"sv, 41},
    {"4\xef\x91"
     "1"sv,
     4},
    {"\xc0\xb0"
     "5"sv,
     0},
    {"\xe0\x80\xb0"
     "5"sv,
     0},
    {"3\xf0\x9f\x98\x80"
     "3"sv,
     3},
};

TEST(SpeedValue, ReadsEachTextAsTheNumberAtItsStart) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(::testing::Message() << '"' << std::string(row.text) << '"');
        EXPECT_EQ(SpeedValue(row.text), row.value);
    }
}

// A text far longer than any speed box holds is read exactly and in one pass: the leading
// digits decide the value, however many follow.
TEST(SpeedValue, ReadsVeryLongTexts) {
    const std::string nines(100'000, '9');
    const std::string zeros(100'000, '0');
    const std::string blanks(100'000, ' ');
    struct Long {
        const char* name;
        std::string text;
        std::int32_t value;
    };
    const Long cases[] = {
        {"many nines", nines, kMax},
        {"many nines, negative", "-" + nines, kMin},
        {"leading zeros", zeros + "42", 42},
        {"zeros after the point", "0." + zeros + "1", 0},
        {"a half then zeros", "2.5" + zeros, 2},
        {"a half then zeros and a one", "2.5" + zeros + "1", 3},
        {"just under a half", "0.4" + nines, 0},
        {"digits shifted back by the exponent", "1" + zeros + "e-100000", 1},
        {"a fraction lifted by the exponent", "0." + zeros + "7e100001", 7},
        {"blanks before", blanks + "12", 12},
        {"blanks between", "1" + blanks + "2", 12},
        {"full-width zeros",
         [] {
             std::string s;
             for (int i = 0; i < 30'000; ++i) s += "０";
             return s + "９";
         }(),
         9},
    };
    for (const Long& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpeedValue(c.text), c.value);
    }
}

// The point is "." in every locale; a comma-decimal locale must not make "2,5" a number or
// "2.5" stop at the point.
TEST(SpeedValue, IgnoresTheLocale) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's C library has one locale, whose point is \".\"";
#endif
    std::int32_t point = 0, comma = 0;
    {
        const CommaDecimalLocale german;
        ASSERT_TRUE(german.active()) << "the build makes de_DE.UTF-8 for the tests";
        point = SpeedValue("3.5");
        comma = SpeedValue("3,5");
    }
    EXPECT_EQ(point, 4);
    EXPECT_EQ(comma, 3);
}

}  // namespace
