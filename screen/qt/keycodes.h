// SPDX-License-Identifier: MIT
#pragma once
// Qt's key codes turned into the platform's virtual-key codes that the form's KeyDown handler
// expects. Qt's own codes for "%" and "'" are 37 and 39, the arrow keys' virtual codes, so they
// are never passed through.

#include <cstdint>

namespace screen {

// 0 for a key that has no virtual code here.
std::int16_t virtualKeyCode(int qtKey);

}  // namespace screen
