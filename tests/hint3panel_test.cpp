// SPDX-License-Identifier: MIT
// The third hint's panel as the desktop draws it: over the walk area and under nothing, its
// board painted inside it (dashed and solid lines, centred and right-aligned texts), the same on
// the screen during a run as a fresh drawing, and read by a screen reader.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixture.h"
#include "screen/qt/fonts.h"
#include "screen/toolkit.h"

namespace {

struct Ink {
    int left = 1 << 20, right = -1;
};

// The columns of a box that hold ink other than the box's white paper.
Ink inkIn(const QImage& image, QRect box) {
    Ink ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

bool near(QRgb got, QRgb want) {
    return std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
               std::abs(qBlue(got) - qBlue(want)) <
           24;
}

// The board lies over the walk area round the road's band, on which the figures walk above
// it as they do without it; the band at the bottom and the top row stay as they were, and a
// covered control that takes the focus draws no mark over the board.
TEST(Hint3Panel, KeepsTheFiguresWalkingOnTheRoadAboveItsBoard) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);  // the box takes the focus, and keeps it for both pictures
    lesson.click(f.Check4);
    // Both figures well out on the road, clear of the strip's pictures.
    f.Picture2.setLeft(300);
    f.Picture3.setLeft(420);
    const QImage before = lesson.grab();
    lesson.click(f.Check4);
    const QImage shot = lesson.grab();
    const QRgb paper = qRgb(255, 255, 255), frame = qRgb(150, 150, 150);
    const QRgb colourA = qRgb(190, 70, 0), colourB = qRgb(0, 114, 178);
    struct Sample {
        const char* what;
        int x, y;
        QRgb colour;
    } samples[] = {
        {"the panel over the strip's sky", 850, 120, paper},
        {"the panel over the first track", 600, 296, paper},
        {"the frame's top edge", 500, 81, frame},
        {"the frame's left edge", 8, 300, frame},
        {"the frame's bottom edge", 500, 417, frame},
        {"A's key line", 790, 255, colourA},
        {"A's key line, solid", 800, 255, colourA},
        {"B's key line, a dash", 858, 255, colourB},
        {"B's key line, a gap", 867, 255, paper},
        {"B's key line, the next dash", 872, 255, colourB},
    };
    for (const Sample& s : samples)
        EXPECT_TRUE(near(shot.pixel(s.x, s.y), s.colour))
            << s.what << ": " << std::hex << shot.pixel(s.x, s.y);
    // The figures as they are without the board.
    for (const screen::PictureBox* figure : {&f.Picture2, &f.Picture3}) {
        const QRect at(qRound(figure->left()), qRound(figure->top()), qRound(figure->width()),
                       qRound(figure->height()));
        EXPECT_EQ(shot.copy(at), before.copy(at)) << figure->name();
    }
    // The band and the top row are as they were.
    EXPECT_EQ(shot.copy(0, 0, 936, 81), before.copy(0, 0, 936, 81));
    EXPECT_EQ(shot.copy(0, 419, 320, 100), before.copy(0, 419, 320, 100));
    // "60" centred in its cell (x 76 to 186), "2000" against the axis (x 752).
    const Ink sixty = inkIn(shot, QRect(78, 272, 106, 20));
    EXPECT_NEAR((sixty.left + sixty.right) / 2.0, 131, 3);
    const Ink top = inkIn(shot, QRect(706, 279, 44, 14));
    EXPECT_NEAR(top.right, 747, 3);
    // The route strip, under the board, takes the focus and shows nothing of it.
    f.Picture1.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), lesson.widget(f.Picture1));
    const QRect panel(8, 81, 928, 337);
    EXPECT_EQ(lesson.grab().copy(panel), shot.copy(panel));
    lesson.click(f.Check4);
    EXPECT_EQ(lesson.grab(), before) << "unticking leaves the walk as it was";
}

// The live line changes its caption in the same box at every step; the screen keeps up.
TEST(Hint3Panel, DuringARunTheScreenEqualsAFreshDrawing) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);
    lesson.setSpeed("5");
    screen::Window& w = lesson.window();
    int compared = 0, differed = 0;
    // A comparison still due when the run has ended must not run after the test's end.
    const auto due = std::make_shared<bool>(true);
    std::function<void()> compare = [&, due] {
        if (!*due || f.Elapsed >= 290)
            return;
        screen::DoEvents();
        const QImage onScreen =
            w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ++compared;
        if (onScreen != lesson.grab())
            ++differed;
        Lesson::later(97, compare);
    };
    Lesson::later(50, compare);
    lesson.click(f.Command1);
    *due = false;
    EXPECT_GT(compared, 3);
    EXPECT_EQ(differed, 0);
}

// Steps a run by hand with the third hint ticked and hands each step's screen, once painted,
// to look: 145 clicks forward to the end, 60 back to step 170, 61 on past the end. Returns how
// many steps it handed over.
int stepByHand(Lesson& lesson, const std::function<void(const QImage& onScreen)>& look) {
    Form1& f = lesson.form();
    screen::Window& w = lesson.window();
    int compared = 0, clicks = 0;
    // A step still due when the run has ended early must not run after the test's end.
    const auto due = std::make_shared<bool>(true);
    std::function<void()> step = [&, due] {
        if (!*due)
            return;
        screen::DoEvents();
        ++compared;
        look(w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32));
        ++clicks;
        lesson.click(clicks <= 145 || clicks > 205 ? f.Command6 : f.Command5);
        if (clicks < 266)
            Lesson::later(10, step);
    };
    Lesson::later(10, step);
    lesson.click(f.Command2);
    *due = false;
    return compared;
}

// The live line's box on the form, and its caption as the text engine draws it there alone.
QRect liveBox(const Form1& f) {
    const screen::Label& live = *f.hint3.live;
    return QRect(qRound(f.Picture4.left() + live.left()), qRound(f.Picture4.top() + live.top()),
                 qRound(live.width()), qRound(live.height()));
}

QImage liveDrawnAlone(const Form1& f) {
    const screen::Label& live = *f.hint3.live;
    QImage want(liveBox(f).size(), QImage::Format_RGB32);
    QPainter p(&want);
    p.fillRect(want.rect(), QColor(live.look().back.r, live.look().back.g, live.look().back.b));
    p.setFont(screen::fontFor(live.look().font));
    p.setPen(QColor(live.look().fore.r, live.look().fore.g, live.look().fore.b));
    p.drawText(QRectF(want.rect()), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(live.caption()));
    return want;
}

// Stepping by hand draws every step in turn: the screen, which repaints only what a step
// changes (the strips at the graph lines' ends, the live line), equals a fresh drawing at every
// step, forwards to the end, back past the meeting, and on again past the end.
TEST(Hint3Panel, AtEveryManualStepTheScreenEqualsAFreshDrawing) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);
    std::vector<int> differed;
    const int compared = stepByHand(lesson, [&](const QImage& onScreen) {
        if (onScreen != lesson.grab())
            differed.push_back(f.Elapsed);
    });
    EXPECT_EQ(compared, 266);
    EXPECT_EQ(differed, std::vector<int>{}) << "the steps whose screen differed";
}

// The live line, written at every step, is laid out from a table of its glyphs; it shows as
// the text engine draws the same caption in the same box.
TEST(Hint3Panel, TheLiveLineShowsAsTheTextEngineDrawsIt) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    ASSERT_NE(f.hint3.live->caption().find("先"), std::string::npos) << f.hint3.live->caption();
    EXPECT_EQ(lesson.grab().copy(liveBox(f)), liveDrawnAlone(f));
}

// The live line's image is drawn again only where its caption changed, glyph by glyph; after
// every step forwards, back and on again it shows as the text engine draws its caption alone.
TEST(Hint3Panel, AtEveryManualStepTheLiveLineShowsAsTheTextEngineDrawsIt) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);
    std::vector<std::string> differed;
    const int compared = stepByHand(lesson, [&](const QImage& onScreen) {
        if (onScreen.copy(liveBox(f)) != liveDrawnAlone(f))
            differed.push_back(f.hint3.live->caption());
    });
    EXPECT_EQ(compared, 266);
    EXPECT_EQ(differed, std::vector<std::string>{}) << "the captions that showed otherwise";
}

TEST(Hint3Panel, AScreenReaderReadsTheBoardAndFollowsTheWalk) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check4);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lesson.widget(f.Picture4));
    ASSERT_NE(a, nullptr);
    const auto description = [&] { return a->text(QAccessible::Description).toStdString(); };
    const std::string start = description();
    const std::string x = "\xF0\x9D\x91\xA5";  // the mathematical italic x
    for (const std::string& part :
         {"Ｂさんが出発してから " + x + " 分後に追いつくとする。\n", "\n60(" + x + "＋3)\n",
          std::string("\nＢさんはまだ出発していない：Ａさん 0 m、Ｂさん 0 m、差 0 m\n速さ(m/分)")})
        EXPECT_NE(start.find(part), std::string::npos) << part;
    EXPECT_EQ(start.find(x + "＝18"), std::string::npos)
        << "the solution is read before the meeting";
    lesson.setSpeed("0");
    lesson.click(f.Command1);
    const std::string end = description();
    EXPECT_NE(end.find("Ｂさんが出発してから 26.0 分：Ａさん 1740 m"), std::string::npos);
    EXPECT_NE(end.find("\n" + x + "＝18\n"), std::string::npos);
}

}  // namespace
