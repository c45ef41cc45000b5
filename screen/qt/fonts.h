// SPDX-License-Identifier: MIT
#pragma once
// The program's face at an em height in pixels: "ＭＳ Ｐゴシック" where a machine has it, else
// the first installed of the Japanese proportional Gothic faces with the same characters.

#include <QFont>

#include "screen/controls.h"

namespace screen {

QFont fontFor(const FontSpec& spec);

}  // namespace screen
