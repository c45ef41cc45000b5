// SPDX-License-Identifier: MIT
#include "screen/qt/placement.h"

#include <algorithm>

namespace screen {
namespace {

// The start of a span of length `length`, moved as little as it takes into [low, low + room).
int intoSpan(int start, int length, int low, int room) {
    if (length >= room)
        return low;
    return std::clamp(start, low, low + room - length);
}

}  // namespace

QRect placeFrame(const QRect& frame, int width, const QRect& workArea) {
    const int centredLeft = frame.left() + (frame.width() - width) / 2;
    return QRect(intoSpan(centredLeft, width, workArea.left(), workArea.width()),
                 intoSpan(frame.top(), frame.height(), workArea.top(), workArea.height()), width,
                 frame.height());
}

QRect centredFrame(const QSize& size, const QRect& workArea) {
    const QRect centred(workArea.left() + (workArea.width() - size.width()) / 2,
                        workArea.top() + (workArea.height() - size.height()) / 2, size.width(),
                        size.height());
    return placeFrame(centred, size.width(), workArea);
}

}  // namespace screen
