// SPDX-License-Identifier: MIT
#include "screen/qt/keycodes.h"

#include <Qt>

#include "screen/backend.h"

namespace screen {
namespace {

namespace key = backend::key;

// Turns a Qt key code into a virtual-key code in two stages: named keys are looked up in a table,
// then letters, digits and F1 to F12 are worked out from their place in Qt's own ranges.
struct NamedKey {
    int qtKey;
    std::int16_t code;
};

const NamedKey kNamed[] = {
    {Qt::Key_Backspace, key::kBackspace},
    {Qt::Key_Tab, key::kTab},
    {Qt::Key_Return, key::kEnter},
    {Qt::Key_Enter, key::kEnter},
    {Qt::Key_Shift, key::kShift},
    {Qt::Key_Control, key::kControl},
    {Qt::Key_Alt, key::kAlt},
    {Qt::Key_Escape, key::kEscape},
    {Qt::Key_Space, key::kSpace},
    {Qt::Key_PageUp, key::kPageUp},
    {Qt::Key_PageDown, key::kPageDown},
    {Qt::Key_End, key::kEnd},
    {Qt::Key_Home, key::kHome},
    {Qt::Key_Left, key::kLeft},
    {Qt::Key_Up, key::kUp},
    {Qt::Key_Right, key::kRight},
    {Qt::Key_Down, key::kDown},
    {Qt::Key_Insert, key::kInsert},
    {Qt::Key_Delete, key::kDelete},
};

}  // namespace

// The table is scanned in full before the ranges are tried, and its first match wins, so an entry
// added there overrides the rules below.
std::int16_t virtualKeyCode(int qtKey) {
    for (const NamedKey& k : kNamed)
        if (qtKey == k.qtKey)
            return k.code;
    // Qt names letters and digits by their upper-case characters.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return key::ofCharacter(static_cast<char32_t>(qtKey));
    // Qt numbers the function keys consecutively, so F5 gives 1 + 4 = 5; F13 and above fall
    // through to 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return key::ofFunctionKey(1 + qtKey - Qt::Key_F1);
    return 0;
}

}  // namespace screen
