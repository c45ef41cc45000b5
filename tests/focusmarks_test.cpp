// SPDX-License-Identifier: MIT
// Tabbing through the lesson screen: every control that can take the focus shows where it is,
// with a mark that stands out from what it covers (a contrast of at least 3:1, as
// accessibility guidelines ask of focus marks); Return clicks a focused command button, as the
// space bar does, and the arrow keys keep their meaning for KeyDown.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Mark {
    int changed = 0;  // pixels that differ with the focus on the control
    int strong = 0;   // of those, the ones at 3:1 or more against what they cover
};

// What the focus on the control changes in and just around it, against the window with the
// focus on nothing in view.
Mark markOf(Lesson& lesson, const screen::Control& c, const QImage& without) {
    const QImage with = lesson.grab();
    QRect around = lesson.widget(c)->geometry();
    if (c.parent())
        around.translate(lesson.widget(*c.parent())->pos());
    around = around.adjusted(-3, -3, 3, 3).intersected(with.rect());
    Mark m;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QRgb a = without.pixel(x, y), b = with.pixel(x, y);
            if (a == b)
                continue;
            ++m.changed;
            m.strong += contrast(a, b) >= 3.0;
        }
    return m;
}

// The control whose widget has the focus (the speed box's edit line counts as the box).
screen::Control* focused(Lesson& lesson) {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        for (screen::Control* c : lesson.form().tabOrder())
            if (lesson.widget(*c) == w)
                return c;
    return nullptr;
}

}  // namespace

// Tab from the quit button round the lesson screen, with the step buttons enabled and the
// read-outs shown: each control it reaches that is in view shows a mark.
TEST(FocusMarks, EveryControlTabReachesShowsAMarkAtThreeToOne) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    lesson.click(f.Check2);    // the time read-outs
    lesson.click(f.Check3);    // the distance read-outs and the hint layout
    lesson.click(f.Command7);  // the set-up's panel
    f.Command5.setEnabled(true);
    f.Command6.setEnabled(true);
    f.Text1.setFocus();  // the hidden focus holder: nothing in view has the focus
    const QImage without = lesson.grab();
    f.end.setFocus();
    std::vector<std::string> reached;
    for (int i = 0; i < 30; ++i) {
        screen::Control* c = focused(lesson);
        ASSERT_NE(c, nullptr);
        if (!reached.empty() && c == &f.end)
            break;
        reached.push_back(c->name());
        if (c != &f.Text1) {  // the focus holder lies below the strip's visible area by design
            SCOPED_TRACE(c->name());
            const Mark m = markOf(lesson, *c, without);
            EXPECT_GE(m.strong, 30) << m.changed << " pixels change, " << m.strong << " at 3:1";
        }
        lesson.key(Qt::Key_Tab);
    }
    // All but the third hint's panel, which shows only while its box is ticked, and the lake's
    // mark, which the textbook's walk never reaches.
    EXPECT_EQ(reached.size(), f.tabOrder().size() - 2) << "Tab missed a control";
}

// --- Return on a focused command button ----------------------------------------------------

struct ReturnCase {
    const char* name;
    std::function<void(Lesson&)> before;  // where the focus is put
    std::function<void(Lesson&)> check;   // what the click did
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnKey : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnKey, ClicksTheFocusedButton) {
    const ReturnCase& c = GetParam();
    Lesson lesson;
    c.before(lesson);
    lesson.key(Qt::Key_Return);
    c.check(lesson);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ReturnKey,
    ::testing::Values(ReturnCase{"StartButton", [](Lesson& l) { l.form().syoki.setFocus(); },
                                 [](Lesson& l) {
                                     EXPECT_EQ(l.form().syoki.caption(), "初期画面");
                                     EXPECT_TRUE(l.form().Picture1.visible());
                                 }},
                      ReturnCase{"AutomaticRun",
                                 [](Lesson& l) {
                                     l.start();
                                     l.setSpeed("0");
                                     l.form().Command1.setFocus();
                                 },
                                 [](Lesson& l) { EXPECT_EQ(l.form().Elapsed, 291); }},
                      // In a manual run's wait the focus is on →: Return steps, as a click does.
                      // The steps after it end the run.
                      ReturnCase{"StepForward",
                                 [](Lesson& l) {
                                     l.start();
                                     QTimer::singleShot(0, [&l] {
                                         EXPECT_EQ(QApplication::focusWidget(),
                                                   l.widget(l.form().Command6));
                                         l.key(Qt::Key_Return);
                                         QTimer::singleShot(0, [&l] {
                                             EXPECT_EQ(l.form().Elapsed, 2);
                                             l.form().Command5_Click();
                                             QTimer::singleShot(
                                                 0, [&l] { l.form().Command5_Click(); });
                                         });
                                     });
                                     l.click(l.form().Command2);
                                     EXPECT_EQ(l.form().Elapsed, -2);
                                     l.form().Check2.setFocus();
                                 },
                                 // Return on a check box is no click.
                                 [](Lesson& l) { EXPECT_EQ(l.form().Check2.value(), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });
