// SPDX-License-Identifier: MIT
#pragma once
// The program's face at an em height in pixels: MS PGothic, the Japanese proportional Gothic the
// form's sizes were laid out in, where it is installed, else the first installed of the
// proportional Japanese Gothics that Linux systems carry; 0 is the application's font.

#include <QFont>

#include "screen/controls.h"

namespace screen {

QFont fontFor(const FontSpec& spec);

}  // namespace screen
