// SPDX-License-Identifier: MIT
// A dashed line repainted within a small rectangle draws only the dashes near it: the pixels
// there must be the whole line's, wherever the rectangle falls along it.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "screen/qt/dashes.h"

namespace {

struct DashedCase {
    const char* name;
    QLineF line;
    qreal penWidth;
};

// Across, down and slanting, either way along, on whole pixels and off them, in the widths a
// board's lines take.
const DashedCase kLines[] = {
    {"across", {20, 40, 380, 40}, 1},
    {"across_leftwards", {380.5, 60, 20.5, 60}, 1},
    {"down", {50, 10, 50, 290}, 1},
    {"up_wide", {120.25, 290, 120.25, 10}, 3},
    {"slanting_wide", {30, 280, 370, 30.7}, 3},
    {"slanting_back_wide", {360.4, 270.2, 40, 20}, 3},
    {"steep_wide", {200, 290, 215.3, 12}, 2},
    {"slanting_thin", {10, 10, 390, 200}, 1},
};

QImage drawn(const QLineF& line, qreal penWidth, const QRect& clip) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(clip);
    QPen pen(Qt::black, penWidth, Qt::SolidLine, Qt::FlatCap);
    pen.setDashPattern({3, 2});
    p.setPen(pen);
    p.drawLine(line);
    return image;
}

TEST(DashesNear, LeaveTheWholeLinesPixelsInTheRectangle) {
    for (const DashedCase& c : kLines) {
        // Small rectangles, as a graph line's growing end repaints, centred at points along
        // the line and just off it.
        for (int i = 0; i <= 40; ++i) {
            for (const QPoint off : {QPoint(0, 0), QPoint(3, -4)}) {
                const QPoint at = c.line.pointAt(i / 40.0).toPoint() + off;
                const QRect area(at - QPoint(4, 5), QSize(9, 11));
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(i));
                const QImage whole = drawn(c.line, c.penWidth, area);
                const auto part = screen::dashesNear(c.line, c.penWidth, area);
                const QImage blank = drawn(QLineF(), c.penWidth, area);
                EXPECT_EQ(part ? drawn(*part, c.penWidth, area) : blank, whole);
            }
        }
    }
}

TEST(DashesNear, KeepOnlyTheDashesNearTheRectangle) {
    for (const DashedCase& c : {kLines[0], kLines[3], kLines[4]}) {
        SCOPED_TRACE(c.name);
        const QRect area(c.line.pointAt(0.5).toPoint() - QPoint(4, 5), QSize(9, 11));
        const auto part = screen::dashesNear(c.line, c.penWidth, area);
        ASSERT_TRUE(part.has_value());
        // At most the rectangle with the overhang round it, each end rounded out to a whole
        // dash period.
        const qreal overhang = c.penWidth + 2, period = 5 * c.penWidth;
        EXPECT_LE(part->length(), std::hypot(9 + 2 * overhang, 11 + 2 * overhang) + 2 * period);
        EXPECT_LT(part->length(), c.line.length() / 4);
    }
    EXPECT_FALSE(screen::dashesNear(kLines[0].line, 1, QRect(200, 100, 9, 11)).has_value())
        << "a rectangle clear of the line";
    const QLineF slanting = kLines[7].line;
    EXPECT_EQ(screen::dashesNear(slanting, 1, QRect(200, 100, 9, 11)), slanting)
        << "a slanting line a pixel wide is dashed along its longer axis: kept whole";
}

}  // namespace
