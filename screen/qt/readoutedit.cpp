// SPDX-License-Identifier: MIT
#include "screen/qt/readoutedit.h"

#include <QAccessible>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOptionFrame>
#include <algorithm>
#include <memory>

namespace screen {
namespace {

// The edit line keeps its text this far inside its contents on each side.
constexpr int kSideMargin = 2;

bool glyphsOn = true;

QSet<ReadoutEdit*>& liveBoxes() {
    static QSet<ReadoutEdit*> boxes;
    return boxes;
}

// A screen reader that comes on reads the texts shown from the edit lines.
class ReaderComingOn : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active)
            ReadoutEdit::handAllOver();
    }
};

struct PanelKey {
    QSize size;
    qreal ratio;
    int state;
    qint64 palette;
    bool operator==(const PanelKey&) const = default;
};

size_t qHash(const PanelKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.size.width(), k.size.height(), k.ratio, k.state, k.palette);
}

// The style's rounded panel of a text box, drawn once for each size and state and copied from
// then on: antialiased rounded outlines are the dearest part of drawing a read-out.
class CachedPanelStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelLineEdit || !painter->transform().isIdentity()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const PanelKey key{option->rect.size(), ratio, int(option->state),
                           option->palette.cacheKey()};
        auto known = panels_.find(key);
        if (known == panels_.end()) {
            if (panels_.size() >= 64)
                panels_.clear();
            QImage panel(option->rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            panel.setDevicePixelRatio(ratio);
            panel.fill(Qt::transparent);
            QPainter p(&panel);
            drawAtOrigin(element, option, &p, widget);
            p.end();
            known = panels_.insert(key, panel);
        }
        painter->drawImage(option->rect.topLeft(), *known);
    }

private:
    // The option's own kind copied (QStyleOption has no virtual destructor), its place moved to
    // the corner.
    void drawAtOrigin(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                      const QWidget* widget) const {
        const QRect origin(QPoint(0, 0), option->rect.size());
        if (auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            QStyleOptionFrame copy(*frame);
            copy.rect = origin;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        } else {
            QStyleOption copy(*option);
            copy.rect = origin;
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        }
    }
    mutable QHash<PanelKey, QImage> panels_;
};

}  // namespace

ReadoutEdit::ReadoutEdit(QWidget* parent) : QLineEdit(parent) {
    static CachedPanelStyle* panels = new CachedPanelStyle;
    setStyle(panels);
    static ReaderComingOn observer;
    static const bool observing = [] {
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    (void)observing;
    liveBoxes().insert(this);
}

ReadoutEdit::~ReadoutEdit() {
    liveBoxes().remove(this);
}

void ReadoutEdit::handAllOver() {
    for (ReadoutEdit* box : liveBoxes()) box->handOver();
}

void ReadoutEdit::drawFromGlyphs(bool on) {
    glyphsOn = on;
}

void ReadoutEdit::showText(const QString& text) {
    if (text == shown_ && (pending_ || QLineEdit::text() == text))
        return;
    const bool wasPending = pending_.has_value();
    shown_ = text;
    pending_.reset();
    if (glyphsOn && !hasFocus() && !QAccessible::isActive()) {
        if (!wasPending)
            scroll_ = editScroll();
        pending_ = tableFor(font()).line(text);
    }
    if (pending_)
        update(changedArea());
    else
        setText(text);
}

int ReadoutEdit::advanceOf(const QString& text, const QFont& font) {
    if (const std::optional<GlyphLine> line = tableFor(font).line(text))
        return qRound(line->width);
    return QFontMetrics(font).horizontalAdvance(text);
}

// A box's fonts differ only in how far they are narrowed (a narrowed read-out takes a font of
// its own for almost every width of text): a table for each.
GlyphTable& ReadoutEdit::tableFor(const QFont& font) {
    const int stretch = font.stretch();
    std::shared_ptr<GlyphTable>& table = tables_[stretch];
    if (table && table->font() == font)
        return *table;
    if (stretch != QFont::AnyStretch && stretch != QFont::Unstretched) {
        QFont plain = font;
        plain.setStretch(QFont::AnyStretch);
        GlyphTable* unnarrowed = &tableFor(plain);
        // Looked up again: the lookup of the unnarrowed table may have grown the hash.
        return *(tables_[stretch] = std::make_shared<GlyphTable>(font, unnarrowed));
    }
    // The boxes that share a font share its unnarrowed table, and the shaping checks in it.
    static QHash<QString, std::shared_ptr<GlyphTable>> shared;
    std::shared_ptr<GlyphTable>& common = shared[font.key()];
    if (!common)
        common = std::make_shared<GlyphTable>(font);
    table = common;
    return *table;
}

QRect ReadoutEdit::textArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

// How far the edit line has scrolled its text, which it keeps from one painting to the next,
// read back from where it puts the cursor; 0 when the cursor's place cannot be told.
int ReadoutEdit::editScroll() {
    const QString before = QLineEdit::text().left(cursorPosition());
    int cursorX = 0;
    if (!before.isEmpty()) {
        const std::optional<GlyphLine> line = tableFor(font()).line(before);
        if (!line)
            return 0;
        cursorX = qRound(line->width);
    }
    // The edit line's cursor rectangle starts 5 pixels before the cursor.
    return textArea().x() + kSideMargin + cursorX - 5 - cursorRect().x();
}

void ReadoutEdit::handOver() {
    if (!pending_)
        return;
    pending_.reset();
    setText(shown_);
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
    if (event->type() == QEvent::FontChange && pending_) {
        pending_ = tableFor(font()).line(shown_);
        if (!pending_)
            setText(shown_);
    }
    QLineEdit::changeEvent(event);
}

void ReadoutEdit::paintEvent(QPaintEvent* event) {
    if (pending_ && drawGlyphLine())
        return;
    onScreen_.line.reset();
    handOver();
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Where the edit line puts a text with the cursor at its end. A text wider than the box is
// scrolled as the edit line scrolls it, from where the last painting left it.
ReadoutEdit::Placed ReadoutEdit::place(const GlyphLine& line) const {
    const QRect r = textArea();
    const QFontMetrics fm = fontMetrics();
    const int lineHeight = std::max(qRound(line.inkHeight), fm.height());
    int top = r.y() + (r.height() - lineHeight + 1) / 2;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignTop)
        top = r.y() + 1;
    else if (align & Qt::AlignBottom)
        top = r.y() + r.height() - lineHeight - 1;
    const QRect lineRect(r.x() + kSideMargin, top, r.width() - 2 * kSideMargin, lineHeight);
    const int scroll = scrollFor(qRound(line.width), lineRect.width(), align);
    const int raise = qRound(line.ascent) - fm.ascent();
    return {r, QPointF(lineRect.left() - scroll, lineRect.top() - raise + line.ascent), scroll};
}

// What differs between the glyphs on the screen and the pending ones: the ink of the glyphs
// that are not the same glyph at the same place (a read-out that counts on changes a digit or
// two a step), or the whole box.
QRect ReadoutEdit::changedArea() const {
    const std::optional<GlyphLine>& was = onScreen_.line;
    if (!was || !pending_ || was->glyphs.rawFont() != pending_->glyphs.rawFont())
        return rect();
    const Placed at = place(*pending_);
    if (at.origin.y() != onScreen_.origin.y())
        return rect();
    const QList<quint32>& oldIndexes = was->glyphs.glyphIndexes();
    const QList<quint32>& newIndexes = pending_->glyphs.glyphIndexes();
    const QList<QPointF>& oldPlaces = was->glyphs.positions();
    const QList<QPointF>& newPlaces = pending_->glyphs.positions();
    const auto same = [&](qsizetype i, qsizetype k) {
        return oldIndexes[i] == newIndexes[k] &&
               onScreen_.origin.x() + oldPlaces[i].x() == at.origin.x() + newPlaces[k].x();
    };
    const qsizetype oldCount = oldIndexes.size(), newCount = newIndexes.size();
    qsizetype head = 0, tail = 0;
    while (head < oldCount && head < newCount && same(head, head)) ++head;
    while (tail < oldCount - head && tail < newCount - head &&
           same(oldCount - 1 - tail, newCount - 1 - tail))
        ++tail;
    QRectF ink;
    for (qsizetype i = head; i < oldCount - tail; ++i)
        ink |= was->inks[i].translated(onScreen_.origin + oldPlaces[i]);
    for (qsizetype k = head; k < newCount - tail; ++k)
        ink |= pending_->inks[k].translated(at.origin + newPlaces[k]);
    if (ink.isNull())
        return {};
    // Antialiasing reaches a pixel past the ink.
    const QRect around = ink.toAlignedRect().adjusted(-2, 0, 2, 0);
    return QRect(around.left(), at.area.top(), around.width(), at.area.height()) & at.area;
}

// The panel and the text as the edit line paints them without focus, selection or cursor.
bool ReadoutEdit::drawGlyphLine() {
    if (layoutDirection() != Qt::LeftToRight)
        return false;
    const Placed at = place(*pending_);
    scroll_ = at.scroll;

    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setClipRect(at.area);
    p.setPen(palette().text().color());
    p.drawGlyphRun(at.origin, pending_->glyphs);
    onScreen_ = {pending_, at.origin};
    return true;
}

// The edit line's rule: a text that fits is placed by the alignment; a wider one is scrolled
// just enough to show the cursor, here at the end of the text.
int ReadoutEdit::scrollFor(int cursorX, int room, Qt::Alignment align) const {
    const int widthUsed = cursorX + 1;
    if (widthUsed <= room) {
        if (align & Qt::AlignRight)
            return widthUsed - room + 1;
        if (align & Qt::AlignHCenter)
            return (widthUsed - room) / 2;
        return 0;
    }
    if (cursorX - scroll_ >= room)
        return cursorX - room + 1;
    if (cursorX - scroll_ < 0 && scroll_ < widthUsed)
        return cursorX;
    if (widthUsed - scroll_ < room)
        return widthUsed - room + 1;
    return std::max(0, scroll_);
}

}  // namespace screen
