// SPDX-License-Identifier: MIT
#include "screen/web/keycodes.h"

namespace screen::web {
namespace {

struct NamedKey {
    std::string_view name;
    std::int16_t code;
};

const NamedKey kNamed[] = {
    {"Backspace", 8},  {"Tab", 9},     {"Enter", 13},     {"Shift", 16},   {"Control", 17},
    {"Alt", 18},       {"Escape", 27}, {" ", 32},         {"PageUp", 33},  {"PageDown", 34},
    {"End", 35},       {"Home", 36},   {"ArrowLeft", 37}, {"ArrowUp", 38}, {"ArrowRight", 39},
    {"ArrowDown", 40}, {"Insert", 45}, {"Delete", 46},
};

}  // namespace

std::int16_t virtualKeyCode(std::string_view key) {
    for (const NamedKey& k : kNamed)
        if (key == k.name)
            return k.code;
    // Letters and digits have their upper-case character codes.
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= '0' && c <= '9')
            return c;
        if (c >= 'A' && c <= 'Z')
            return c;
        if (c >= 'a' && c <= 'z')
            return static_cast<std::int16_t>(c - 'a' + 'A');
    }
    // F1 to F12.
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9')
                return 0;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12)
            return static_cast<std::int16_t>(111 + n);
    }
    return 0;
}

}  // namespace screen::web
