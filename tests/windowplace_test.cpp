// SPDX-License-Identifier: MIT
// The window's place on a 1024 x 768 screen (a classroom projector), as a child on an offscreen
// screen of that size with a window frame: centred at start-up and still centred once the start
// button widens it, whole on the work area after a reset from a maximised window or from a place
// half off the screen, and never smaller than the lesson needs. The placing rule itself is
// tested on its own with other work areas.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "child.h"
#include "screen/qt/placement.h"

namespace {

struct Seen {
    QRect frame, work;
    QSize client, minimum;
    bool maximised = false;
};

// Each moment the child printed, by name.
std::map<std::string, Seen> run(const char* scenario) {
    QTemporaryDir dir;
    QFile config(dir.filePath("screen.json"));
    if (config.open(QIODevice::WriteOnly))
        config.write(R"({"windowFrameMargins": true, "screens": [{"name": "projector", "x": 0,
            "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1}]})");
    config.close();
    const ChildRun child = runChild(
        besideThisProgram("window_place"), {scenario},
        {"QT_QPA_PLATFORM=offscreen:configfile=" + config.fileName().toStdString()}, 30000);
    std::map<std::string, Seen> seen;
    if (!child.ok()) {
        ADD_FAILURE() << child.report();
        return seen;
    }
    const QRegularExpression line(
        "^(\\w+) frame (-?\\d+) (-?\\d+) (\\d+) (\\d+) client (\\d+) (\\d+) maximised (\\d) "
        "minimum (\\d+) (\\d+) work (-?\\d+) (-?\\d+) (\\d+) (\\d+)$",
        QRegularExpression::MultilineOption);
    for (const auto& m : line.globalMatch(QString::fromStdString(child.out))) {
        const auto n = [&](int i) { return m.captured(i).toInt(); };
        seen[m.captured(1).toStdString()] = {QRect(n(2), n(3), n(4), n(5)),
                                             QRect(n(11), n(12), n(13), n(14)), QSize(n(6), n(7)),
                                             QSize(n(9), n(10)), n(8) == 1};
    }
    return seen;
}

// The horizontal centre of a frame lies on the work area's, to the pixel.
void expectCentred(const Seen& s) {
    EXPECT_LE(std::abs((s.frame.left() + s.frame.right()) - (s.work.left() + s.work.right())), 2)
        << "frame from x " << s.frame.left() << " to " << s.frame.right();
}

void expectWhole(const Seen& s) {
    EXPECT_TRUE(s.work.contains(s.frame)) << "frame " << s.frame.x() << "," << s.frame.y() << " "
                                          << s.frame.width() << "x" << s.frame.height();
}

}  // namespace

TEST(WindowPlace, CentredAtStartUpAndStillCentredOnceTheStartButtonWidensIt) {
    auto seen = run("start");
    ASSERT_EQ(seen.count("title") + seen.count("lesson"), 2u) << "the child failed";
    expectCentred(seen["title"]);
    expectWhole(seen["title"]);
    EXPECT_EQ(seen["lesson"].frame.width(), 950);
    expectCentred(seen["lesson"]);
    expectWhole(seen["lesson"]);
    EXPECT_EQ(seen["lesson"].frame.top(), seen["title"].frame.top()) << "the height moved";
}

TEST(WindowPlace, AResetWhileMaximisedGivesA950PixelWindowThatFits) {
    auto seen = run("maximised");
    ASSERT_EQ(seen.count("reset"), 1u) << "the child failed";
    ASSERT_TRUE(seen["maximised"].maximised);
    EXPECT_FALSE(seen["reset"].maximised);
    EXPECT_EQ(seen["reset"].frame.width(), 950);
    expectWhole(seen["reset"]);
}

TEST(WindowPlace, AResetBringsAWindowHalfOffTheScreenBackWhole) {
    auto seen = run("moved");
    ASSERT_EQ(seen.count("reset"), 1u) << "the child failed";
    ASSERT_FALSE(seen["moved"].work.contains(seen["moved"].frame)) << "it was not moved off";
    EXPECT_EQ(seen["reset"].frame.width(), 950);
    expectWhole(seen["reset"]);
}

// Smaller than the quit button's right edge (921) and the green band's foot, the lesson's
// controls would be out of reach.
TEST(WindowPlace, NeverSmallerThanTheLessonNeeds) {
    auto seen = run("shrunk");
    ASSERT_EQ(seen.count("shrunk"), 1u) << "the child failed";
    EXPECT_GE(seen["shrunk"].client.width(), 921);
    EXPECT_GE(seen["shrunk"].client.height(), 519);
    EXPECT_GE(seen["shrunk"].minimum.width(), 921);
    EXPECT_GE(seen["shrunk"].minimum.height(), 519);
}

// --- The placing rule ------------------------------------------------------------------------

TEST(PlaceFrame, WidensAboutTheCentreAndKeepsTheFrameInTheWorkArea) {
    const struct {
        const char* what;
        QRect frame;
        int width;
        QRect work;
        QRect placed;
    } rows[] = {
        {"centred stays centred",
         {162, 100, 700, 545},
         950,
         {0, 0, 1024, 768},
         {37, 100, 950, 545}},
        {"left edge pushed back in",
         {0, 100, 700, 545},
         950,
         {0, 0, 1024, 768},
         {0, 100, 950, 545}},
        {"right edge pulled in", {600, 100, 700, 545}, 950, {0, 0, 1024, 768}, {74, 100, 950, 545}},
        {"below the work area", {100, 500, 700, 545}, 950, {0, 0, 1024, 768}, {0, 223, 950, 545}},
        {"work area under a top panel",
         {162, 0, 700, 545},
         950,
         {0, 30, 1024, 738},
         {37, 30, 950, 545}},
        {"work area on a second screen",
         {1900, 100, 700, 545},
         950,
         {1920, 0, 1280, 1024},
         {1920, 100, 950, 545}},
        {"wider than the work area", {50, 100, 700, 545}, 950, {0, 0, 800, 600}, {0, 55, 950, 545}},
        {"taller than the work area",
         {50, 100, 700, 545},
         700,
         {0, 0, 1024, 500},
         {50, 0, 700, 545}},
        {"narrowed about the centre",
         {100, 100, 1200, 545},
         950,
         {0, 0, 1920, 1080},
         {225, 100, 950, 545}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(screen::placeFrame(r.frame, r.width, r.work), r.placed);
    }
}
