// SPDX-License-Identifier: MIT
#include "lesson/hint3panel.h"

#include <algorithm>
#include <cmath>

#include "lesson/hint3text.h"

namespace hint3 {

namespace {

constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kPaper{255, 255, 255};
constexpr Rgb kFrame{150, 150, 150};
constexpr Rgb kRule{96, 96, 96};
constexpr Rgb kGrid{218, 218, 218};
constexpr Rgb kGuide{110, 110, 110};
constexpr Rgb kLake{0, 120, 120};
constexpr Rgb kRoad{200, 200, 0};

// Body text at 18 px, one line every 21 px; the graph's labels at 14 px.
constexpr int kBodyPx = 18;
constexpr float kLine = 21;
constexpr int kTickPx = 14;
constexpr float kTickHeight = 17;

// The columns below the band: the table, the equation and the check; the working, 解の吟味 and
// the answer; the graph.
constexpr float kLeft = 20;
constexpr float kLeftRight = 376;
constexpr float kMiddle = 384;
constexpr float kMiddleRight = kGraphColumn - 2;
constexpr float kTop = 85;     // the first line above the band
constexpr float kBelow = 245;  // the first line below it

// The table: a heading row and a row for each walker, ruled in a grid.
constexpr float kColumnX[] = {16, 76, 186, 270, 372};
constexpr float kRowY[] = {kBelow, kBelow + 25, kBelow + 50, kBelow + 75};

constexpr PanelBox kPanel{8, 81, 928, 337, kPaper, kFrame};
// Where the figures' fronts stand at the campsite, and the road's right end on the strip.
constexpr float kRoadStart = 96;
constexpr float kRoadEnd = 916;

struct Builder {
    Board b;

    void text(std::string s, float left, float top, float width, Shown shown = Shown::Always,
              Rgb colour = kInk, bool bold = false, int px = kBodyPx, Align align = Align::Left,
              float height = kLine) {
        if (s.empty() && shown != Shown::Always)
            shown = Shown::Never;
        b.pieces.push_back({Role::Text,
                            shown,
                            {std::move(s), left, top, width, height, px, bold, colour, align},
                            {}});
    }
    void line(Role role, Point from, Point to, float pen, Rgb colour, bool dashed = false,
              Shown shown = Shown::Always) {
        b.pieces.push_back({role, shown, {}, {from, to, pen, dashed, colour}});
    }
    void cell(int column, int row, std::string s, Rgb colour = kInk, bool bold = false) {
        text(std::move(s), kColumnX[column] + 2, kRowY[row] + 2,
             kColumnX[column + 1] - kColumnX[column] - 4, Shown::Always, colour, bold, kBodyPx,
             Align::Centre);
    }
};

void addLines(Builder& k, const walk::Walk& w, const Graph& g) {
    for (int row = 0; row < 4; ++row)
        k.line(Role::Rule, {kColumnX[0], kRowY[row]}, {kColumnX[4], kRowY[row]}, 1, kRule);
    for (float x : kColumnX) k.line(Role::Rule, {x, kRowY[0]}, {x, kRowY[3]}, 1, kRule);
    // A grid line at every tick but the axes; a slot for the most ticks an axis takes.
    for (int i = 1; i < kMaxTicksMinutes; ++i) {
        const double m = i * g.tickMinutes;
        k.line(Role::Grid, g.at(m, 0), g.at(m, g.metres), 1, kGrid, false,
               m <= g.minutes + 1e-9 ? Shown::Always : Shown::Never);
    }
    for (int i = 1; i < kMaxTicksMetres; ++i) {
        const double m = i * g.tickMetres;
        k.line(Role::Grid, g.at(0, m), g.at(g.minutes, m), 1, kGrid, false,
               m <= g.metres + 1e-9 ? Shown::Always : Shown::Never);
    }
    k.line(Role::Axis, g.at(0, 0), g.at(g.minutes, 0), 2, kInk);
    k.line(Role::Axis, g.at(0, 0), g.at(0, g.metres), 2, kInk);
    const bool lakeShown = w.numbers.lake <= g.metres + 1e-9;
    k.line(Role::Lake, g.at(0, w.numbers.lake), g.at(g.minutes, w.numbers.lake), 2, kLake, false,
           lakeShown ? Shown::Always : Shown::Never);
    // The road in the band, at the route strip's scale from where the figures' fronts start,
    // ending at the lake with its mark where the walk reaches it on the road.
    const walk::Scene scene = walk::scene(w.numbers);
    const float lakeX = static_cast<float>(
        kRoadStart + walk::times(walk::Fraction{w.numbers.lake, 1}, scene.pixelsPerMetre).value());
    const float roadEnd = scene.lakeOnRoad ? lakeX : kRoadEnd;
    k.line(Role::Road, {kRoadStart, 235}, {roadEnd, 235}, 5, kRoad);
    k.line(Role::Road, {roadEnd, 196}, {roadEnd, 240}, 3, kLake, false,
           scene.lakeOnRoad ? Shown::Always : Shown::Never);
    k.line(Role::Key, {788, 255}, {806, 255}, 3, kColourA);
    k.line(Role::Key, {856, 255}, {874, 255}, 3, kColourB, true);
    // The walkers' lines: their ends come from liveState at every step.
    k.b.moving.walkerA = k.b.pieces.size();
    k.line(Role::Walker, g.at(0, 0), g.at(0, 0), 3, kColourA);
    k.b.moving.restA = k.b.pieces.size();
    k.line(Role::Walker, g.at(0, 0), g.at(0, 0), 3, kColourA);
    k.b.moving.walkerB = k.b.pieces.size();
    k.line(Role::Walker, g.at(w.numbers.delay, 0), g.at(w.numbers.delay, 0), 3, kColourB, true);
    k.b.moving.restB = k.b.pieces.size();
    k.line(Role::Walker, g.at(0, 0), g.at(0, 0), 3, kColourB, true);
    // The meeting, where the walkers meet on the way: guides down and across, and a dot.
    const bool meets = w.outcome == walk::Outcome::Meets;
    const Shown meeting = meets ? Shown::FromReveal : Shown::Never;
    const double t = meets ? w.meetingMinutes.value() : 0, m = meets ? w.meetingMetres.value() : 0;
    const Point dot = g.at(t, m);
    k.line(Role::Guide, g.at(t, 0), dot, 1, kGuide, true, meeting);
    k.line(Role::Guide, g.at(0, m), dot, 1, kGuide, true, meeting);
    k.line(Role::Dot, {dot.x - 3, dot.y}, {dot.x + 3, dot.y}, 6, kInk, false, meeting);
}

std::string tick(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

void addTexts(Builder& k, const walk::Walk& w, const Graph& g) {
    const Texts t = texts(w);
    const Shown later = Shown::FromReveal;
    // Above the band: the question, the unknown and the live line.
    k.text(t.question1, kLeft, kTop, 900);
    k.text(t.question2, kLeft, kTop + kLine, 900);
    k.text(t.unknown, kLeft, kTop + 2 * kLine, 900);
    k.b.moving.live = k.b.pieces.size();
    k.text("", kLeft, kTop + 3 * kLine, 900);
    // Below it, on the left: the table, the relation and its equation.
    k.cell(1, 0, "速さ(m/分)");
    k.cell(2, 0, "時間(分)");
    k.cell(3, 0, "道のり(m)");
    k.cell(0, 1, "Ａさん", kColourA, true);
    k.cell(1, 1, t.speedA);
    k.cell(2, 1, t.timeA);
    k.cell(3, 1, t.distanceA);
    k.cell(0, 2, "Ｂさん", kColourB, true);
    k.cell(1, 2, t.speedB);
    k.cell(2, 2, t.timeB);
    k.cell(3, 2, t.distanceB);
    k.text(t.relation, kLeft, kRowY[3] + 6, kLeftRight - kLeft);
    // In the middle: the working line by line, 解の吟味 and the answer.
    const float indent = kMiddle + 12, width = kMiddleRight - indent;
    k.text(t.expanded, indent, kBelow, width, later);
    k.text(t.moved, indent, kBelow + kLine, width, later);
    k.text(t.collected, indent, kBelow + 2 * kLine, width, later);
    k.text(t.solution, indent, kBelow + 3 * kLine, width, later);
    k.text("解の吟味", kMiddle, kBelow + 4 * kLine, kMiddleRight - kMiddle, later, kInk, true);
    k.text(t.verdict1, indent, kBelow + 5 * kLine, width, later);
    k.text(t.verdict2, indent, kBelow + 6 * kLine, width, later);
    k.text(t.answer, kMiddle, kBelow + 7 * kLine, kMiddleRight - kMiddle, later, kInk, true);
    // Back on the left, under the equation: the check.
    k.text(t.checkA, kLeft, kRowY[3] + 6 + 2 * kLine, kLeftRight - kLeft, later);
    k.text(t.checkB, kLeft + 72, kRowY[3] + 6 + 3 * kLine, kLeftRight - kLeft - 72, later);
    // The graph: its titles, the key, the ticks, the lake and the meeting.
    k.text("道のり(m)", 708, 246, 76, Shown::Always, kInk, false, kTickPx, Align::Left,
           kTickHeight);
    k.text("Ａさん", 808, 246, 46, Shown::Always, kColourA, true, kTickPx, Align::Left,
           kTickHeight);
    k.text("Ｂさん", 876, 246, 46, Shown::Always, kColourB, true, kTickPx, Align::Left,
           kTickHeight);
    for (int i = 0; i < kMaxTicksMinutes; ++i) {
        const double m = i * g.tickMinutes;
        const Point p = g.at(m, 0);
        k.text(tick(m), p.x - 13, p.y + 3, 26, m <= g.minutes + 1e-9 ? Shown::Always : Shown::Never,
               kInk, false, kTickPx, Align::Centre, kTickHeight);
    }
    for (int i = 1; i < kMaxTicksMetres; ++i) {
        const double m = i * g.tickMetres;
        const Point p = g.at(0, m);
        k.text(tick(m), p.x - 42, p.y - kTickHeight / 2, 38,
               m <= g.metres + 1e-9 ? Shown::Always : Shown::Never, kInk, false, kTickPx,
               Align::Right, kTickHeight);
    }
    k.text("Ａさんが歩いた時間(分)", kPlotOrigin.x, 400, kPlotTopRight.x - kPlotOrigin.x,
           Shown::Always, kInk, false, kTickPx, Align::Centre, kTickHeight);
    // The lake's name beside the distances' labels, at its line's height.
    const Point lake = g.at(0, w.numbers.lake);
    k.text("湖", kGraphColumn, lake.y - kTickHeight / 2, 16,
           w.numbers.lake <= g.metres + 1e-9 ? Shown::Always : Shown::Never, kLake, true, kTickPx,
           Align::Left, kTickHeight);
    // The meeting's place, above and left of the dot, where both lines run below it.
    const bool meets = w.outcome == walk::Outcome::Meets;
    const Point dot = meets ? g.at(w.meetingMinutes.value(), w.meetingMetres.value()) : lake;
    k.text(t.crossing, dot.x - 7 - 96, dot.y - 4 - kTickHeight, 96,
           meets ? Shown::FromReveal : Shown::Never, kInk, true, kTickPx, Align::Right,
           kTickHeight);
}

// The step at which the working shows: B catches A, or A reaches the lake first, or B has
// walked as long as A had walked before it, which shows that the gap does not close.
std::int16_t revealStep(const walk::Walk& w) {
    const auto tenths = [](const walk::Fraction& f) {
        return static_cast<std::int16_t>((f.num * 10 + f.den - 1) / f.den);
    };
    switch (w.outcome) {
        case walk::Outcome::Meets:
            return tenths(w.meetingMinutes);
        case walk::Outcome::LakeFirst:
            return tenths(w.lakeMinutesA);
        case walk::Outcome::NoSolution:
        case walk::Outcome::Negative:
            break;
    }
    return static_cast<std::int16_t>(20 * w.numbers.delay);
}

}  // namespace

Board board(const walk::Walk& w) {
    const Graph g = graphFor(w);
    Builder k;
    k.b.box = kPanel;
    k.b.graph = g;
    addLines(k, w, g);
    addTexts(k, w, g);
    k.b.lastStep = static_cast<std::int16_t>(std::lround(g.minutes * 10));
    k.b.revealStep = std::min(revealStep(w), k.b.lastStep);
    return std::move(k.b);
}

}  // namespace hint3
