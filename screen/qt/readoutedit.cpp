// SPDX-License-Identifier: MIT
#include "screen/qt/readoutedit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "screen/qt/panelstyle.h"

namespace screen {
namespace {

// The edit line keeps its text this far inside its contents on each side.
constexpr int kSideMargin = 2;

// Where a text whose end lies end pixels from its start begins, in a line room pixels wide. The
// edit line keeps a pixel after the end for its cursor, and a right-aligned text one more; a
// text too wide for the line is scrolled until its end and the cursor's pixel show.
int textStart(int end, int room, bool alignRight) {
    if (end + 1 > room)
        return room - 1 - end;
    return alignRight ? room - 2 - end : 0;
}

}  // namespace

ReadoutEdit::ReadoutEdit(QWidget* parent) : QLineEdit(parent), readerOn_(QAccessible::isActive()) {
    setStyle(cachedPanelStyle());
    QAccessible::installActivationObserver(this);
}

ReadoutEdit::~ReadoutEdit() {
    QAccessible::removeActivationObserver(this);
}

void ReadoutEdit::showText(const QString& text) {
    if (text == shown_ && (own_ || QLineEdit::text() == text))
        return;
    shown_ = text;
    own_.reset();
    if (!hasFocus() && !readerOn_)
        own_ = tableFor(font()).line(text);
    if (own_)
        update();
    else
        setText(text);
}

int ReadoutEdit::advanceOf(const QString& text, const QFont& font) {
    if (const std::optional<GlyphLine> line = tableFor(font).line(text))
        return qRound(line->width);
    return QFontMetrics(font).horizontalAdvance(text);
}

GlyphTable& ReadoutEdit::tableFor(const QFont& font) {
    QFont plain = font;
    plain.setStretch(QFont::AnyStretch);
    if (!plain_ || plain_->font() != plain) {
        narrowed_.clear();
        plain_.emplace(plain);
    }
    if (font == plain)
        return *plain_;
    return narrowed_.try_emplace(font.stretch(), font, &*plain_).first->second;
}

void ReadoutEdit::handOver() {
    if (!own_)
        return;
    own_.reset();
    setText(shown_);
}

// As Qt tells its observers: on a platform without a reader bridge, a test's switch.
void ReadoutEdit::accessibilityActiveChanged(bool active) {
    readerOn_ = active;
    if (active)
        handOver();
}

void ReadoutEdit::focusInEvent(QFocusEvent* event) {
    handOver();
    QLineEdit::focusInEvent(event);
}

void ReadoutEdit::dragEnterEvent(QDragEnterEvent* event) {
    handOver();
    QLineEdit::dragEnterEvent(event);
}

void ReadoutEdit::changeEvent(QEvent* event) {
    // The glyphs were those of the old font.
    if (event->type() == QEvent::FontChange && own_) {
        own_ = tableFor(font()).line(shown_);
        if (!own_)
            setText(shown_);
    }
    QLineEdit::changeEvent(event);
}

void ReadoutEdit::paintEvent(QPaintEvent* event) {
    if (own_ && layoutDirection() == Qt::LeftToRight) {
        paintOwnText();
        return;
    }
    handOver();
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The panel and the text as the edit line paints them without focus, selection or cursor.
void ReadoutEdit::paintOwnText() {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                           .marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    const int top = area.y() + (area.height() - fm.height() + 1) / 2;
    const bool alignRight =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignRight;
    const int start = textStart(qRound(own_->width), area.width() - 2 * kSideMargin, alignRight);
    // The edit line sets the text's ascent on the font's, to the whole pixel.
    const qreal ascent = own_->ascent;
    const QPointF origin(area.x() + kSideMargin + start,
                         top - (qRound(ascent) - fm.ascent()) + ascent);

    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setClipRect(area);
    p.setPen(palette().text().color());
    p.drawGlyphRun(origin, own_->glyphs);
}

}  // namespace screen
