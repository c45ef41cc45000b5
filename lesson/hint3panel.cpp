// SPDX-License-Identifier: MIT
#include "lesson/hint3panel.h"

namespace hint3 {

namespace {

constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kFrame{150, 150, 150};
constexpr Rgb kRule{96, 96, 96};
constexpr Rgb kGrid{218, 218, 218};
constexpr Rgb kGuide{110, 110, 110};

constexpr Shown kAlways = Shown::Always;
constexpr Shown kMet = Shown::FromMeeting;

// The board's left column: body text at 16 px, one line every 22 to 28 px.
constexpr float kLeft = 20;
constexpr float kWidth = 500;
constexpr int kBodyPx = 16;
constexpr float kBodyHeight = 22;
constexpr float kSolutionLeft = 168;  // under the equation itself, after its words in our face

// A line of the board from left to the column's right edge.
constexpr TextItem body(const char* text, float left, float top, Shown shown, bool bold = false) {
    return {text,    left, top,  kLeft + kWidth - left, kBodyHeight,
            kBodyPx, bold, kInk, Align::Left,           shown};
}
// A word in front of a line: the answer's and the check's headings, the walkers' names.
constexpr TextItem word(const char* text, float left, float top, float width, Rgb colour,
                        bool bold = false) {
    return {text, left, top, width, kBodyHeight, kBodyPx, bold, colour, Align::Left, kMet};
}

// The table: a heading row and a row for each walker, ruled in a grid.
constexpr float kColumnX[] = {20, 90, 210, 320, 440};
constexpr float kRowY[] = {124, 148, 172, 196};
constexpr int kTablePx = 15;

constexpr TextItem cell(int column, int row, const char* text, Rgb colour = kInk,
                        bool bold = false) {
    return {text,
            kColumnX[column] + 2,
            kRowY[row] + 2,
            kColumnX[column + 1] - kColumnX[column] - 4,
            kRowY[row + 1] - kRowY[row] - 4,
            kTablePx,
            bold,
            colour,
            Align::Centre,
            kAlways};
}

constexpr LineItem rule(Point from, Point to) {
    return {from, to, 1, false, kRule, kAlways};
}
constexpr LineItem tableRow(int row) {
    return rule({kColumnX[0], kRowY[row]}, {kColumnX[4], kRowY[row]});
}
constexpr LineItem tableColumn(int column) {
    return rule({kColumnX[column], kRowY[0]}, {kColumnX[column], kRowY[3]});
}

// The graph's labels and lines, placed through graphPoint.
constexpr int kTickPx = 13;

constexpr TextItem timeTick(const char* text, double minutes) {
    const Point p = graphPoint(minutes, 0);
    return {text, p.x - 12, p.y + 4, 24, 17, kTickPx, false, kInk, Align::Centre, kAlways};
}
constexpr TextItem distanceTick(const char* text, double metres) {
    const Point p = graphPoint(0, metres);
    return {text, p.x - 44, p.y - 9, 40, 17, kTickPx, false, kInk, Align::Right, kAlways};
}
// The meeting's label, above and left of the crossing, clear of both lines and the guide.
constexpr Point kMeetingLabel = graphPoint(13.5, 1460);

constexpr LineItem gridAtMinutes(double minutes) {
    return {graphPoint(minutes, 0), graphPoint(minutes, kGraphMetres), 1, false, kGrid, kAlways};
}
constexpr LineItem gridAtMetres(double metres) {
    return {graphPoint(0, metres), graphPoint(kGraphMinutes, metres), 1, false, kGrid, kAlways};
}

// A walker's line drawn between two points in that walker's look, for the key.
constexpr LineItem keyLine(const LineItem& look, Point from, Point to) {
    return {from, to, look.penWidth, look.dashed, look.colour, kAlways};
}

// Over the whole walk area: from the route strip's first row below the time read-outs (the
// strip starts at y 80, the last row of B's time read-out) to the row above the band.
constexpr PanelBox kPanel{8, 81, 928, 337, kPaper, kFrame};
constexpr TextItem kLiveLine = body("", kLeft, 204, kAlways);
constexpr LineItem kWalkerA{graphPoint(0, 0), graphPoint(0, 0), 3, false, kColourA, kAlways};
constexpr Point kStartB = graphPoint(walk::kStartStepB / 10.0, 0);
constexpr LineItem kWalkerB{kStartB, kStartB, 3, true, kColourB, kAlways};

constexpr TextItem kTexts[] = {
    body("Ｂさんが出発してから x 分後に追いつくとする", kLeft, 96, kAlways),

    cell(1, 0, "速さ（m/分）"),
    cell(2, 0, "時間（分）"),
    cell(3, 0, "道のり（m）"),
    cell(0, 1, "Ａさん", kColourA, true),
    cell(1, 1, "60"),
    cell(2, 1, "x＋3"),
    cell(3, 1, "60(x＋3)"),
    cell(0, 2, "Ｂさん", kColourB, true),
    cell(1, 2, "70"),
    cell(2, 2, "x"),
    cell(3, 2, "70x"),

    body("道のりが等しいから　60(x＋3)＝70x", kLeft, 234, kAlways),
    body("60x＋180＝70x", kSolutionLeft, 258, kMet),
    body("−10x＝−180", kSolutionLeft, 280, kMet),
    body("x＝18", kSolutionLeft, 302, kMet),
    word("答え", kLeft, 330, 40, kInk, true),
    body("Ｂさんが出発してから18分後、キャンプ場から1260 mの地点", 62, 330, kMet, true),
    word("確かめ", kLeft, 356, 56, kInk),
    word("Ａさん", 80, 356, 50, kColourA),
    body("60×21＝1260", 132, 356, kMet),
    word("Ｂさん", 80, 378, 50, kColourB),
    body("70×18＝1260", 132, 378, kMet),

    {"道のり（m）", 578, 94, 90, 19, kTickPx, false, kInk, Align::Left, kAlways},
    {"Ａさんが出発してからの時間（分）", 626, 394, 240, 19, kTickPx, false, kInk, Align::Centre,
     kAlways},
    timeTick("0", 0),
    timeTick("3", 3),
    timeTick("6", 6),
    timeTick("9", 9),
    timeTick("12", 12),
    timeTick("15", 15),
    timeTick("18", 18),
    timeTick("21", 21),
    timeTick("24", 24),
    timeTick("27", 27),
    distanceTick("400", 400),
    distanceTick("800", 800),
    distanceTick("1200", 1200),
    distanceTick("1600", 1600),
    distanceTick("2000", 2000),
    // The key above the graph, each name after a piece of its walker's line.
    {"Ａさん", 764, 92, 48, 19, 14, true, kColourA, Align::Left, kAlways},
    {"Ｂさん", 864, 92, 48, 19, 14, true, kColourB, Align::Left, kAlways},
    {"(21, 1260)", kMeetingLabel.x, kMeetingLabel.y, 88, 19, 14, true, kInk, Align::Left, kMet},
};

constexpr LineItem kLines[] = {
    tableRow(0),
    tableRow(1),
    tableRow(2),
    tableRow(3),
    tableColumn(0),
    tableColumn(1),
    tableColumn(2),
    tableColumn(3),
    tableColumn(4),

    gridAtMinutes(3),
    gridAtMinutes(6),
    gridAtMinutes(9),
    gridAtMinutes(12),
    gridAtMinutes(15),
    gridAtMinutes(18),
    gridAtMinutes(21),
    gridAtMinutes(24),
    gridAtMinutes(27),
    gridAtMinutes(kGraphMinutes),
    gridAtMetres(200),
    gridAtMetres(400),
    gridAtMetres(600),
    gridAtMetres(800),
    gridAtMetres(1000),
    gridAtMetres(1200),
    gridAtMetres(1400),
    gridAtMetres(1600),
    gridAtMetres(1800),
    gridAtMetres(2000),
    {graphPoint(0, 0), graphPoint(kGraphMinutes, 0), 2, false, kInk, kAlways},
    {graphPoint(0, 0), graphPoint(0, kGraphMetres), 2, false, kInk, kAlways},
    keyLine(kWalkerA, {728, 101}, {758, 101}),
    keyLine(kWalkerB, {828, 101}, {858, 101}),

    // The meeting: dashed guides from the crossing down to 21 minutes and across to 1260 m,
    // and a dot on it.
    {graphPoint(21, 0), graphPoint(21, 1260), 1, true, kGuide, kMet},
    {graphPoint(0, 1260), graphPoint(21, 1260), 1, true, kGuide, kMet},
    {{graphPoint(21, 1260).x - 3, graphPoint(21, 1260).y},
     {graphPoint(21, 1260).x + 3, graphPoint(21, 1260).y},
     6,
     false,
     kInk,
     kMet},
};

}  // namespace

const PanelBox& panelBox() {
    return kPanel;
}
std::span<const TextItem> panelTexts() {
    return kTexts;
}
std::span<const LineItem> panelLines() {
    return kLines;
}
const TextItem& liveLineItem() {
    return kLiveLine;
}
const LineItem& walkerLineA() {
    return kWalkerA;
}
const LineItem& walkerLineB() {
    return kWalkerB;
}

}  // namespace hint3
