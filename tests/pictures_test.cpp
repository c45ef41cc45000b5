// SPDX-License-Identifier: MIT
// The four pictures as rendered for the window: their sizes, and the places in them that the
// runs' constants depend on (the road under the figures' feet, the feet themselves, the white
// margins), and that a high-DPI render is drawn afresh at the finer size.
#include <gtest/gtest.h>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "screen/qt/pictures.h"

namespace {

using screen::Picture;
using screen::renderPicture;

// A rectangle of picture pixels, both ends included.
struct Box {
    int x0, y0, x1, y1;
    bool operator==(const Box&) const = default;
};

std::string str(const Box& b) {
    return "x " + std::to_string(b.x0) + ".." + std::to_string(b.x1) + ", y " +
           std::to_string(b.y0) + ".." + std::to_string(b.y1);
}

bool white(QRgb p) {
    return (p & 0xffffff) == 0xffffff;
}
bool drawn(QRgb p) {
    return !white(p);
}
bool dark(QRgb p) {
    return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100;
}

int count(const QImage& im, Box b, const std::function<bool(QRgb)>& pred) {
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) n += pred(im.pixel(x, y)) ? 1 : 0;
    return n;
}

int area(Box b) {
    return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
}

// The smallest box around the non-white pixels inside `within`; {0, 0, -1, -1} if none.
Box inkBox(const QImage& im, Box within) {
    Box ink{within.x1 + 1, within.y1 + 1, within.x0 - 1, within.y0 - 1};
    for (int y = within.y0; y <= within.y1; ++y)
        for (int x = within.x0; x <= within.x1; ++x)
            if (!white(im.pixel(x, y))) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink.x1 < ink.x0 ? Box{0, 0, -1, -1} : ink;
}

Box whole(const QImage& im) {
    return {0, 0, im.width() - 1, im.height() - 1};
}

// Rough colour classes, enough to tell a scene's parts and a figure's clothes apart.
bool orange(QRgb p) {
    return qRed(p) > 190 && qGreen(p) > 80 && qGreen(p) < 180 && qBlue(p) < 90;
}
bool green(QRgb p) {
    return qGreen(p) > qRed(p) + 30 && qGreen(p) > qBlue(p) + 30;
}
bool skyBlue(QRgb p) {
    return qBlue(p) > qRed(p) + 60 && qBlue(p) > 180;
}
bool paleBlue(QRgb p) {
    return qBlue(p) > 225 && qRed(p) > 170 && qBlue(p) > qRed(p) + 10;
}
bool yellow(QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 170 && qBlue(p) < 90;
}
bool blue(QRgb p) {
    return qBlue(p) > 150 && qBlue(p) > qRed(p) + 80;
}
bool brown(QRgb p) {
    return qRed(p) > qGreen(p) + 25 && qGreen(p) > qBlue(p) + 15 && qRed(p) < 200;
}
bool lightGrey(QRgb p) {
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    return lo > 170 && hi < 240 && hi - lo < 20;
}

struct Sized {
    Picture picture;
    const char* name;
    int width, height;
};

const Sized kSizes[] = {
    {"title", "title", 696, 535},
    {"route", "route", 901, 161},
    {"walker-a", "walker A", 29, 49},
    {"walker-b", "walker B", 29, 49},
};

TEST(Pictures, EachRendersAtItsOwnPixelSizeAtRatioOne) {
    for (const Sized& s : kSizes) {
        SCOPED_TRACE(s.name);
        const QImage im = renderPicture(s.picture, 1.0);
        EXPECT_EQ(im.size(), QSize(s.width, s.height));
        EXPECT_EQ(screen::pictureSize(s.picture), QSize(s.width, s.height));
        EXPECT_EQ(im.devicePixelRatio(), 1.0);
        // Something was drawn: a missing resource renders as a plain white sheet.
        EXPECT_GT(count(im, whole(im), drawn), 50);
    }
    // No picture, and a name the program carries no asset for, draw nothing.
    for (const char* none : {"", "walker-c"}) {
        EXPECT_TRUE(renderPicture(none).isNull()) << none;
        EXPECT_TRUE(screen::pictureSize(none).isEmpty()) << none;
    }
}

// The route strip.

class RouteStrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() { strip = renderPicture("route", 1.0); }
    static QImage strip;
};
QImage RouteStrip::strip;

// The rows from 143 down (below the labels) hold only the road: per column, one unbroken run of
// coloured rows that starts at rows 152..158 on the left, rises to rows 148..155 on the right and
// is about 7 rows thick throughout; every other pixel there is white.
TEST_F(RouteStrip, RoadIsOneRisingBandUnderTheScenes) {
    EXPECT_EQ(inkBox(strip, {0, 143, 900, 160}), (Box{73, 148, 893, 158}));
    int previousTop = 999, previousBottom = 999;
    for (int x = 73; x <= 893; ++x) {
        SCOPED_TRACE("column " + std::to_string(x));
        const Box column = inkBox(strip, {x, 143, x, 160});
        ASSERT_EQ(count(strip, column, white), 0) << "a gap in the band";
        const int thickness = column.y1 - column.y0 + 1;
        EXPECT_GE(thickness, 7);
        EXPECT_LE(thickness, 9);
        EXPECT_LE(column.y0, previousTop) << "the band must rise from left to right";
        EXPECT_LE(column.y1, previousBottom);
        previousTop = column.y0;
        previousBottom = column.y1;
    }
    EXPECT_EQ(inkBox(strip, {73, 143, 73, 160}), (Box{73, 152, 73, 158}));
    EXPECT_EQ(inkBox(strip, {893, 143, 893, 160}), (Box{893, 148, 893, 155}));
}

// The band is yellow, about RGB(220, 229, 8), with a fine texture. Its rows at the upper and
// lower edge are blended with the white; the colour is measured on the rows between.
TEST_F(RouteStrip, RoadIsHatchedYellow) {
    double sum[3] = {0, 0, 0};
    int pixels = 0, nearRoadYellow = 0, changes = 0, steps = 0;
    for (int x = 73; x <= 893; ++x) {
        const Box column = inkBox(strip, {x, 143, x, 160});
        for (int y = column.y0 + 1; y < column.y1; ++y) {
            const QRgb p = strip.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
            ++pixels;
            if (std::abs(qRed(p) - 220) <= 25 && std::abs(qGreen(p) - 229) <= 25 &&
                std::abs(qBlue(p) - 8) <= 25)
                ++nearRoadYellow;
            if (x > 73 && y > column.y0 + 1) {
                ++steps;
                changes += strip.pixel(x - 1, y) != p ? 1 : 0;
            }
        }
    }
    ASSERT_GT(pixels, 821 * 4);
    EXPECT_NEAR(sum[0] / pixels, 220, 8);
    EXPECT_NEAR(sum[1] / pixels, 229, 8);
    EXPECT_NEAR(sum[2] / pixels, 8, 8);
    EXPECT_GE(nearRoadYellow, pixels * 95 / 100);
    // A flat fill changes colour nowhere along a row; the hatch changes it every few pixels.
    EXPECT_GT(changes, steps / 4) << "the road has lost its texture";
}

TEST_F(RouteStrip, ScenesFillTheirBoxesWithTheirParts) {
    struct Scene {
        const char* name;
        Box around, box;
        std::vector<std::pair<const char*, bool (*)(QRgb)>> parts;
    };
    const Scene scenes[] = {
        {"campsite",
         {0, 0, 300, 118},
         {2, 15, 145, 114},
         {{"orange tent", orange}, {"green grass", green}, {"blue sky", skyBlue}}},
        {"lake",
         {600, 0, 900, 116},
         {736, 7, 880, 114},
         {{"green hills", green}, {"blue water", skyBlue}, {"pale blue sky", paleBlue}}},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(inkBox(strip, s.around), s.box) << str(inkBox(strip, s.around));
        // A rectangular scene: its outermost rows and columns are drawn all along.
        const int w = s.box.x1 - s.box.x0 + 1, h = s.box.y1 - s.box.y0 + 1;
        EXPECT_EQ(count(strip, {s.box.x0, s.box.y0, s.box.x1, s.box.y0}, drawn), w);
        EXPECT_EQ(count(strip, {s.box.x0, s.box.y1, s.box.x1, s.box.y1}, drawn), w);
        EXPECT_EQ(count(strip, {s.box.x0, s.box.y0, s.box.x0, s.box.y1}, drawn), h);
        EXPECT_EQ(count(strip, {s.box.x1, s.box.y0, s.box.x1, s.box.y1}, drawn), h);
        for (const auto& [part, is] : s.parts)
            EXPECT_GT(count(strip, s.box, is), area(s.box) / 50) << part;
    }
}

// The labels' dark text lies in the boxes given for them, fills them out and stays apart from
// the scenes above and the road below.
TEST_F(RouteStrip, LabelsStandInTheirBoxes) {
    struct Label {
        const char* text;
        Box around, box;
        int characters;
    };
    const Label labels[] = {
        {"キャンプ場", {0, 116, 300, 146}, {24, 122, 127, 142}, 5},
        {"湖", {600, 116, 900, 146}, {797, 120, 815, 138}, 1},
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        const Box ink = inkBox(strip, l.around);
        EXPECT_GE(ink.x0, l.box.x0) << str(ink);
        EXPECT_GE(ink.y0, l.box.y0) << str(ink);
        EXPECT_LE(ink.x1, l.box.x1) << str(ink);
        EXPECT_LE(ink.y1, l.box.y1) << str(ink);
        EXPECT_GE(ink.x1 - ink.x0 + 1, (l.box.x1 - l.box.x0 + 1) * 9 / 10) << str(ink);
        EXPECT_GE(ink.y1 - ink.y0 + 1, (l.box.y1 - l.box.y0 + 1) * 8 / 10) << str(ink);
        // Each character's share of the width holds dark strokes.
        const int share = (l.box.x1 - l.box.x0 + 1) / l.characters;
        for (int c = 0; c < l.characters; ++c) {
            const Box cell{l.box.x0 + c * share, l.box.y0, l.box.x0 + (c + 1) * share - 1,
                           l.box.y1};
            EXPECT_GT(count(strip, cell, dark), 15) << "character " << c;
        }
    }
}

TEST_F(RouteStrip, RightHandColumnsAndTheGapsBetweenAreWhite) {
    EXPECT_EQ(count(strip, {897, 0, 900, 160}, white), 4 * 161);
    EXPECT_EQ(count(strip, {894, 0, 900, 160}, white), 7 * 161);
    // Between the campsite and the lake, above the road, the strip is plain white.
    EXPECT_EQ(count(strip, {150, 0, 730, 146}, white), area({150, 0, 730, 146}));
    EXPECT_EQ(count(strip, {0, 0, 900, 6}, white), 901 * 7);
}

// The walkers' figures.

struct Figure {
    Picture picture;
    const char* name;
    int lowestRow;
    // Where each foot's pixels may lie, and a box in which the foot must show.
    Box front, rear;
    // The colours of the clothes, hair and so on, each with the rows it is found in.
    std::vector<std::tuple<const char*, bool (*)(QRgb), Box>> parts;
};

const Figure kFigures[] = {
    {"walker-a",
     "walker A",
     48,
     {19, 43, 25, 48},
     {1, 43, 8, 48},
     {{"yellow top", yellow, {0, 13, 28, 28}},
      {"light grey trousers", lightGrey, {0, 26, 28, 44}},
      {"brown hair", brown, {0, 0, 28, 14}}}},
    {"walker-b",
     "walker B",
     46,
     {19, 43, 27, 46},
     {0, 35, 3, 41},
     {{"blue tracksuit", blue, {0, 13, 28, 42}}, {"grey hair", lightGrey, {0, 0, 28, 12}}}},
};

TEST(Figures, StandOnTheirFeetFacingRightOnWhite) {
    for (const Figure& f : kFigures) {
        SCOPED_TRACE(f.name);
        const QImage im = renderPicture(f.picture, 1.0);
        ASSERT_EQ(im.size(), QSize(29, 49));
        for (QPoint corner : {QPoint(0, 0), QPoint(28, 0), QPoint(0, 48), QPoint(28, 48)})
            EXPECT_TRUE(white(im.pixel(corner))) << corner.x() << ", " << corner.y();
        // The lowest row with ink: the feet stand on it, and anything below stays blank.
        EXPECT_EQ(inkBox(im, whole(im)).y1, f.lowestRow);
        EXPECT_GT(count(im, {0, f.lowestRow, 28, f.lowestRow}, drawn), 5);

        // The front foot is the figure's rightmost part at the bottom: the lowest row's ink lies
        // in the two feet, and the front foot reaches the lowest row.
        EXPECT_GT(count(im, {f.front.x0, f.lowestRow, f.front.x1, f.lowestRow}, drawn), 3);
        for (int x = 0; x < 29; ++x) {
            const bool inFeet =
                (x >= f.front.x0 && x <= f.front.x1) || (x >= f.rear.x0 && x <= f.rear.x1);
            if (!inFeet) {
                EXPECT_TRUE(white(im.pixel(x, f.lowestRow))) << "column " << x;
            }
        }
        // Each foot shows in its own box; the front foot's rows hold nothing outside it on the
        // right side of the figure.
        EXPECT_GT(count(im, f.front, drawn), area(f.front) / 3);
        EXPECT_GT(count(im, f.rear, drawn), area(f.rear) / 4);
        EXPECT_EQ(inkBox(im, {14, f.front.y0, 28, f.front.y1}).x1, f.front.x1);
        EXPECT_GE(inkBox(im, {14, f.front.y0, 28, f.front.y1}).x0, f.front.x0);

        for (const auto& [part, is, rows] : f.parts) EXPECT_GT(count(im, rows, is), 8) << part;
    }
}

TEST(Figures, WalkerAHasBothFeetOnTheBottomRow) {
    const QImage im = renderPicture("walker-a", 1.0);
    EXPECT_GT(count(im, {1, 48, 8, 48}, drawn), 3);
    EXPECT_GT(count(im, {19, 48, 25, 48}, drawn), 3);
    // Rows 43..48 hold only the feet: nothing between them or beside them.
    EXPECT_EQ(inkBox(im, {0, 43, 28, 48}).x0, 1);
    EXPECT_EQ(inkBox(im, {0, 43, 28, 48}).x1, 25);
    EXPECT_EQ(count(im, {10, 43, 17, 48}, white), area({10, 43, 17, 48}));
}

TEST(Figures, WalkerBRunsWithItsRearFootLifted) {
    const QImage im = renderPicture("walker-b", 1.0);
    EXPECT_EQ(count(im, {0, 47, 28, 48}, white), 2 * 29);
    // The rear shoe is the only thing at the left edge, at rows 35..41; under it, rows 42..46,
    // the left half is empty: the rear foot is off the ground.
    EXPECT_EQ(inkBox(im, {0, 0, 2, 48}), (Box{0, 35, 2, 41}));
    EXPECT_EQ(count(im, {0, 43, 17, 46}, white), area({0, 43, 17, 46}));
    // Rows 43..46 hold only the front shoe.
    EXPECT_EQ(inkBox(im, {0, 43, 28, 46}), (Box{19, 43, 27, 46}));
}

// The title illustration.

TEST(TitleIllustration, DrawsInsideItsBoxBelowAWhiteBand) {
    const QImage im = renderPicture("title", 1.0);
    ASSERT_EQ(im.size(), QSize(696, 535));
    EXPECT_EQ(count(im, {0, 0, 695, 55}, white), 696 * 56)
        << "the band for the title and the button";
    const Box ink = inkBox(im, whole(im));
    EXPECT_GE(ink.x0, 108) << str(ink);
    EXPECT_GE(ink.y0, 56) << str(ink);
    EXPECT_LE(ink.x1, 585) << str(ink);
    EXPECT_LE(ink.y1, 501) << str(ink);
    // It is a picture of the whole box, not a corner of it.
    EXPECT_GE(ink.x1 - ink.x0, 400) << str(ink);
    EXPECT_GE(ink.y1 - ink.y0, 380) << str(ink);
    // Green grass at the foot, wooden posts standing on it, white around.
    EXPECT_GT(count(im, {108, 400, 585, 501}, green), 20000);
    EXPECT_GT(count(im, {108, 200, 585, 470}, brown), 15000);
    EXPECT_GT(count(im, {0, 0, 695, 534}, white), 696 * 535 / 2);
}

// A high-DPI render is drawn at the finer size, not blown up from the ratio-one picture: the
// same drawing, twice the size, with edges that fall between the coarse pixels.
TEST(Pictures, RatioTwoIsDrawnAfreshAtTwiceTheSize) {
    for (const Sized& s : kSizes) {
        SCOPED_TRACE(s.name);
        const QImage one = renderPicture(s.picture, 1.0);
        const QImage two = renderPicture(s.picture, 2.0);
        ASSERT_EQ(two.size(), QSize(2 * s.width, 2 * s.height));
        EXPECT_EQ(two.devicePixelRatio(), 2.0);
        // The same drawing in the same place (give or take a faintly blended edge pixel).
        const Box a = inkBox(one, whole(one)), b = inkBox(two, whole(two));
        EXPECT_NEAR(b.x0, 2 * a.x0, 2);
        EXPECT_NEAR(b.y0, 2 * a.y0, 2);
        EXPECT_NEAR(b.x1, 2 * a.x1 + 1, 2);
        EXPECT_NEAR(b.y1, 2 * a.y1 + 1, 2);
        // A nearest-neighbour doubling has four equal pixels in every aligned 2 x 2 block.
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < two.height(); y += 2)
            for (int x = 0; x + 1 < two.width(); x += 2) {
                const QRgb p = two.pixel(x, y);
                mixedBlocks += (two.pixel(x + 1, y) != p || two.pixel(x, y + 1) != p ||
                                two.pixel(x + 1, y + 1) != p)
                                   ? 1
                                   : 0;
            }
        EXPECT_GT(mixedBlocks, 20);
    }
}

}  // namespace
