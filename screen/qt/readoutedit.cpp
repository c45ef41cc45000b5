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
        update(changedArea());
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
        plain_ = sharedTable(plain);
    }
    if (font == plain)
        return *plain_;
    return narrowed_.try_emplace(font.stretch(), font, plain_.get()).first->second;
}

// The boxes that show one font share its table, and the shaping checks in it, for as long as
// one of them lives.
std::shared_ptr<GlyphTable> ReadoutEdit::sharedTable(const QFont& font) {
    static std::map<QString, std::weak_ptr<GlyphTable>> tables;
    std::erase_if(tables, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<GlyphTable>& known = tables[font.key()];
    std::shared_ptr<GlyphTable> table = known.lock();
    if (!table)
        known = table = std::make_shared<GlyphTable>(font);
    return table;
}

void ReadoutEdit::handOver() {
    if (!own_)
        return;
    own_.reset();
    setText(shown_);
}

// Qt tells its observers when a reader comes on or goes, also where no reader can reach it
// (QAccessible::isActive stays false there, and switching it on is the tests' way in).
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
    painted_.reset();
    handOver();
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

QRect ReadoutEdit::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

// Where the line's baseline starts: on the font's line, centred in the text area.
QPointF ReadoutEdit::originOf(const GlyphLine& line, const QRect& area) const {
    const QFontMetrics fm = fontMetrics();
    const int top = area.y() + (area.height() - fm.height() + 1) / 2;
    const bool alignRight =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignRight;
    const int start = textStart(qRound(line.width), area.width() - 2 * kSideMargin, alignRight);
    // The edit line sets the text's ascent on the font's, to the whole pixel.
    return {qreal(area.x() + kSideMargin + start),
            top - (qRound(line.ascent) - fm.ascent()) + line.ascent};
}

// What differs between the painted glyphs and the shown ones: the ink of the glyphs that are
// not the same glyph at the same place (a time read-out changes a digit or two a step), or the
// whole box.
QRect ReadoutEdit::changedArea() const {
    if (!painted_ || painted_->line.glyphs.rawFont() != own_->glyphs.rawFont())
        return rect();
    const GlyphLine& was = painted_->line;
    const QRect area = textArea();
    const QPointF origin = originOf(*own_, area);
    if (origin.y() != painted_->origin.y())
        return rect();
    const QList<quint32>& oldIndexes = was.glyphs.glyphIndexes();
    const QList<quint32>& newIndexes = own_->glyphs.glyphIndexes();
    const QList<QPointF>& oldPlaces = was.glyphs.positions();
    const QList<QPointF>& newPlaces = own_->glyphs.positions();
    const auto same = [&](qsizetype i, qsizetype k) {
        return oldIndexes[i] == newIndexes[k] &&
               painted_->origin.x() + oldPlaces[i].x() == origin.x() + newPlaces[k].x();
    };
    const qsizetype oldCount = oldIndexes.size(), newCount = newIndexes.size();
    qsizetype head = 0, tail = 0;
    while (head < oldCount && head < newCount && same(head, head)) ++head;
    while (tail < oldCount - head && tail < newCount - head &&
           same(oldCount - 1 - tail, newCount - 1 - tail))
        ++tail;
    QRectF ink;
    for (qsizetype i = head; i < oldCount - tail; ++i)
        ink |= was.inks[i].translated(painted_->origin + oldPlaces[i]);
    for (qsizetype k = head; k < newCount - tail; ++k)
        ink |= own_->inks[k].translated(origin + newPlaces[k]);
    if (ink.isNull())
        return {};
    // Antialiasing reaches a pixel past the ink.
    const QRect around = ink.toAlignedRect().adjusted(-2, 0, 2, 0);
    return QRect(around.left(), area.top(), around.width(), area.height()) & area;
}

// The panel and the text as the edit line paints them without focus, selection or cursor.
void ReadoutEdit::paintOwnText() {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect area = textArea();
    const QPointF origin = originOf(*own_, area);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setClipRect(area);
    p.setPen(palette().text().color());
    p.drawGlyphRun(origin, own_->glyphs);
    painted_ = {*own_, origin};
}

}  // namespace screen
