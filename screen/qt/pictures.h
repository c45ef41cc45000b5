// SPDX-License-Identifier: MIT
#pragma once
// The program's four pictures, drawn at their own pixel size, one window pixel per picture
// pixel; at a device pixel ratio above 1 they are rendered at the ratio to stay sharp.

#include <QImage>
#include <QSize>

#include "screen/controls.h"

namespace screen {

QSize pictureSize(Picture picture);

// An empty image for Picture::None.
QImage renderPicture(Picture picture, qreal devicePixelRatio = 1.0);

}  // namespace screen
