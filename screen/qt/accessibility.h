// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader says for each control: its accessible name and, where it helps, a
// description. Buttons and check boxes are read by their captions, which Qt follows as they
// change; the read-outs, the speed box, the route strip and the figures get names of their own.
// Labels and line shapes are painted on the window's surface and are no widgets, so a reader
// cannot reach them; the names of the read-outs carry what their labels say. Nothing here
// changes the focus order or the keys.

#include <QWidget>

#include "screen/controls.h"

namespace screen {

// Gives the control's widget its accessible name, description and role.
void describeForScreenReaders(const Control& control, QWidget* widget);

}  // namespace screen
