// SPDX-License-Identifier: MIT
// The third hint's board as data, over a table of walks: the working's arithmetic and the kind
// of 解の吟味 each walk gets, the numbers as the board writes them, the graph's span and ticks,
// the live line at the steps that matter, the drawing order, and a board whose pieces all lie
// inside the panel and clear of the road's band, keep clear of each other and of the dark
// lines, and are large enough to read from the back of a classroom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/hint3live.h"
#include "lesson/hint3panel.h"
#include "lesson/hint3text.h"

namespace {

using namespace hint3;
using walk::Fraction;

// The walks a class meets: the textbook's, one whose x is 7.5, the lake too near, equal
// speeds, B slower, and one whose x is a repeating decimal.
struct WalkRow {
    const char* name;
    walk::Numbers numbers;
    Verdict verdict;
    Fraction x;  // the solution, when there is one
    std::int16_t revealStep;
};

const WalkRow kWalks[] = {
    {"textbook", walk::kTextbook, Verdict::Fits, {18, 1}, 210},
    {"x is 7.5", {50, 70, 3, 2000}, Verdict::Fits, {15, 2}, 105},
    {"lake at 1000 m", {60, 70, 3, 1000}, Verdict::PastTheLake, {18, 1}, 167},
    {"equal speeds", {60, 60, 3, 2000}, Verdict::NoSolution, {0, 1}, 60},
    {"B slower", {80, 70, 3, 2000}, Verdict::NegativeTime, {-24, 1}, 60},
    {"x is 5/7", {50, 120, 1, 2000}, Verdict::Fits, {5, 7}, 18},
};

Fraction times(const Fraction& f, std::int64_t n) {
    return walk::fraction(f.num * n, f.den);
}
Fraction plus(const Fraction& f, std::int64_t n) {
    return walk::fraction(f.num + n * f.den, f.den);
}

TEST(Hint3Working, SolvesEachWalkAndJudgesTheSolutionAgainstTheProblem) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const walk::Walk w = walk::derive(row.numbers);
        const Working k = working(w);
        EXPECT_EQ(k.verdict, row.verdict);
        EXPECT_EQ(k.lead, std::int64_t{row.numbers.speedA} * row.numbers.delay);
        EXPECT_EQ(k.coefficient, row.numbers.speedA - row.numbers.speedB);
        EXPECT_EQ(k.solvable, row.verdict != Verdict::NoSolution);
        if (!k.solvable)
            continue;
        EXPECT_EQ(k.x, row.x);
        // The solution satisfies each line of the working: (a - b)x = -ad and a(x + d) = bx.
        EXPECT_EQ(times(k.x, k.coefficient), (Fraction{-k.lead, 1}));
        EXPECT_EQ(times(plus(k.x, k.d), k.a), times(k.x, k.b));
        EXPECT_EQ(k.metres, times(k.x, k.b));
        EXPECT_EQ(k.minutesA, plus(k.x, k.d));
    }
}

TEST(Hint3Text, WritesNumbersWholeAsShortDecimalsOrAsFractions) {
    struct Row {
        Fraction f;
        const char* text;
        const char* rounded;
    } rows[] = {
        {{18, 1}, "18", ""},
        {{15, 2}, "7.5", ""},
        {{-24, 1}, "－24", ""},
        {{1, 8}, "0.125", ""},
        {{5, 7}, "5/7", "（約 0.71）"},
        {{-2, 3}, "－2/3", "（約 －0.67）"},
        {{600, 7}, "600/7", "（約 85.71）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(numberText(row.f), row.text);
        EXPECT_EQ(roundedAfter(row.f), row.rounded);
    }
    struct Time {
        Fraction minutes;
        const char* text;
    } times[] = {{{18, 1}, "18分"},
                 {{15, 2}, "7分30秒"},
                 {{3, 4}, "45秒"},
                 {{5, 7}, "5/7 分（約 0.71 分）"}};
    for (const Time& t : times) EXPECT_EQ(minutesText(t.minutes), t.text);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What each kind of walk answers and checks: the answer the problem asks for, and the check's
// two distances, which agree with each other and with the meeting, with A's minutes as x＋d.
TEST(Hint3Text, AnswersAndChecksAsTheVerdictSays) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const walk::Walk w = walk::derive(row.numbers);
        const Texts t = texts(w);
        const Working k = working(w);
        EXPECT_TRUE(has(t.unknown, kX));
        EXPECT_TRUE(has(t.question1, std::to_string(row.numbers.lake) + " m"));
        EXPECT_EQ(t.checkA.empty(), row.verdict != Verdict::Fits);
        EXPECT_EQ(t.crossing.empty(), row.verdict != Verdict::Fits);
        EXPECT_EQ(t.solution.empty(), row.verdict == Verdict::NoSolution);
        EXPECT_TRUE(has(t.moved, "移項"));
        switch (row.verdict) {
            case Verdict::Fits: {
                EXPECT_TRUE(has(t.verdict2, "あっている"));
                const std::string metres = numberText(k.metres);
                EXPECT_TRUE(t.checkA.ends_with("＝" + metres)) << t.checkA;
                EXPECT_TRUE(t.checkB.ends_with("＝" + metres)) << t.checkB;
                EXPECT_TRUE(
                    has(t.checkA, "(" + numberText(k.x) + "＋" + std::to_string(k.d) + ")"));
                EXPECT_TRUE(has(t.answer, numberText(k.x)) ||
                            has(t.answer, minutesText(k.x) + "後"))
                    << t.answer;
                break;
            }
            case Verdict::PastTheLake:
                EXPECT_TRUE(has(t.verdict2, "あわない"));
                EXPECT_TRUE(has(t.answer, "湖に着くまでに追いつけない"));
                break;
            case Verdict::NoSolution:
                EXPECT_TRUE(has(t.collected, "0" + std::string(kX) + "＝"));
                EXPECT_TRUE(has(t.answer, "追いつけない"));
                break;
            case Verdict::NegativeTime:
                EXPECT_TRUE(has(t.verdict2, "あわない"));
                EXPECT_TRUE(has(t.solution, "－"));
                EXPECT_TRUE(has(t.answer, "追いつけない"));
                break;
        }
    }
    // The forms a time takes in the answer.
    EXPECT_TRUE(has(texts(walk::derive(walk::kTextbook)).answer, "18分後"));
    EXPECT_TRUE(has(texts(walk::derive({50, 70, 3, 2000})).answer, "7分30秒後"));
    EXPECT_TRUE(has(texts(walk::derive({50, 120, 1, 2000})).answer, "5/7 分後（約 0.71 分後）"));
    EXPECT_TRUE(has(texts(walk::derive(walk::kTextbook)).checkA, "18＋3"));
}

// --- The graph -------------------------------------------------------------------------------

TEST(Hint3Graph, TakesItsSpanAndTicksFromTheWalk) {
    const Graph g = graphFor(walk::derive(walk::kTextbook));
    EXPECT_DOUBLE_EQ(g.minutes, 29);  // the plain run's last step
    EXPECT_EQ(g.metres, 2000);        // B's 1820 m rounded up to a tick
    EXPECT_EQ(g.tickMinutes, 5);
    EXPECT_EQ(g.tickMetres, 500);
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const walk::Walk w = walk::derive(row.numbers);
        const Graph h = graphFor(w);
        const double furthest = std::max(metresA(w, h.minutes), metresB(w, h.minutes));
        EXPECT_GE(h.metres, furthest);
        EXPECT_LT(h.metres - h.tickMetres, furthest) << "a tick too many above the walk";
        EXPECT_LE(std::floor(h.minutes / h.tickMinutes) + 1, kMaxTicksMinutes);
        EXPECT_LE(std::floor(h.metres / h.tickMetres) + 1, kMaxTicksMetres);
        const Point origin = h.at(0, 0), top = h.at(h.minutes, h.metres);
        EXPECT_FLOAT_EQ(origin.x, kPlotOrigin.x);
        EXPECT_FLOAT_EQ(top.y, kPlotTopRight.y);
        if (w.outcome == walk::Outcome::Meets) {
            EXPECT_GE(h.minutes, w.meetingMinutes.value());
        } else {
            EXPECT_GE(h.minutes + 1e-9, std::max(w.lakeMinutesA.value(), w.lakeMinutesB.value()));
        }
    }
}

// --- The live line ---------------------------------------------------------------------------

TEST(Hint3Live, NamesBsMinutesInWordsAndFollowsTheTextbooksWalk) {
    const walk::Walk w = walk::derive(walk::kTextbook);
    const Board b = board(w);
    struct Row {
        std::int16_t elapsed;
        const char* line;
        bool revealed, drawnA, drawnB;
    } rows[] = {
        {0, "Ｂさんはまだ出発していない：Ａさん 0 m、Ｂさん 0 m、差 0 m", false, false, false},
        {29, "Ｂさんはまだ出発していない：Ａさん 174 m、Ｂさん 0 m、差 174 m", false, true, false},
        {30, "Ｂさんが出発してから 0.0 分：Ａさん 180 m、Ｂさん 0 m、差 180 m", false, true, false},
        {100, "Ｂさんが出発してから 7.0 分：Ａさん 600 m、Ｂさん 490 m、差 110 m", false, true,
         true},
        {209, "Ｂさんが出発してから 17.9 分：Ａさん 1254 m、Ｂさん 1253 m、差 1 m", false, true,
         true},
        {210, "Ｂさんが出発してから 18.0 分：Ａさん 1260 m、Ｂさん 1260 m、差 0 m", true, true,
         true},
        {290, "Ｂさんが出発してから 26.0 分：Ａさん 1740 m、Ｂさん 1820 m、Ｂさんが 80 m 先", true,
         true, true},
    };
    const Graph g = graphFor(w);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.elapsed);
        const LiveState s = liveState(w, b, row.elapsed);
        EXPECT_EQ(s.line, row.line);
        EXPECT_EQ(s.revealed, row.revealed);
        EXPECT_EQ(s.graphA.drawn, row.drawnA);
        EXPECT_EQ(s.graphB.drawn, row.drawnB);
        EXPECT_FALSE(s.restA.drawn || s.restB.drawn) << "nobody reaches the lake";
        EXPECT_EQ(s.graphA.to, g.at(row.elapsed / 10.0, s.tenthsA / 10.0));
        EXPECT_EQ(s.graphB.from, g.at(3, 0));
    }
    // The values a run leaves behind show as the nearer end.
    for (std::int16_t beyond : {std::int16_t{-2}, std::int16_t{INT16_MIN}})
        EXPECT_EQ(liveState(w, b, beyond), liveState(w, b, 0));
    for (std::int16_t beyond : {std::int16_t{292}, std::int16_t{INT16_MAX}})
        EXPECT_EQ(liveState(w, b, beyond), liveState(w, b, 290));
}

// A walker who reaches the lake stops there: its line rests along the lake from then on.
TEST(Hint3Live, AWalkerAtTheLakeStopsThere) {
    const walk::Walk w = walk::derive({60, 70, 3, 1000});
    const Board b = board(w);
    const Graph g = graphFor(w);
    const LiveState before = liveState(w, b, 166), after = liveState(w, b, 170);
    EXPECT_EQ(before.tenthsA, 9960);
    EXPECT_FALSE(before.restA.drawn);
    EXPECT_EQ(after.tenthsA, 10000);
    EXPECT_TRUE(after.restA.drawn);
    EXPECT_EQ(after.graphA.to, g.at(1000.0 / 60, 1000));
    EXPECT_EQ(after.restA.to, g.at(17, 1000));
    EXPECT_TRUE(after.revealed);
    EXPECT_FALSE(before.revealed);
}

TEST(Hint3Board, RevealsTheWorkingWhenTheWalkHasShownWhatTheEquationSays) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(board(walk::derive(row.numbers)).revealStep, row.revealStep);
    }
}

// --- The board's pieces ----------------------------------------------------------------------

struct Box {
    float left, top, right, bottom;
};

Box boxOf(const TextItem& t) {
    return {t.left, t.top, t.left + t.width, t.top + t.height};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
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

// The board at a walk's last step: every piece it shows, with the live line's longest text and
// the walkers' lines at their longest.
std::vector<Piece> shownAtEnd(const walk::Walk& w) {
    Board b = board(w);
    const LiveState end = liveState(w, b, b.lastStep);
    b.pieces[b.moving.live].text.text = end.line;
    const auto set = [&](std::size_t slot, const WalkerLine& l) {
        b.pieces[slot].line.from = l.from;
        b.pieces[slot].line.to = l.to;
        if (!l.drawn)
            b.pieces[slot].shown = Shown::Never;
    };
    set(b.moving.walkerA, end.graphA);
    set(b.moving.restA, end.restA);
    set(b.moving.walkerB, end.graphB);
    set(b.moving.restB, end.restB);
    std::vector<Piece> shown;
    for (const Piece& p : b.pieces)
        if (p.shown != Shown::Never)
            shown.push_back(p);
    return shown;
}

// The order is the roles' order, texts last; every walk gives the same pieces in it, with the
// same roles and boxes, so that one set of controls shows every walk.
TEST(Hint3Board, DrawsItsPiecesInTheRolesOrderTheSameForEveryWalk) {
    const Board first = board(walk::derive(walk::kTextbook));
    for (std::size_t i = 1; i < first.pieces.size(); ++i)
        EXPECT_LE(first.pieces[i - 1].role, first.pieces[i].role) << i;
    // The walkers' lines lie above the grid, the axes and the lake, below the meeting's marks.
    const std::size_t walkers[] = {first.moving.walkerA, first.moving.restA, first.moving.walkerB,
                                   first.moving.restB};
    for (std::size_t slot : walkers) {
        EXPECT_EQ(first.pieces[slot].role, Role::Walker);
        for (std::size_t i = 0; i < first.pieces.size(); ++i) {
            const Role r = first.pieces[i].role;
            if (r == Role::Grid || r == Role::Axis || r == Role::Lake) {
                EXPECT_LT(i, slot);
            }
            if (r == Role::Guide || r == Role::Dot || r == Role::Text) {
                EXPECT_GT(i, slot);
            }
        }
    }
    EXPECT_EQ(first.pieces[first.moving.live].role, Role::Text);
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const Board b = board(walk::derive(row.numbers));
        ASSERT_EQ(b.pieces.size(), first.pieces.size());
        for (std::size_t i = 0; i < b.pieces.size(); ++i) {
            EXPECT_EQ(b.pieces[i].role, first.pieces[i].role);
            EXPECT_EQ(b.pieces[i].text.width, first.pieces[i].text.width);
            EXPECT_EQ(b.pieces[i].text.height, first.pieces[i].text.height);
            EXPECT_EQ(b.pieces[i].text.fontPx, first.pieces[i].text.fontPx);
        }
        EXPECT_EQ(b.moving.live, first.moving.live);
        EXPECT_EQ(b.moving.walkerA, first.moving.walkerA);
    }
}

// Readable from the back of a classroom: the board's text at 18 px or more, the graph's labels
// at 14 px or more, all inside the panel and off the road's band, each with room for its text
// and none on another.
TEST(Hint3Board, KeepsEveryTextLegibleInsideThePanelAndOffTheRoad) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const walk::Walk w = walk::derive(row.numbers);
        const Board b = board(w);
        const PanelBox& p = b.box;
        const std::vector<Piece> shown = shownAtEnd(w);
        std::vector<const TextItem*> texts;
        for (const Piece& piece : shown)
            if (piece.role == Role::Text)
                texts.push_back(&piece.text);
        ASSERT_GT(texts.size(), 20u);
        for (const TextItem* t : texts) {
            SCOPED_TRACE(t->text);
            const bool graph = t->left >= kGraphColumn;
            EXPECT_GE(t->fontPx, graph ? 14 : 18);
            EXPECT_GE(t->left, p.left + 1);
            EXPECT_LE(t->left + t->width, p.left + p.width - 1);
            EXPECT_GE(t->top, p.top + 1);
            EXPECT_LE(t->top + t->height, p.top + p.height - 1);
            EXPECT_TRUE(t->top + t->height <= kBandTop || t->top >= kBandBottom);
            EXPECT_LE(generousWidth(t->text, t->fontPx), t->width);
            EXPECT_GE(t->height, t->fontPx * 1.15);
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(overlap(boxOf(*texts[i]), boxOf(*texts[j])))
                    << texts[i]->text << " and " << texts[j]->text;
    }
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
// through one: not the walkers' lines, the axes, the lake, the table's rules, the key or the
// meeting's guides and dot; and every line lies inside the panel.
TEST(Hint3Board, KeepsTextClearOfEveryDarkLine) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const Board b = board(walk::derive(row.numbers));
        const PanelBox& p = b.box;
        const std::vector<Piece> shown = shownAtEnd(walk::derive(row.numbers));
        int dark = 0;
        for (const Piece& l : shown) {
            if (l.role == Role::Text)
                continue;
            const LineItem& line = l.line;
            for (Point e : {line.from, line.to}) {
                EXPECT_GE(e.x - line.penWidth / 2, p.left);
                EXPECT_LE(e.x + line.penWidth / 2, p.left + p.width);
                EXPECT_GE(e.y - line.penWidth / 2, p.top);
                EXPECT_LE(e.y + line.penWidth / 2, p.top + p.height);
            }
            if (l.role == Role::Grid)
                continue;
            ++dark;
            for (const Piece& t : shown) {
                if (t.role != Role::Text)
                    continue;
                EXPECT_FALSE(crosses(line.from, line.to, line.penWidth, boxOf(t.text)))
                    << t.text.text << " crossed by the line from " << line.from.x << ","
                    << line.from.y << " to " << line.to.x << "," << line.to.y;
            }
        }
        EXPECT_GT(dark, 10);
    }
}

// The lake's line where the lake lies within the graph, the crossing's marks where the walkers
// meet on the way, at the point both walkers' lines reach at the meeting.
TEST(Hint3Board, MarksTheLakeAndTheCrossingWhereThereIsOne) {
    for (const WalkRow& row : kWalks) {
        SCOPED_TRACE(row.name);
        const walk::Walk w = walk::derive(row.numbers);
        const Board b = board(w);
        const Graph g = graphFor(w);
        int lakes = 0, marks = 0;
        for (const Piece& piece : b.pieces) {
            if (piece.shown == Shown::Never)
                continue;
            if (piece.role == Role::Lake) {
                ++lakes;
                EXPECT_EQ(piece.line.from, g.at(0, row.numbers.lake));
            }
            if (piece.role == Role::Guide || piece.role == Role::Dot) {
                ++marks;
                EXPECT_EQ(piece.shown, Shown::FromReveal);
            }
        }
        EXPECT_EQ(lakes, row.numbers.lake <= g.metres ? 1 : 0);
        EXPECT_EQ(marks, row.verdict == Verdict::Fits ? 3 : 0);
        if (row.verdict != Verdict::Fits)
            continue;
        const LiveState met = liveState(w, b, b.revealStep);
        const Point at = g.at(w.meetingMinutes.value(), w.meetingMetres.value());
        for (const Point end : {met.graphA.to, met.graphB.to}) {
            // The step after the exact meeting, when it falls between steps.
            EXPECT_NEAR(end.x, at.x, 0.1 * (kPlotTopRight.x - kPlotOrigin.x) / g.minutes);
            EXPECT_NEAR(end.y, at.y,
                        0.1 * row.numbers.speedB * (kPlotOrigin.y - kPlotTopRight.y) / g.metres);
        }
    }
}

// Linear-light RGB of an sRGB colour.
std::vector<double> linear(Rgb c) {
    std::vector<double> out;
    for (double v : {c.r / 255.0, c.g / 255.0, c.b / 255.0})
        out.push_back(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    return out;
}

double contrastOnWhite(Rgb c) {
    const std::vector<double> l = linear(c);
    const double luminance = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    return 1.05 / (luminance + 0.05);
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

// Each walker keeps one colour on the board, dark enough on white and apart from the other's
// for every viewer, and B's line is dashed where A's is solid.
TEST(Hint3Board, TellsTheWalkersApartForEveryViewer) {
    EXPECT_LT(contrastOnWhite({213, 94, 0}), 4.5) << "the bound's sense: the old vermilion";
    EXPECT_GE(contrastOnWhite(kColourA), 4.5);
    EXPECT_GE(contrastOnWhite(kColourB), 4.5);
    const Board b = board(walk::derive(walk::kTextbook));
    for (const Piece& p : b.pieces) {
        if (p.role == Role::Walker || p.role == Role::Key) {
            EXPECT_TRUE(p.line.colour == kColourA || p.line.colour == kColourB);
            EXPECT_EQ(p.line.dashed, p.line.colour == kColourB);
        }
        if (p.role == Role::Text && p.text.text == "Ａさん") {
            EXPECT_EQ(p.text.colour, kColourA);
        }
    }
    const double protan[3][3] = {
        {0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}};
    const double deutan[3][3] = {
        {0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}};
    const double bound = 0.3;
    EXPECT_LT(dichromatDistance({213, 0, 0}, {0, 160, 0}, deutan), bound);  // the bound's sense
    EXPECT_GT(dichromatDistance(kColourA, kColourB, protan), bound);
    EXPECT_GT(dichromatDistance(kColourA, kColourB, deutan), bound);
}

}  // namespace
