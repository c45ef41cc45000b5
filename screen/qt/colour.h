// SPDX-License-Identifier: MIT
#pragma once
// The model's colours as Qt's.

#include <QColor>

#include "screen/controls.h"

namespace screen {

inline QColor qColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace screen
