// SPDX-License-Identifier: MIT
#pragma once
// The pictures a form names, rendered from the SVG assets embedded as resources
// (:/assets/NAME.svg), at the asset's own pixel size, one window pixel per picture pixel; at a
// device pixel ratio above 1 they are rendered at the ratio to stay sharp.

#include <QImage>
#include <QSize>

#include "screen/controls.h"

namespace screen {

// An empty size for no picture or a name without an asset.
QSize pictureSize(const Picture& picture);

// An empty image for no picture or a name without an asset.
QImage renderPicture(const Picture& picture, qreal devicePixelRatio = 1.0);

}  // namespace screen
