// SPDX-License-Identifier: MIT
#include "screen/qt/dashes.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace screen {
namespace {

// The part of the line within area, as fractions of its length from its first end; none when
// it misses the area.
std::optional<std::pair<qreal, qreal>> partWithin(const QLineF& line, const QRectF& area) {
    qreal from = 0, to = 1;
    // Each edge of the area keeps the fractions t with along * t <= room.
    const auto keep = [&](qreal along, qreal room) {
        if (along == 0)
            return room >= 0;
        const qreal t = room / along;
        if (along < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    const QPointF a = line.p1(), d = line.p2() - line.p1();
    if (keep(-d.x(), a.x() - area.left()) && keep(d.x(), area.right() - a.x()) &&
        keep(-d.y(), a.y() - area.top()) && keep(d.y(), area.bottom() - a.y()))
        return std::pair{from, to};
    return std::nullopt;
}

}  // namespace

// Dashing a long line costs a stroke for every dash, where a repaint of a few pixels (the strip
// at a graph line's growing end) needs one or two. The part starts and ends a whole number of
// dash periods from the line's first end, so that its dashes are the line's own at their own
// places, and overhangs the area by more than a pen's width, so that its cut ends lie outside
// it. A line a pixel wide is dashed along its longer axis rather than its length: it is cut
// only when it runs straight across or down.
std::optional<QLineF> dashesNear(const QLineF& line, qreal penWidth, const QRect& area) {
    const qreal length = line.length();
    const qreal period = 5 * penWidth;
    const bool straight = line.dx() == 0 || line.dy() == 0;
    if (length == 0 || period <= 0 || (penWidth <= 1 && !straight))
        return line;
    const qreal overhang = penWidth + 2;
    const auto part =
        partWithin(line, QRectF(area).adjusted(-overhang, -overhang, overhang, overhang));
    if (!part)
        return std::nullopt;
    const qreal from = std::floor(part->first * length / period) * period;
    const qreal to = std::ceil(part->second * length / period) * period;
    const QPointF along = (line.p2() - line.p1()) / length;
    return QLineF(from > 0 ? line.p1() + along * from : line.p1(),
                  to < length ? line.p1() + along * to : line.p2());
}

}  // namespace screen
