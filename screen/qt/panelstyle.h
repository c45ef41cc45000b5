// SPDX-License-Identifier: MIT
#pragma once
// The text boxes' style: the style's rounded panel of a text box drawn once for each size and
// state and copied from then on, since antialiased rounded outlines are the dearest part of
// drawing a read-out. The rest is the application's style.

#include <QStyle>

namespace screen {

// The style for the text boxes, made on first use and owned by the application: it goes with
// the application, and the next one makes its own.
QStyle* cachedPanelStyle();

}  // namespace screen
