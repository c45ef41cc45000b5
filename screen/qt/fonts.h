// SPDX-License-Identifier: MIT
#pragma once
// The program's face: the original Japanese proportional Gothic first, then the faces that may
// stand in for it, at an em height in pixels.

#include <QFont>

#include "screen/controls.h"

namespace screen {

QFont fontFor(const FontSpec& spec);

}  // namespace screen
