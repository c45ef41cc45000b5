// SPDX-License-Identifier: MIT
#pragma once
// A dashed line repainted within a small rectangle: only the dashes that can meet it.

#include <QLineF>
#include <QRect>
#include <optional>

namespace screen {

// The dashes of a dashed line (three pen widths on, two off, from its first end) that can meet
// area, as a line of their own; none when the line passes clear of it. Drawn clipped to area,
// the part leaves the same pixels there as the whole line.
std::optional<QLineF> dashesNear(const QLineF& line, qreal penWidth, const QRect& area);

}  // namespace screen
