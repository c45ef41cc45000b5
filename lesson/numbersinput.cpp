// SPDX-License-Identifier: MIT
// Reading the set-up's boxes. Only digits (ASCII or full-width, U+FF10 to U+FF19) make a
// number; signs, points and separators do not, so a box never reads as something the teacher
// did not type. Long runs of digits are read as out of range, never overflowed.
#include "lesson/numbersinput.h"

namespace walk {
namespace {

// Rows must keep the order of Field, since info() indexes by its value. The member pointers let
// the loops below read and write Numbers without a case for each field.
const FieldInfo kInfo[] = {
    {"Ａさんの速さ", "m/分", "a", kSpeedRange, &Numbers::speedA},
    {"Ｂさんの速さ", "m/分", "b", kSpeedRange, &Numbers::speedB},
    {"Ｂさんが出発するのは何分後", "分", "delay", kDelayRange, &Numbers::delay},
    {"湖までの道のり", "m", "lake", kLakeRange, &Numbers::lake},
};

// Needs i inside the text. The length is set only when a blank is found.
bool blankAt(std::string_view s, std::size_t i, std::size_t& length) {
    if (s[i] == ' ' || s[i] == '\t') {
        length = 1;
        return true;
    }
    if (s.substr(i, 3) == "\u3000") {  // the ideographic space
        length = 3;
        return true;
    }
    return false;
}

// The digit at i, ASCII or full-width (EF BC 90 to EF BC 99), with its length; -1 for none.
int digitAt(std::string_view s, std::size_t i, std::size_t& length) {
    if (s[i] >= '0' && s[i] <= '9') {
        length = 1;
        return s[i] - '0';
    }
    // Both sides are plain char, so the comparisons hold whether char is signed or not.
    if (i + 2 < s.size() && s[i] == '\xEF' && s[i + 1] == '\xBC' && s[i + 2] >= '\x90' &&
        s[i + 2] <= '\x99') {
        length = 3;
        return s[i + 2] - '\x90';
    }
    return -1;
}

std::string rangeText(const FieldInfo& f) {
    return std::to_string(f.range.min) + "～" + std::to_string(f.range.max) + " " + f.unit;
}

std::string rangeMessage(const FieldInfo& f) {
    return rangeText(f) + " の数にしてください";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A query's part as its bytes: "+" is a blank, "%XX" the byte XX; a "%" that starts no such
// pair stands for itself.
std::string decoded(std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '+') {
            out += ' ';
        } else if (part[i] == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 &&
                   hexDigit(part[i + 2]) >= 0) {
            // The bytes are joined undecoded as UTF-8, so %EF%BC%95 arrives as a full-width 5. A
            // decoded byte is not looked at again: %2B stays a plus and %2541 becomes "%41".
            out += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
            i += 2;
        } else {
            out += part[i];
        }
    }
    return out;
}

}  // namespace

const FieldInfo& info(Field f) {
    return kInfo[static_cast<int>(f)];
}

Reading readField(Field field, std::string_view text) {
    const FieldInfo& f = info(field);
    std::size_t i = 0, length = 0;
    while (i < text.size() && blankAt(text, i, length)) i += length;
    long long value = 0;
    int digits = 0;
    // Once past the maximum the value stays put while the digits are still consumed: with a
    // maximum of 500, "12345" stops growing at 1234. The digit count tells an empty box from a
    // typed 0.
    for (int d; i < text.size() && (d = digitAt(text, i, length)) >= 0; i += length, ++digits)
        value = value > f.range.max ? value : value * 10 + d;
    while (i < text.size() && blankAt(text, i, length)) i += length;
    if (digits == 0 && i == text.size())
        return {std::nullopt, "数を入れてください（" + rangeText(f) + "）"};
    // Whatever stopped the scan is still ahead of i: the point in "7.5", the sign in "-5", or the
    // second number in "1 2".
    if (digits == 0 || i != text.size())
        return {std::nullopt, "数字だけで入れてください"};
    // The maximum is tested first so that the cast to int sees only a value within range.
    if (value > f.range.max || !f.range.holds(static_cast<int>(value)))
        return {std::nullopt, rangeMessage(f)};
    return {static_cast<int>(value), {}};
}

NumbersReading readNumbers(const std::array<std::string, 4>& texts) {
    NumbersReading r;
    Numbers n{};
    bool all = true;
    // Goes on after a failure, so that every box gets its own message at once.
    for (Field f : kFields) {
        const Reading one = readField(f, texts[static_cast<int>(f)]);
        r.messages[static_cast<int>(f)] = one.message;
        if (one.value)
            n.*info(f).member = *one.value;
        else
            all = false;
    }
    if (all)
        r.numbers = n;
    return r;
}

std::string fieldText(const Numbers& n, Field f) {
    return std::to_string(n.*info(f).member);
}

AddressReading readAddress(std::string_view query, const Numbers& defaults) {
    AddressReading r{defaults, {}, {}, true};
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded & or = stays part of its value. A key
        // without "=" counts as an empty value and gets the message of an empty box.
        const std::string key = decoded(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? "" : decoded(pair.substr(eq + 1));
        for (Field f : kFields) {
            if (key != info(f).key)
                continue;
            const auto i = static_cast<std::size_t>(f);
            const Reading one = readField(f, value);
            r.messages[i] = one.message;
            if (one.value) {
                r.numbers.*info(f).member = *one.value;
                r.texts[i].clear();
            } else {
                // A repeated key counts by its last value: after "a=50&a=x" the earlier 50 must
                // give way to the default.
                r.numbers.*info(f).member = defaults.*info(f).member;
                r.texts[i] = value;
            }
        }
    }
    // Fields that read, or were missing, get their text from the number itself, so full-width
    // digits and blanks come back as plain ASCII digits.
    for (Field f : kFields) {
        const auto i = static_cast<std::size_t>(f);
        if (r.messages[i].empty())
            r.texts[i] = fieldText(r.numbers, f);
        else
            r.allRead = false;
    }
    return r;
}

std::string addressOf(const Numbers& n) {
    // An empty query reads back as the defaults, so the round trip holds only where readAddress is
    // given the textbook's numbers.
    if (n == kTextbook)
        return {};
    std::string query;
    for (Field f : kFields)
        query += (query.empty() ? "" : "&") + std::string(info(f).key) + "=" + fieldText(n, f);
    return query;
}

}  // namespace walk
