// SPDX-License-Identifier: MIT
#include "screen/web/keycodes.h"

#include "screen/backend.h"

namespace screen::web {
namespace {

namespace key = backend::key;

// Finds a key's code in three steps, of which the first that fits decides: the table of names,
// then a name of one byte taken as a character, then F with one or two digits. A lone "F" is
// therefore the letter, and a character that takes several bytes in UTF-8 matches none of them and
// gives 0.
struct NamedKey {
    std::string_view name;
    std::int16_t code;
};

const NamedKey kNamed[] = {
    {"Backspace", key::kBackspace}, {"Tab", key::kTab},         {"Enter", key::kEnter},
    {"Shift", key::kShift},         {"Control", key::kControl}, {"Alt", key::kAlt},
    {"Escape", key::kEscape},       {" ", key::kSpace},         {"PageUp", key::kPageUp},
    {"PageDown", key::kPageDown},   {"End", key::kEnd},         {"Home", key::kHome},
    {"ArrowLeft", key::kLeft},      {"ArrowUp", key::kUp},      {"ArrowRight", key::kRight},
    {"ArrowDown", key::kDown},      {"Insert", key::kInsert},   {"Delete", key::kDelete},
};

}  // namespace

std::int16_t virtualKeyCode(std::string_view name) {
    for (const NamedKey& k : kNamed)
        if (name == k.name)
            return k.code;
    // A character key is named by its character, as typed.
    if (name.size() == 1)
        return key::ofCharacter(static_cast<unsigned char>(name[0]));
    // F1 to F12.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        // "F12" gives n = 1, then 1 * 10 + 2 = 12. The length test above keeps n at 99 or less, so
        // it cannot overflow.
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9')
                return 0;
            n = n * 10 + (c - '0');
        }
        return key::ofFunctionKey(n);
    }
    return 0;
}

}  // namespace screen::web
