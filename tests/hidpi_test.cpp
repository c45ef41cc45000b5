// SPDX-License-Identifier: MIT
// The window on a screen with twice the pixels: it scales as one, its pictures are rendered at
// the ratio rather than enlarged from their own size, and its text is drawn at the ratio. The
// window at ratio 2 is grabbed by a helper program, since the scale factor must be set before
// the application exists; these tests compare its grab with one at ratio 1.
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "child.h"
#include "named.h"
#include "screen/qt/pictures.h"

using screen::Picture;
using screen::pictureSize;
using screen::renderPicture;

namespace {

// The mean difference per channel between two images of one size, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// The share of pixels in the rectangle whose colour lies between the two, the anti-aliased
// rim of what is drawn in `ink` on `paper`. Drawn at twice the pixels the rim stays about one
// pixel wide, so its share halves; enlarged from a drawing at one, it stays as it was.
double rimShare(const QImage& image, const QRect& r, QRgb ink, QRgb paper) {
    int rim = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            auto near = [&](QRgb want) {
                return std::abs(qRed(c) - qRed(want)) + std::abs(qGreen(c) - qGreen(want)) +
                           std::abs(qBlue(c) - qBlue(want)) <
                       48;
            };
            if (!near(ink) && !near(paper))
                ++rim;
        }
    return double(rim) / (r.width() * r.height());
}

QRect scaled(const QRect& r, int by) {
    return QRect(r.topLeft() * by, r.size() * by);
}

struct PictureCase {
    Picture picture;
    const char* name;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderedAtRatio : public ::testing::TestWithParam<PictureCase> {};

// At ratio 2 a picture has twice the pixels each way and says so; shrunk back it is the picture
// at ratio 1, and it holds detail that an enlargement of the picture at ratio 1 lacks.
TEST_P(RenderedAtRatio, HasTwiceThePixelsOfTheSameDrawing) {
    const Picture picture = GetParam().picture;
    const QImage one = renderPicture(picture, 1.0);
    const QImage two = renderPicture(picture, 2.0);
    ASSERT_EQ(one.size(), pictureSize(picture));
    ASSERT_EQ(two.size(), pictureSize(picture) * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(pictureSize(picture)));

    const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(shrunk, one), 6.0) << "not the same drawing";
    const QImage enlarged = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_GT(meanDifference(enlarged, two), 0.3) << "no more detail than the picture at 1";
}

INSTANTIATE_TEST_SUITE_P(Pictures, RenderedAtRatio,
                         ::testing::Values(PictureCase{"title", "Title"},
                                           PictureCase{"route", "Route"},
                                           PictureCase{"walker-a", "WalkerA"},
                                           PictureCase{"walker-b", "WalkerB"}),
                         byName);

TEST(RenderedAtRatioFraction, FractionalRatioRoundsToWholePixels) {
    const QImage image = renderPicture("walker-a", 1.5);
    EXPECT_EQ(image.size(), QSize(44, 74));  // 29 x 49 at 1.5, rounded
    EXPECT_EQ(image.devicePixelRatio(), 1.5);
}

// The lesson screen after a second-hint run, grabbed at ratio 1 and at ratio 2.
class ScaledWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        for (int factor : {1, 2}) {
            const QString out = dir_->filePath(QString("grab%1.png").arg(factor));
            const ChildRun grab = runChild(besideThisProgram("hidpi_grab"),
                                           {std::to_string(factor), out.toStdString()});
            if (!grab.ok())
                log_ += QString("hidpi_grab %1: %2\n")
                            .arg(factor)
                            .arg(QString::fromStdString(grab.report()));
            (factor == 1 ? one_ : two_) = QImage(out).convertToFormat(QImage::Format_RGB32);
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(one_.isNull() || two_.isNull()) << log_.toStdString(); }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QImage one_, two_;
    static inline QString log_;
};

// Twice the pixels each way, and shrunk back the same screen: every control, label, line and
// picture in its place. (The offscreen platform's frame is a fixed number of device pixels, so
// the client width may differ by a pixel or two between the two grabs.)
TEST_F(ScaledWindow, ScalesAsOne) {
    EXPECT_EQ(two_.height(), 2 * one_.height());
    EXPECT_NEAR(two_.width(), 2 * one_.width(), 4);
    const int width = std::min(one_.width(), two_.width() / 2);
    const QImage one = one_.copy(0, 0, width, one_.height());
    const QImage shrunk = two_.copy(0, 0, 2 * width, two_.height())
                              .scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(shrunk, one), 4.0);
}

// The route strip on the window at ratio 2 is the strip rendered at ratio 2, pixel for pixel.
TEST_F(ScaledWindow, RouteStripIsRenderedAtTheRatio) {
    const QRect strip(24, 80, 897, 161);  // Picture1's place and size
    const QImage route =
        renderPicture("route", 2.0).copy(QRect(QPoint(0, 0), strip.size() * 2));
    const QRect onWindow = scaled(strip, 2);
    ASSERT_TRUE(two_.rect().contains(onWindow));
    EXPECT_LT(meanDifference(two_.copy(onWindow), route), 0.5);
}

// The lesson title, white on blue, and the start button's caption, black on its cyan face: at
// ratio 2 the glyphs' anti-aliased rims are a much smaller share of the area than at ratio 1.
TEST_F(ScaledWindow, TextIsDrawnAtTheRatio) {
    struct Case {
        const char* what;
        QRect place;
        QRgb ink, paper;
    };
    const Case cases[] = {
        {"Label6", QRect(8, 8, 284, 37), qRgb(255, 255, 255), qRgb(0, 0, 255)},
        {"syoki", QRect(316, 12, 97, 33), qRgb(0, 0, 0), qRgb(128, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double atOne = rimShare(one_, c.place, c.ink, c.paper);
        const double atTwo = rimShare(two_, scaled(c.place, 2), c.ink, c.paper);
        ASSERT_GT(atOne, 0.02) << "no text found";
        EXPECT_LT(atTwo, 0.75 * atOne) << "at 1: " << atOne << ", at 2: " << atTwo;
    }
}

}  // namespace
