// SPDX-License-Identifier: MIT
// The speed-box reader. It reads the decimal number at the start of the text exactly, digit by
// digit, so the result never depends on the locale, on floating-point rounding or on the length
// of the text: it keeps only the few leading digits that rounding to 32 bits can need and the
// place of the last non-zero digit, which makes it linear in time and constant in memory.
// It does not read base prefixes, digit-group separators or exponent letters other than E.
#include "lesson/speedvalue.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// What one character of the text means to the reader.
enum class Symbol { Blank, Digit, Plus, Minus, Point, Exponent, End };

struct Character {
    Symbol symbol = Symbol::End;
    int digit = 0;           // for Symbol::Digit
    std::size_t length = 0;  // bytes of UTF-8
};

Character classify(char32_t c, std::size_t length) {
    auto is = [&](Symbol s) { return Character{s, 0, length}; };
    if (c >= U'0' && c <= U'9')
        return {Symbol::Digit, static_cast<int>(c - U'0'), length};
    if (c >= U'０' && c <= U'９')
        return {Symbol::Digit, static_cast<int>(c - U'０'), length};
    switch (c) {
        case U' ':
        case U'\t':
        case U'\n':
        case U'\u3000':  // ideographic space
            return is(Symbol::Blank);
        case U'+':
        case U'＋':
            return is(Symbol::Plus);
        case U'-':
        case U'－':
        case U'\u2212':  // minus sign
            return is(Symbol::Minus);
        case U'.':
        case U'．':
            return is(Symbol::Point);
        case U'E':
        case U'e':
        case U'Ｅ':
        case U'ｅ':
            return is(Symbol::Exponent);
        default:
            return is(Symbol::End);
    }
}

// Decodes the character at the start of text. Every non-ASCII form the reader knows is three
// bytes long, so any other sequence, valid or not, simply ends the number.
Character decode(std::string_view text) {
    if (text.empty())
        return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (byte(0) < 0x80)
        return classify(byte(0), 1);
    const auto continues = [&](std::size_t i) {
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    if ((byte(0) & 0xF0) == 0xE0 && continues(1) && continues(2)) {
        const char32_t c = (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) |
                           char32_t{byte(2) & 0x3Fu};
        // An overlong form of an ASCII character is not that character.
        if (c >= 0x800)
            return classify(c, 3);
    }
    return {};
}

// Walks the text one symbol at a time, skipping the blanks wherever they stand.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    const Character& peek() {
        for (;;) {
            current_ = decode(text_);
            if (current_.symbol != Symbol::Blank)
                return current_;
            text_.remove_prefix(current_.length);
        }
    }
    void take() { text_.remove_prefix(current_.length); }

private:
    std::string_view text_;
    Character current_;
};

// A decimal value 0.d1 d2 d3 ... × 10^pointAt with d1 non-zero, held only as far as rounding to
// 32 bits can look: values of 10^10 and above are out of range anyway, so eleven digits decide
// the whole part and the next one with the place of the last non-zero digit decides the rounding.
class Decimal {
public:
    static constexpr int kKept = 12;

    void addDigit(int d, bool fraction) {
        if (count_ == 0 && d == 0) {
            if (fraction)
                --pointAt_;  // a zero after the point moves the first digit further right
            return;
        }
        if (count_ < kKept)
            digits_[count_] = static_cast<char>(d);
        ++count_;
        if (d != 0)
            lastNonZero_ = count_;
        if (!fraction)
            ++pointAt_;
    }
    void shift(std::int64_t exponent) { pointAt_ += exponent; }

    // The magnitude rounded half to even, or nothing when it is 10^10 or more.
    bool round(std::uint64_t& whole) const {
        whole = 0;
        if (count_ == 0 || pointAt_ < 0)
            return true;  // zero, or below 0.1
        if (pointAt_ > 10)
            return false;
        const auto place = static_cast<int>(pointAt_);
        for (int i = 0; i < place; ++i) whole = whole * 10 + static_cast<std::uint64_t>(digit(i));
        const int next = digit(place);
        const bool beyondHalf = lastNonZero_ > place + 1;
        if (next > 5 || (next == 5 && (beyondHalf || whole % 2 == 1)))
            ++whole;
        return true;
    }

private:
    int digit(int i) const { return i < count_ && i < kKept ? digits_[i] : 0; }

    char digits_[kKept] = {};
    std::int64_t count_ = 0;        // significant digits seen
    std::int64_t lastNonZero_ = 0;  // 1-based place of the last non-zero one
    std::int64_t pointAt_ = 0;
};

// Exponents beyond this give zero or the clamp whatever the digits of any text shorter than a
// gigabyte, so larger ones are held here and the place of the point can never overflow.
constexpr std::int64_t kExponentCap = 1'000'000'000;

}  // namespace

std::int32_t SpeedValue(std::string_view text) {
    Scanner scanner(text);
    bool negative = false;
    if (scanner.peek().symbol == Symbol::Plus || scanner.peek().symbol == Symbol::Minus) {
        negative = scanner.peek().symbol == Symbol::Minus;
        scanner.take();
    }

    // 1. The digits, with those after the point.
    Decimal value;
    bool anyDigit = false;
    for (bool fraction = false;;) {
        const Character& c = scanner.peek();
        if (c.symbol == Symbol::Digit) {
            value.addDigit(c.digit, fraction);
            anyDigit = true;
        } else if (c.symbol == Symbol::Point && !fraction) {
            fraction = true;
        } else {
            break;
        }
        scanner.take();
    }
    if (!anyDigit)
        return 0;

    // 2. The exponent; an E with no digits after it is not part of the number.
    if (scanner.peek().symbol == Symbol::Exponent) {
        scanner.take();
        bool negativeExponent = false;
        if (scanner.peek().symbol == Symbol::Plus || scanner.peek().symbol == Symbol::Minus) {
            negativeExponent = scanner.peek().symbol == Symbol::Minus;
            scanner.take();
        }
        std::int64_t exponent = 0;
        while (scanner.peek().symbol == Symbol::Digit) {
            exponent = exponent * 10 + scanner.peek().digit;
            if (exponent > kExponentCap)
                exponent = kExponentCap;
            scanner.take();
        }
        value.shift(negativeExponent ? -exponent : exponent);
    }

    // 3. Round half to even, then clamp to the 32-bit range.
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::uint64_t whole = 0;
    if (!value.round(whole) || whole > kMax + (negative ? 1 : 0))
        return negative ? std::numeric_limits<std::int32_t>::min()
                        : std::numeric_limits<std::int32_t>::max();
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(whole))
                    : static_cast<std::int32_t>(whole);
}
