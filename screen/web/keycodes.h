// SPDX-License-Identifier: MIT
#pragma once
// The browser's key names (KeyboardEvent.key) turned into the platform's virtual-key codes that
// the form's KeyDown handler expects, as the desktop turns Qt's keys. The names of the arrow keys
// ("ArrowLeft", "ArrowRight") and the characters "%" and "'" are different texts, so the typed
// characters never read as the arrows' 37 and 39.

#include <cstdint>
#include <string_view>

namespace screen::web {

// 0 for a key that has no virtual code here.
std::int16_t virtualKeyCode(std::string_view key);

}  // namespace screen::web
