// SPDX-License-Identifier: MIT
#pragma once
// The names under which the page carries the program's pictures (the SVG sources, inlined).

#include "screen/controls.h"

namespace screen::web {

// "" for Picture::None.
const char* pictureName(Picture picture);

}  // namespace screen::web
