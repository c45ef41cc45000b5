// SPDX-License-Identifier: MIT
// libFuzzer target for the speed-box reader: it must never crash or misbehave under the
// sanitizers, and it must agree with a second, deliberately plain reading of the same rules.
//
// The plain reading turns the known full-width forms into ASCII by matching their exact bytes,
// drops the blanks, cuts the longest prefix that is a number, converts it with strtold in the C
// locale and rounds with nearbyintl (half to even). A long double holds 64 bits of mantissa, so
// that reading is exact about the side of a half only while the number has at most 18
// significant digits; a longer number is compared only when its value is more than 1e-9 away
// from a half or beyond 2^33, where the error of strtold cannot change the answer. The cases
// left out are counted and printed at exit.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "lesson/speedvalue.h"

namespace {

struct Counts {
    std::uint64_t compared = 0;
    std::uint64_t leftOut = 0;
    ~Counts() {
        std::fprintf(stderr, "speedvalue_fuzz: compared %llu, left out near a half %llu\n",
                     static_cast<unsigned long long>(compared),
                     static_cast<unsigned long long>(leftOut));
    }
} counts;

struct Form {
    const char* bytes;
    char ascii;  // 0: a blank, dropped
};

const Form kForms[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'}, {"\xEF\xBC\x8B", '+'}, {"\xEF\xBC\x8D", '-'},
    {"\xE2\x88\x92", '-'}, {"\xEF\xBC\x8E", '.'}, {"\xEF\xBC\xA5", 'E'}, {"\xEF\xBD\x85", 'e'},
    {"\xE3\x80\x80", 0},
};

// The text in ASCII without blanks, up to the first character that no number can hold.
std::string normalised(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80 && c != '\0') {
            out += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const Form& f : kForms) {
            if (text.substr(i, 3) == f.bytes) {
                if (f.ascii != 0)
                    out += f.ascii;
                i += 3;
                known = true;
                break;
            }
        }
        if (!known)
            break;
    }
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest prefix of the form [+-]? (D+ (. D*)? | . D+) ([eE] [+-]? D+)?, or "".
std::string numberPrefix(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t digitsFrom = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    std::size_t mantissaDigits = i - digitsFrom;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionFrom = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        mantissaDigits += i - fractionFrom;
    }
    if (mantissaDigits == 0)
        return "";
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t exponentFrom = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > exponentFrom)
            end = j;
    }
    return s.substr(0, end);
}

// Significant digits of the mantissa, leading and trailing zeros left out.
std::size_t significantDigits(const std::string& number) {
    std::string digits;
    for (char c : number) {
        if (c == 'e' || c == 'E')
            break;
        if (isDigit(c))
            digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    return digits.find_last_not_of('0') - first + 1;
}

// The reference value, or false when this reading cannot be trusted to decide a near tie.
bool reference(std::string_view text, std::int32_t& value) {
    const std::string number = numberPrefix(normalised(text));
    if (number.empty()) {
        value = 0;
        return true;
    }
    const long double x = std::strtold(number.c_str(), nullptr);
    const long double magnitude = std::fabs(x);
    if (significantDigits(number) > 18 && magnitude < 0x1p33L &&
        std::fabs(magnitude - std::floor(magnitude) - 0.5L) <= 1e-9L)
        return false;
    const long double rounded = std::nearbyint(x);
    if (rounded > std::numeric_limits<std::int32_t>::max())
        value = std::numeric_limits<std::int32_t>::max();
    else if (rounded < std::numeric_limits<std::int32_t>::min())
        value = std::numeric_limits<std::int32_t>::min();
    else
        value = static_cast<std::int32_t>(rounded);
    return true;
}

void printEscaped(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::int32_t value = SpeedValue(text);
    std::int32_t expected = 0;
    if (!reference(text, expected)) {
        ++counts.leftOut;
        return 0;
    }
    ++counts.compared;
    if (value != expected) {
        std::fputs("speedvalue_fuzz: mismatch for \"", stderr);
        printEscaped(text);
        std::fprintf(stderr, "\": SpeedValue %d, reference %d\n", value, expected);
        std::abort();
    }
    return 0;
}
