// SPDX-License-Identifier: MIT
// The third hint's panel as data: what it shows at the steps that matter and at every value a
// run can leave in Elapsed, the graph's mapping, and a board whose items all lie inside the
// panel, keep clear of each other and of the walkers' lines, and carry the lesson's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lesson/hint3live.h"
#include "lesson/hint3panel.h"
#include "lesson/readouts.h"

namespace {

using namespace hint3;

void expectAt(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST(Hint3Graph, MapsMinutesAndMetresToFormPixels) {
    struct Row {
        double minutes, metres;
        Point pixels;
    };
    const Row rows[] = {
        {0, 0, {572, 372}},         {3, 0, {608, 372}},    {29, 2000, {920, 116}},
        {21, 1260, {824, 210.72f}}, {10, 500, {692, 308}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.minutes << " min, " << row.metres << " m");
        expectAt(graphPoint(row.minutes, row.metres), row.pixels);
    }
}

struct LiveRow {
    std::int16_t elapsed;
    const char* x;
    std::int16_t metresA, metresB;
    const char* line;
    bool caughtUp;
    double minutesA;  // where A's line ends; B's ends at the same minutes once it is drawn
    bool drawnA, drawnB;
};

const LiveRow kLiveRows[] = {
    {0, "—", 0, 0, "x＝—　Ａさん 0 m　Ｂさん 0 m　差 0 m", false, 0, false, false},
    {29, "—", 174, 0, "x＝—　Ａさん 174 m　Ｂさん 0 m　差 174 m", false, 2.9, true, false},
    {30, "0.0", 180, 0, "x＝0.0　Ａさん 180 m　Ｂさん 0 m　差 180 m", false, 3, true, false},
    {31, "0.1", 186, 7, "x＝0.1　Ａさん 186 m　Ｂさん 7 m　差 179 m", false, 3.1, true, true},
    {100, "7.0", 600, 490, "x＝7.0　Ａさん 600 m　Ｂさん 490 m　差 110 m", false, 10, true, true},
    {120, "9.0", 720, 630, "x＝9.0　Ａさん 720 m　Ｂさん 630 m　差 90 m", false, 12, true, true},
    {208, "17.8", 1248, 1246, "x＝17.8　Ａさん 1248 m　Ｂさん 1246 m　差 2 m", false, 20.8, true,
     true},
    {209, "17.9", 1254, 1253, "x＝17.9　Ａさん 1254 m　Ｂさん 1253 m　差 1 m", false, 20.9, true,
     true},
    {210, "18.0", 1260, 1260, "x＝18.0　Ａさん 1260 m　Ｂさん 1260 m　差 0 m", true, 21, true,
     true},
    {211, "18.1", 1266, 1267, "x＝18.1　Ａさん 1266 m　Ｂさん 1267 m　Ｂさんが 1 m 先", true, 21.1,
     true, true},
    {212, "18.2", 1272, 1274, "x＝18.2　Ａさん 1272 m　Ｂさん 1274 m　Ｂさんが 2 m 先", true, 21.2,
     true, true},
    {290, "26.0", 1740, 1820, "x＝26.0　Ａさん 1740 m　Ｂさん 1820 m　Ｂさんが 80 m 先", true, 29,
     true, true},
};

TEST(Hint3Live, ShowsTheWalkAtEachStepThatMatters) {
    for (const LiveRow& row : kLiveRows) {
        SCOPED_TRACE(::testing::Message() << "Elapsed " << row.elapsed);
        const LiveState s = liveState(row.elapsed);
        EXPECT_EQ(s.step, row.elapsed);
        EXPECT_EQ(s.x, row.x);
        EXPECT_EQ(s.metresA, row.metresA);
        EXPECT_EQ(s.metresB, row.metresB);
        EXPECT_EQ(s.line, row.line);
        EXPECT_EQ(s.caughtUp, row.caughtUp);
        expectAt(s.graphA.from, graphPoint(0, 0));
        expectAt(s.graphA.to, graphPoint(row.minutesA, row.metresA));
        EXPECT_EQ(s.graphA.drawn, row.drawnA);
        // B's line starts at 3 minutes and never reaches back before it.
        expectAt(s.graphB.from, graphPoint(3, 0));
        expectAt(s.graphB.to, graphPoint(row.drawnB ? row.minutesA : 3, row.metresB));
        EXPECT_EQ(s.graphB.drawn, row.drawnB);
    }
}

// A manual run ends a step past either end (-2, or 212 and 292), a nested run one or more
// further (-4, 211, 291, 293); none of them is drawn, and the panel shows the nearer end.
TEST(Hint3Live, ShowsAValueBeyondTheWalkAsItsNearerEnd) {
    struct Row {
        std::int16_t elapsed, shownAs;
    };
    const Row rows[] = {{-1, 0},    {-2, 0},    {-4, 0},    {INT16_MIN, 0},
                        {291, 290}, {292, 290}, {293, 290}, {INT16_MAX, 290}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "Elapsed " << row.elapsed);
        EXPECT_EQ(liveState(row.elapsed), liveState(row.shownAs));
    }
}

// The panel's numbers and the read-outs beside the walk come from the same steps; the graph's
// lines stay inside the plot and A's line never falls behind B's start.
TEST(Hint3Live, AgreesWithTheReadoutsAndStaysOnTheGraphAtEveryStep) {
    const Point topRight = graphPoint(kGraphMinutes, kGraphMetres);
    for (std::int16_t step = 0; step <= walk::kPlainLastStep; ++step) {
        SCOPED_TRACE(::testing::Message() << "Elapsed " << step);
        const LiveState s = liveState(step);
        EXPECT_EQ(NumberText(s.metresA) + "m", DistanceTextA(step));
        EXPECT_EQ(NumberText(s.metresB) + "m", DistanceTextB(step));
        if (step >= walk::kStartStepB) {
            EXPECT_EQ(" " + s.x + "分", MinutesTextB(step));
        }
        for (const WalkerLine* line : {&s.graphA, &s.graphB}) {
            EXPECT_GE(line->to.x, line->from.x);
            EXPECT_LE(line->to.x, topRight.x);
            EXPECT_LE(line->to.y, kGraphOrigin.y);
            EXPECT_GE(line->to.y, topRight.y);
        }
    }
}

// --- The board -------------------------------------------------------------------------------

struct Box {
    float left, top, right, bottom;
};

Box boxOf(const TextItem& t) {
    return {t.left, t.top, t.left + t.width, t.top + t.height};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every text on the board at once, the live line included, with the longest line it shows.
std::vector<TextItem> allTexts() {
    std::vector<TextItem> texts(panelTexts().begin(), panelTexts().end());
    texts.push_back(liveLineItem());
    return texts;
}

// Every line on the board at the walk's last step, where each walker's line is longest and the
// meeting's marks show.
std::vector<LineItem> allLines() {
    std::vector<LineItem> lines(panelLines().begin(), panelLines().end());
    const LiveState end = liveState(walk::kPlainLastStep);
    for (auto [line, look] : {std::pair{end.graphA, walkerLineA()}, {end.graphB, walkerLineB()}})
        lines.push_back({line.from, line.to, look.penWidth, look.dashed, look.colour, look.shown});
    return lines;
}

// A width no face of the lesson exceeds: a full-width character one em, an ASCII character
// 0.6 em, the wide ASCII letters 0.9 em.
double generousWidth(std::string_view text, int px) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte of the character already counted
        ems += c >= 0x80 ? 1.0
               : std::string_view("mwMW").find(static_cast<char>(c)) != std::string_view::npos
                   ? 0.9
                   : 0.6;
    }
    return ems * px;
}

TEST(Hint3Board, KeepsEveryItemInsideThePanel) {
    const PanelBox& p = panelBox();
    const Box panel{p.left, p.top, p.left + p.width, p.top + p.height};
    EXPECT_EQ(panel.left, 8);
    EXPECT_EQ(panel.top, 81);  // the route strip's first row below the time read-outs
    EXPECT_EQ(panel.right, 936);
    EXPECT_EQ(panel.bottom, 418);
    auto inside = [&](float x, float y, float margin) {
        return x - margin >= panel.left && x + margin <= panel.right && y - margin >= panel.top &&
               y + margin <= panel.bottom;
    };
    for (const TextItem& t : allTexts()) {
        SCOPED_TRACE(t.text);
        EXPECT_TRUE(inside(t.left, t.top, 0) && inside(t.left + t.width, t.top + t.height, 0));
        EXPECT_GE(t.fontPx, 13);
        EXPECT_LE(t.fontPx, 19);
    }
    for (const LineItem& l : allLines()) {
        SCOPED_TRACE(::testing::Message()
                     << l.from.x << "," << l.from.y << " to " << l.to.x << "," << l.to.y);
        EXPECT_TRUE(inside(l.from.x, l.from.y, l.penWidth / 2));
        EXPECT_TRUE(inside(l.to.x, l.to.y, l.penWidth / 2));
    }
}

TEST(Hint3Board, GivesEveryTextRoomOfItsOwn) {
    const std::vector<TextItem> texts = allTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(boxOf(texts[i]), boxOf(texts[j])))
                << texts[i].text << " and " << texts[j].text;
    for (const TextItem& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_LE(generousWidth(t.text, t.fontPx), t.width);
        EXPECT_GE(t.height, t.fontPx * 1.15);
    }
    const TextItem& live = liveLineItem();
    for (std::int16_t step = 0; step <= walk::kPlainLastStep; ++step)
        EXPECT_LE(generousWidth(liveState(step).line, live.fontPx), live.width) << step;
}

// Samples the segment every half pixel; the pen's half width widens the box.
bool crosses(Point from, Point to, float penWidth, Box box) {
    const float grow = penWidth / 2;
    const int samples = 2 * static_cast<int>(std::hypot(to.x - from.x, to.y - from.y)) + 1;
    for (int i = 0; i <= samples; ++i) {
        const float x = from.x + (to.x - from.x) * i / samples;
        const float y = from.y + (to.y - from.y) * i / samples;
        if (x > box.left - grow && x < box.right + grow && y > box.top - grow &&
            y < box.bottom + grow)
            return true;
    }
    return false;
}

// Texts are drawn opaque, so they may stand on the light grid but no darker line may run
// through one: not the walkers' lines at any step, the axes, the table's rules, the key or the
// meeting's guides and dot.
TEST(Hint3Board, KeepsTextClearOfEveryDarkLine) {
    int dark = 0;
    for (const LineItem& l : allLines()) {
        if (l.colour.r >= 200 && l.colour.g >= 200 && l.colour.b >= 200)
            continue;  // the grid
        ++dark;
        for (const TextItem& t : allTexts())
            EXPECT_FALSE(crosses(l.from, l.to, l.penWidth, boxOf(t)))
                << t.text << " crossed by the line from " << l.from.x << "," << l.from.y << " to "
                << l.to.x << "," << l.to.y;
    }
    EXPECT_GT(dark, 0);
}

const TextItem* find(std::string_view text) {
    for (const TextItem& t : panelTexts())
        if (t.text == text)
            return &t;
    return nullptr;
}

// The lesson's texts, each once, and only the working shows before B has caught A up.
TEST(Hint3Board, WritesTheLessonsTexts) {
    struct Row {
        const char* text;
        Shown shown;
    };
    const Row rows[] = {
        {"Ｂさんが出発してから x 分後に追いつくとする", Shown::Always},
        {"道のりが等しいから　60(x＋3)＝70x", Shown::Always},
        {"60x＋180＝70x", Shown::FromMeeting},
        {"−10x＝−180", Shown::FromMeeting},
        {"x＝18", Shown::FromMeeting},
        {"Ｂさんが出発してから18分後、キャンプ場から1260 mの地点", Shown::FromMeeting},
        {"60×21＝1260", Shown::FromMeeting},
        {"70×18＝1260", Shown::FromMeeting},
        {"(21, 1260)", Shown::FromMeeting},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const TextItem* t = find(row.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->shown, row.shown);
    }
    // The working follows the equation down the board, line by line.
    float above = find("道のりが等しいから　60(x＋3)＝70x")->top;
    for (const char* text :
         {"60x＋180＝70x", "−10x＝−180", "x＝18",
          "Ｂさんが出発してから18分後、キャンプ場から1260 mの地点", "60×21＝1260", "70×18＝1260"}) {
        SCOPED_TRACE(text);
        EXPECT_GT(find(text)->top, above);
        above = find(text)->top;
    }
}

// Each cell of the table stands in its walker's row and its quantity's column.
TEST(Hint3Board, SetsTheTableOutByWalkerAndQuantity) {
    struct Row {
        const char* cell;
        const char* walker;
        const char* quantity;
    };
    const Row rows[] = {
        {"60", "Ａさん", "速さ（m/分）"},      {"x＋3", "Ａさん", "時間（分）"},
        {"60(x＋3)", "Ａさん", "道のり（m）"}, {"70", "Ｂさん", "速さ（m/分）"},
        {"x", "Ｂさん", "時間（分）"},         {"70x", "Ｂさん", "道のり（m）"},
    };
    auto centreX = [](const TextItem* t) { return t->left + t->width / 2; };
    const float headingTop = find("速さ（m/分）")->top;
    EXPECT_GT(find("Ａさん")->top, headingTop);
    EXPECT_GT(find("Ｂさん")->top, find("Ａさん")->top);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cell);
        const TextItem* cell = find(row.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->top, find(row.walker)->top);
        EXPECT_EQ(centreX(cell), centreX(find(row.quantity)));
    }
}

// Every number along an axis stands at its own grid line, through the one mapping.
TEST(Hint3Board, LabelsTheAxesWhereTheGridLinesAre) {
    int timeTicks = 0, distanceTicks = 0;
    for (const TextItem& t : panelTexts()) {
        const std::string text = t.text;
        if (text.find_first_not_of("0123456789") != std::string::npos ||
            t.left + t.width / 2 < kGraphOrigin.x - 60)
            continue;  // not a number of the graph
        const double value = std::stod(text);
        SCOPED_TRACE(text);
        const bool underTheAxis = t.top >= kGraphOrigin.y;
        const Point at = underTheAxis ? graphPoint(value, 0) : graphPoint(0, value);
        if (underTheAxis) {
            ++timeTicks;
            EXPECT_FLOAT_EQ(t.left + t.width / 2, at.x);
        } else {
            ++distanceTicks;
            EXPECT_NEAR(t.top + t.height / 2, at.y, 1.0);
            EXPECT_LE(t.left + t.width, kGraphOrigin.x);
        }
        bool onALine = false;
        for (const LineItem& l : panelLines())
            onALine |= underTheAxis ? (l.from.x == at.x && l.to.x == at.x)
                                    : (l.from.y == at.y && l.to.y == at.y);
        EXPECT_TRUE(onALine);
    }
    EXPECT_GE(timeTicks, 5);
    EXPECT_GE(distanceTicks, 4);
}

// The guides and the dot mark the point where the walkers' lines end at the meeting.
TEST(Hint3Board, MarksTheCrossingWhereTheLinesMeet) {
    const LiveState met = liveState(kMeetingStep);
    expectAt(met.graphA.to, met.graphB.to);
    int marks = 0;
    for (const LineItem& l : panelLines()) {
        if (l.shown != Shown::FromMeeting)
            continue;
        ++marks;
        const Point mid{(l.from.x + l.to.x) / 2, (l.from.y + l.to.y) / 2};
        const bool endsThere =
            std::hypot(l.to.x - met.graphA.to.x, l.to.y - met.graphA.to.y) < 0.01;
        const bool centredThere =
            std::hypot(mid.x - met.graphA.to.x, mid.y - met.graphA.to.y) < 0.01;
        EXPECT_TRUE(endsThere || centredThere) << l.from.x << "," << l.from.y;
    }
    EXPECT_EQ(marks, 3);
}

// Linear-light RGB of an sRGB colour.
std::vector<double> linear(Rgb c) {
    std::vector<double> out;
    for (double v : {c.r / 255.0, c.g / 255.0, c.b / 255.0})
        out.push_back(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    return out;
}

// How far apart two colours stay for a viewer who lacks one kind of cone: each colour as a
// dichromat sees it (Vienot, Brettel and Mollon's projection), then their distance.
double dichromatDistance(Rgb a, Rgb b, const double (&m)[3][3]) {
    const std::vector<double> la = linear(a), lb = linear(b);
    double sum = 0;
    for (int row = 0; row < 3; ++row) {
        double d = 0;
        for (int k = 0; k < 3; ++k) d += m[row][k] * (la[k] - lb[k]);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The walkers' lines differ in style, and their colours stay apart for every viewer; red
// against green, which they must not be, would fall far below the bound.
TEST(Hint3Board, TellsTheWalkersApartForEveryViewer) {
    const LineItem& a = walkerLineA();
    const LineItem& b = walkerLineB();
    EXPECT_NE(a.dashed, b.dashed);
    const double protan[3][3] = {
        {0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}};
    const double deutan[3][3] = {
        {0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}};
    const double bound = 0.3;
    EXPECT_LT(dichromatDistance({213, 0, 0}, {0, 160, 0}, deutan), bound);  // the bound's sense
    for (Rgb colourA : {a.colour, find("Ａさん")->colour})
        for (Rgb colourB : {b.colour, find("Ｂさん")->colour}) {
            EXPECT_GT(dichromatDistance(colourA, colourB, protan), bound);
            EXPECT_GT(dichromatDistance(colourA, colourB, deutan), bound);
        }
}

}  // namespace
