// SPDX-License-Identifier: MIT
// The speed box as a teacher uses it: three digits show whole in the catalogue's 41-pixel box,
// its list opens on the entry the box holds, the arrow keys step a manual run whatever is
// open, and a text typed into it is the text the runs read.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

#include "fixture.h"
#include "probes.h"
#include "screen/qt/speedcombo.h"

namespace {

screen::SpeedComboBox* speedBox(Lesson& lesson) {
    return static_cast<screen::SpeedComboBox*>(lesson.widget(lesson.form().Combo1));
}

bool inked(QRgb c) {
    return qGray(c) < 128;
}

// The first and last columns of rect that hold a dark pixel; -1, -1 when none does.
std::pair<int, int> inkColumns(const QImage& image, const QRect& rect) {
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (inked(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// How wide the text's ink is when drawn with nothing in its way.
int freeInkWidth(const QString& text, const QFont& font) {
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(50, 40), text);
    p.end();
    const auto [first, last] = inkColumns(image, image.rect());
    return last - first + 1;
}

// A real click on the drop-down button.
void clickButton(screen::SpeedComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    const QRect button =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, button.center());
}

// Focuses the speed box and opens its list with a click on the button.
screen::SpeedComboBox* openList(Lesson& lesson) {
    auto* box = speedBox(lesson);
    lesson.form().Combo1.setFocus();
    clickButton(box);
    return box;
}

// A key press and release as the platform delivers it: to the window that has the keyboard,
// the open list's own window included.
void keyFromThePlatform(Qt::Key key) {
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, key);
}

}  // namespace

// --- Three digits in the box ---------------------------------------------------------------

TEST(SpeedBoxText, ThreeDigitsShowWholeAtTheCataloguedSizeAndFont) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    auto* box = speedBox(lesson);
    ASSERT_EQ(box->size(), QSize(41, 21));
    ASSERT_EQ(box->font().pixelSize(), 13);
    const QRect area = box->textArea();
    const auto shot = [&](const char* text) {
        lesson.setSpeed(text);
        EXPECT_EQ(f.Combo1.text(), text);
        return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const struct {
        const char* text;
        const char* cut;  // what the box would show with the first digit scrolled away
    } rows[] = {{"160", "60"}, {"150", "50"}, {"700", "00"}, {"999", "99"}, {"808", "08"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const QImage whole = shot(r.text);
        EXPECT_NE(whole, shot(r.cut));
        const auto [first, last] = inkColumns(whole, area);
        EXPECT_GE(first, area.left() + 1) << "the first digit starts at the text area's edge";
        EXPECT_LE(last, area.right());
        EXPECT_GE(last - first + 1, freeInkWidth(r.text, box->font()) - 1) << "part of it is cut";
    }
}

// Picked from the list, "160" shows whole too.
TEST(SpeedBoxText, TheListsLastEntryShowsWholeOncePicked) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    auto* box = openList(lesson);
    ASSERT_TRUE(box->view()->isVisible());
    keyFromThePlatform(Qt::Key_End);
    keyFromThePlatform(Qt::Key_Return);
    ASSERT_FALSE(box->view()->isVisible());
    EXPECT_EQ(f.Combo1.text(), "160");
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto [first, last] = inkColumns(image, box->textArea());
    EXPECT_GE(first, box->textArea().left() + 1);
    EXPECT_GE(last - first + 1, freeInkWidth("160", box->font()) - 1);
}

// --- Where the list opens ------------------------------------------------------------------

struct OpenCase {
    const char* text;
    int row;  // the entry highlighted when the list opens; -1 for none
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class SpeedBoxList : public ::testing::TestWithParam<OpenCase> {};

TEST_P(SpeedBoxList, OpensOnTheEntryTheBoxHoldsAndReturnOrEscapeKeepTheText) {
    const OpenCase& c = GetParam();
    for (Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(close == Qt::Key_Return ? "Return" : "Escape");
        Lesson lesson;
        lesson.start();
        Form1& f = lesson.form();
        lesson.setSpeed(c.text);
        auto* box = openList(lesson);
        ASSERT_TRUE(box->view()->isVisible());
        const QModelIndex current = box->view()->currentIndex();
        EXPECT_EQ(current.isValid() ? current.row() : -1, c.row);
        EXPECT_EQ(box->view()->selectionModel()->selectedIndexes().size(), c.row < 0 ? 0 : 1);
        keyFromThePlatform(close);
        EXPECT_FALSE(box->view()->isVisible());
        EXPECT_EQ(f.Combo1.text(), c.text);
        EXPECT_EQ(box->currentText().toStdString(), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SpeedBoxList,
                         ::testing::Values(OpenCase{"20", 2}, OpenCase{"160", 5}, OpenCase{"01", 0},
                                           OpenCase{"1", -1}, OpenCase{"7", -1}, OpenCase{"", -1},
                                           OpenCase{"abc", -1}),
                         [](const auto& info) {
                             const std::string t = info.param.text;
                             return t.empty() ? std::string("empty") : "text" + t;
                         });

// From the entry it opens on, a step down picks the next entry.
TEST(SpeedBoxList, DownFromTheOpeningEntryPicksTheNext) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    openList(lesson);
    keyFromThePlatform(Qt::Key_Down);
    keyFromThePlatform(Qt::Key_Return);
    EXPECT_EQ(f.Combo1.text(), "40");
}

// --- Arrow keys with the list open in a manual run -----------------------------------------

// The list is opened while the manual run waits; then → three times and ← four times, each
// press delivered as the platform does, from a turn of the event loop of its own once the run
// has taken the step before and waits again.
TEST(SpeedBoxListInAManualRun, EveryArrowPressStepsTheRun) {
    Lesson lesson;
    lesson.start();
    Form1& f = lesson.form();
    auto* box = speedBox(lesson);
    const std::vector<Qt::Key> keys = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left,
                                       Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Left};
    std::vector<int> passes;
    std::size_t sent = 0;
    int ticks = 0;
    bool listOpen = true;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (++ticks > 400) {  // keys lost: end the run so that the test ends
            f.Elapsed = -10;
            f.StepDelta = -2;
            return;
        }
        if (!box->view()->isVisible()) {
            if (sent > 0)
                listOpen = false;
            clickButton(box);
            return;
        }
        if (f.StepDelta != 0 || passes.size() < sent)
            return;  // the last step is not taken yet
        keyFromThePlatform(keys[sent++]);
    });
    // The pass drawn after each step: the run's read-out of walker A's place.
    std::function<void()> none;
    screen::Control& figure = f.Picture2;
    Tap tap(figure, [&] {
        if (sent > passes.size())
            passes.push_back(f.Elapsed);
    });
    driver.start(5);
    lesson.click(f.Command2);
    driver.stop();
    box->hidePopup();
    EXPECT_EQ(passes, (std::vector<int>{2, 4, 6, 4, 2, 0}));
    EXPECT_EQ(f.Elapsed, -2) << "the run did not end by stepping back past 0";
    EXPECT_EQ(sent, keys.size());
    EXPECT_TRUE(listOpen) << "the list closed on an arrow key";
}

// The speed box as the user fills it in: a click into its edit line, select all, type. A typed
// "0" must stay "0", although the list holds "01" that starts with it: input made before the
// run is handled only once the run has ended, which no pause interrupted.
TEST(TypedSpeed, IsReadAsTyped) {
    for (const char* typed : {"0", "abc"}) {
        SCOPED_TRACE(typed);
        Lesson lesson;
        Form1& f = lesson.form();
        lesson.start();
        auto* combo = static_cast<QComboBox*>(lesson.widget(f.Combo1));
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        lesson.key(Qt::Key_A, Qt::ControlModifier);
        lesson.type(typed);
        EXPECT_EQ(f.Combo1.text(), typed);
        int handledAt = -1;
        Scheduled later;
        later.at(0, [&] { handledAt = f.Elapsed; });
        lesson.click(f.Command1);
        for (int i = 0; i < 200 && handledAt == -1; ++i) QTest::qWait(5);
        EXPECT_EQ(handledAt, 291);
    }
}
