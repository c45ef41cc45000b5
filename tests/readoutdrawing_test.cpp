// SPDX-License-Identifier: MIT
// The read-outs as a run shows them. While a box has no focus it paints its text itself from
// glyphs looked up once per character; with the focus, or with a screen reader following, the
// edit line holds every text and draws it. The box must paint every text a run gives it, in the
// order a run gives them, as the edit line draws that text given alone (a text wider than the
// box shows its end, whatever came before it); and the edit line must hold the shown text
// whenever anyone can act on it or read it.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextLayout>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "lesson/readouts.h"
#include "named.h"
#include "screen/qt/fonts.h"
#include "screen/qt/glyphline.h"
#include "screen/qt/readoutedit.h"

namespace {

struct Readout {
    const char* name;
    screen::TextBox Form1::*box;
    std::string (*text)(std::int16_t elapsed);
};

const Readout kReadouts[] = {
    {"Text2_distance_A", &Form1::Text2, DistanceTextA},
    {"Text3_distance_B", &Form1::Text3, DistanceTextB},
    {"Text4_minutes_A", &Form1::Text4, MinutesTextA},
    {"Text5_minutes_B", &Form1::Text5, MinutesTextB},
};

void PrintTo(const Readout& r, std::ostream* os) {
    *os << r.name;
}

constexpr std::int16_t kLastStep = 290;

// Every text of a run from the first step to the last, then back down as the manual run's
// arrow steps it.
std::vector<std::string> runTexts(const Readout& r) {
    std::vector<std::string> texts;
    for (std::int16_t step = 0; step <= kLastStep; ++step) texts.push_back(r.text(step));
    for (std::int16_t step = kLastStep; step >= 0; step -= 7) texts.push_back(r.text(step));
    return texts;
}

// The texts one after another in the box, each painted and grabbed as the box shows it. With a
// screen reader on, the edit line holds and draws every text, here each after an empty one: the
// edit line scrolls a text wider than its box from where the text before left it.
std::vector<QImage> shownTexts(screen::TextBox Form1::*readout,
                               const std::vector<std::string>& texts, bool byEditLineAlone) {
    Lesson lesson;
    lesson.start();
    QAccessible::setActive(byEditLineAlone);
    lesson.click(lesson.form().Check2);
    lesson.click(lesson.form().Check3);
    screen::TextBox& box = lesson.form().*readout;
    QWidget* widget = lesson.widget(box);
    std::vector<QImage> shown;
    // The box as the window's backing store holds it: what the screen shows, after the
    // partial repaints the texts have asked for.
    QBackingStore* store = widget->window()->backingStore();
    for (const std::string& text : texts) {
        if (byEditLineAlone) {
            box.setText("");
            QCoreApplication::processEvents();
        }
        box.setText(text);
        QCoreApplication::processEvents();
        // Unfocused and unread, the box paints every text itself: its edit line keeps the
        // empty text of the reset.
        const std::string held = static_cast<QLineEdit*>(widget)->text().toStdString();
        EXPECT_EQ(held, byEditLineAlone ? text : "");
        const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        const auto* pixels = dynamic_cast<const QImage*>(store->paintDevice());
        shown.push_back(pixels ? pixels->copy(place) : QImage());
    }
    return shown;
}

// The box's own drawing of each text, after the ones before it, against its edit line's.
void expectDrawnAsTheEditLineAlone(screen::TextBox Form1::*readout,
                                   const std::vector<std::string>& texts) {
    const std::vector<QImage> byGlyphs = shownTexts(readout, texts, false);
    const std::vector<QImage> byEditLine = shownTexts(readout, texts, true);
    ASSERT_EQ(byGlyphs.size(), byEditLine.size());
    ASSERT_FALSE(byGlyphs.front().isNull()) << "the backing store should be an image";
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(byGlyphs[i], byEditLine[i]) << "the text \"" << texts[i] << "\"";
}

class ReadoutDrawing : public ::testing::TestWithParam<Readout> {
protected:
    void TearDown() override { QAccessible::setActive(false); }
};

TEST_P(ReadoutDrawing, TheBoxPaintsEveryRunTextAsItsEditLineDrawsItAlone) {
    expectDrawnAsTheEditLineAlone(GetParam().box, runTexts(GetParam()));
}

// A new text repaints only what changed since the last: glyphs that stay but move, glyphs that
// go, and glyphs that come must all show as they should.
TEST_P(ReadoutDrawing, TheBoxRepaintsWhatChangedBetweenTwoTexts) {
    const std::vector<std::vector<std::string>> pairs = {
        {" 1260m", " 12600m"},   // the same glyphs moved left
        {" 111m", " 11m"},       // one glyph gone, the rest in place
        {" 11m", " 111m"},       // one glyph come
        {" 12.3分", " 12.8分"},  // one glyph changed between two that stay
        {" 88", " 8."},          // a narrower glyph in place of a wider one
    };
    for (const std::vector<std::string>& texts : pairs) {
        SCOPED_TRACE(texts.back());
        expectDrawnAsTheEditLineAlone(GetParam().box, texts);
    }
}

// The edit line takes the shown text when the box takes the focus: typing goes on from it.
TEST_P(ReadoutDrawing, TheEditLineTakesTheTextWithTheFocus) {
    const Readout& r = GetParam();
    Lesson lesson;
    lesson.start();
    lesson.click(lesson.form().Check2);
    lesson.click(lesson.form().Check3);
    screen::TextBox& box = lesson.form().*r.box;
    auto* edit = static_cast<QLineEdit*>(lesson.widget(box));

    box.setText(r.text(123));
    QCoreApplication::processEvents();
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text().toStdString(), r.text(123));
    edit->setCursorPosition(edit->text().size());
    lesson.type("9");
    EXPECT_EQ(box.text(), r.text(123) + "9");
}

// Text dragged onto a box that has no focus and dropped at its end goes into the text the box
// shows.
TEST_P(ReadoutDrawing, TextDroppedOnTheBoxGoesIntoTheShownText) {
    const Readout& r = GetParam();
    Lesson lesson;
    lesson.start();
    lesson.click(lesson.form().Check2);
    lesson.click(lesson.form().Check3);
    screen::TextBox& box = lesson.form().*r.box;
    QWidget* edit = lesson.widget(box);
    box.setText(r.text(123));
    QCoreApplication::processEvents();
    ASSERT_FALSE(edit->hasFocus());

    QMimeData data;
    data.setText(QStringLiteral("9"));
    const QPoint end(edit->width() - 4, edit->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
    EXPECT_EQ(box.text(), r.text(123) + "9");
}

INSTANTIATE_TEST_SUITE_P(Readouts, ReadoutDrawing, ::testing::ValuesIn(kReadouts), byName);

// The line laid out by the text engine as an edit line lays it out.
struct Laid {
    QList<quint32> glyphs;
    QList<qreal> xs;
    qreal width = 0;
};

Laid layOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Laid laid{{}, {}, line.naturalTextWidth()};
    for (const QGlyphRun& run : layout.glyphRuns())
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            laid.glyphs.append(run.glyphIndexes()[i]);
            laid.xs.append(run.positions()[i].x());
        }
    return laid;
}

// Every read-out text in each read-out font, plain and narrowed: the glyphs and their places
// are the text engine's, and the width rounds to the font metrics' advance.
TEST(GlyphTable, LaysOutEveryRunTextAsTheTextEngine) {
    for (const screen::FontSpec spec : {screen::FontSpec{21, true}, screen::FontSpec{24, false}}) {
        screen::GlyphTable unnarrowed(screen::fontFor(spec));
        for (int stretch : {100, 93, 80}) {
            QFont font = screen::fontFor(spec);
            font.setStretch(stretch);
            // A narrowed table asks the unnarrowed one which characters stand apart, as the
            // boxes build them.
            screen::GlyphTable table(font, stretch == 100 ? nullptr : &unnarrowed);
            for (const Readout& r : kReadouts)
                for (std::int16_t step = 0; step <= kLastStep; ++step) {
                    const QString text = QString::fromStdString(r.text(step));
                    const std::optional<screen::GlyphLine> line = table.line(text);
                    ASSERT_TRUE(line) << text.toStdString();
                    const Laid laid = layOut(text, font);
                    EXPECT_EQ(line->glyphs.glyphIndexes(), laid.glyphs) << text.toStdString();
                    QList<qreal> xs;
                    for (const QPointF& p : line->glyphs.positions()) xs.append(p.x());
                    EXPECT_EQ(xs, laid.xs) << text.toStdString();
                    EXPECT_EQ(line->width, laid.width) << text.toStdString();
                    EXPECT_EQ(qRound(line->width), QFontMetrics(font).horizontalAdvance(text))
                        << text.toStdString();
                }
        }
    }
}

// Texts whose characters the text engine may shape together, or that the font's own face
// cannot show, are left to the text engine.
TEST(GlyphTable, DeclinesTextsItCannotLayOutAlone) {
    screen::GlyphTable table(screen::fontFor({21, true}));
    const struct {
        const char* why;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"a trailing blank", QStringLiteral("12 ")},
        {"a combining accent", QStringLiteral("e\u0301")},
        {"right to left", QStringLiteral("\u05d0\u05d1")},
        {"a surrogate pair", QStringLiteral("1\U0001F600")},
        {"a tab", QStringLiteral("1\t2")},
    };
    for (const auto& c : cases) EXPECT_FALSE(table.line(c.text)) << c.why;
    EXPECT_TRUE(table.line(QStringLiteral(" 1260m")));
}

}  // namespace
