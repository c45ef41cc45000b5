// SPDX-License-Identifier: MIT
#pragma once
// Where the window goes on its screen. The program sets the window's outer width (the lesson
// screen's reset makes it 950 pixels); a window manager would leave its left edge where it was,
// so a window centred on its screen no longer is, and at 1024 x 768 it reaches the edge.

#include <QRect>
#include <QSize>

namespace screen {

// The frame, outer width `width`, widened or narrowed about its own centre, then moved as little
// as it takes into the work area. Where it is wider (taller) than the work area its left (top)
// edge goes to the work area's, so that the title and the lesson's left part stay in view.
QRect placeFrame(const QRect& frame, int width, const QRect& workArea);

// A frame of this size centred in the work area (where it fits; else at its top-left corner).
QRect centredFrame(const QSize& size, const QRect& workArea);

}  // namespace screen
