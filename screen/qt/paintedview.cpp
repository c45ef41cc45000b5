// SPDX-License-Identifier: MIT
#include "screen/qt/paintedview.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "screen/qt/colour.h"
#include "screen/qt/fonts.h"
#include "screen/qt/glyphline.h"

namespace screen {

PaintedView::PaintedView(Control& control, QWidget& surface)
    : control_(control), surface_(surface) {
    control_.attach(this);
    shown_ = area();
    shownLine_ = line();
    shownCaption_ = caption();
}

PaintedView::~PaintedView() {
    control_.attach(nullptr);
}

void PaintedView::sync() {
    const QRect now = area();
    const QLineF nowLine = line();
    if (const std::string nowCaption = caption(); nowCaption != shownCaption_) {
        // A new caption: the label is drawn again, and the surface where it changed.
        surface_.update(now == shown_ ? captionChangedArea(nowCaption) : shown_.united(now));
        shownCaption_ = nowCaption;
        captionChanges_ = true;
        labelImage_ = QImage();
    } else if (now == shown_ && nowLine == shownLine_) {
        // A line whose end moves less than a pixel may keep its bounding box: it still moved.
        return;
    } else {
        surface_.update(changedArea(now, nowLine));
    }
    shown_ = now;
    shownLine_ = nowLine;
}

std::string PaintedView::caption() const {
    if (control_.kind() != Kind::Label)
        return {};
    return static_cast<const Label&>(control_).caption();
}

QLineF PaintedView::line() const {
    if (control_.kind() != Kind::Line || !control_.visible())
        return {};
    const auto& l = static_cast<const LineShape&>(control_);
    return QLineF(l.x1(), l.y1(), l.x2(), l.y2());
}

namespace {

// Whether b lies on the ray from `from` through a, the same side of `from`: a line from `from`
// to a and one to b then cover the same pixels up to the nearer end. The ends are computed in
// floating point, so "on" allows an angle of a millionth of a radian, far below what moves a
// pixel over the form's width.
bool onOneRay(QPointF from, QPointF a, QPointF b) {
    const QPointF u = a - from, v = b - from;
    const qreal cross = u.x() * v.y() - u.y() * v.x();
    const qreal dot = QPointF::dotProduct(u, v);
    return dot > 0 && std::abs(cross) <= 1e-6 * std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y());
}

}  // namespace

// What must be drawn again when the control goes from shown_ to now. A distance bar or a graph
// line grows or shrinks a little a step from a fixed first end along one ray: only the strip
// round its old and new far ends changes, not the whole line.
QRect PaintedView::changedArea(const QRect& now, const QLineF& nowLine) const {
    const bool alongRay = !shown_.isEmpty() && !now.isEmpty() && shownLine_.p1() == nowLine.p1() &&
                          onOneRay(nowLine.p1(), shownLine_.p2(), nowLine.p2());
    if (!alongRay)
        return shown_.united(now);
    const qreal grow = static_cast<const LineShape&>(control_).look().penWidth / 2 + 2;
    return QRectF(shownLine_.p2(), nowLine.p2())
        .normalized()
        .adjusted(-grow, -grow, grow, grow)
        .toAlignedRect();
}

// Where a new caption in the same box differs from the one shown: from the first glyph that
// differs to the further of the two lines' ends and inks. Both must be glyph lines drawn whole
// (a caption the program has written before, left-aligned and not narrowed); else the whole box.
QRect PaintedView::captionChangedArea(const std::string& nowCaption) const {
    if (!captionChanges_ || shown_.isEmpty())
        return shown_;
    const auto& label = static_cast<const Label&>(control_);
    const QFont font = fontFor(label.look().font);
    const QString before = QString::fromStdString(shownCaption_);
    const QString after = QString::fromStdString(nowCaption);
    const std::optional<GlyphLine> a = fromGlyphs(font, before), b = fromGlyphs(font, after);
    if (!a || !b || std::max(a->width, b->width) > label.width())
        return shown_;
    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    qreal from = label.width(), to = std::max(a->width, b->width);
    for (const GlyphLine* line : {&*a, &*b}) {
        const QList<QPointF> places = line->glyphs.positions();
        for (qsizetype i = same; i < places.size(); ++i) {
            from = std::min({from, places[i].x(), places[i].x() + line->inks[i].left()});
            to = std::max(to, places[i].x() + line->inks[i].right());
        }
        from = std::min(from, line->width);
    }
    const QRectF changed(label.left() + from - 1, label.top(), to - from + 2, label.height());
    return changed.toAlignedRect() & shown_;
}

QRect PaintedView::area() const {
    if (!control_.visible())
        return {};
    if (control_.kind() == Kind::Line) {
        const auto& line = static_cast<const LineShape&>(control_);
        const QRectF span =
            QRectF(QPointF(line.x1(), line.y1()), QPointF(line.x2(), line.y2())).normalized();
        const qreal grow = line.look().penWidth / 2 + 2;
        return span.adjusted(-grow, -grow, grow, grow).toAlignedRect();
    }
    return QRectF(control_.left(), control_.top(), control_.width(), control_.height())
        .toAlignedRect()
        .adjusted(0, 0, 1, 1);
}

void PaintedView::paint(QPainter& p, const QRegion& dirty) const {
    // A run repaints a few small areas per step; controls outside them need no drawing. The
    // area as last synced is the area now: every change syncs.
    if (!dirty.intersects(shown_))
        return;
    if (control_.kind() == Kind::Line)
        paintLine(p, static_cast<const LineShape&>(control_));
    else
        paintLabel(p, static_cast<const Label&>(control_));
}

void PaintedView::paintLine(QPainter& p, const LineShape& line) const {
    QPen pen(qColor(line.look().colour), line.look().penWidth, Qt::SolidLine, Qt::FlatCap);
    if (line.look().dashed)
        pen.setDashPattern({3, 2});  // in pen widths, as the toolkit's dashes are
    p.setPen(pen);
    p.drawLine(QPointF(line.x1(), line.y1()), QPointF(line.x2(), line.y2()));
}

// A label's look never changes, so it is drawn once into an image of its own and copied onto
// the surface from then on: a run repaints the areas around it on every step.
void PaintedView::paintLabel(QPainter& p, const Label& label) const {
    const QRectF box(label.left(), label.top(), label.width(), label.height());
    const qreal ratio = p.device()->devicePixelRatioF();
    const bool whole = box.topLeft() == box.topLeft().toPoint();
    if (!whole) {
        drawLabel(p, label, box);
        return;
    }
    const QSize size = box.size().toSize();
    if (labelImage_.isNull() || labelImage_.devicePixelRatio() != ratio ||
        labelImage_.size() != size * ratio) {
        labelImage_ = QImage(size * ratio, QImage::Format_RGB32);
        labelImage_.setDevicePixelRatio(ratio);
        QPainter image(&labelImage_);
        drawLabel(image, label, QRectF(QPointF(0, 0), box.size()));
    }
    p.drawImage(box.topLeft(), labelImage_);
}

void PaintedView::drawLabel(QPainter& p, const Label& label, const QRectF& box) const {
    const Label::Look& look = label.look();
    p.fillRect(box, qColor(look.back));
    // A label stops short of the windowed control beside it; a caption wider than that in
    // this face is narrowed to fit.
    QFont font = fontFor(look.font);
    const QString caption = QString::fromStdString(label.caption());
    const std::optional<GlyphLine> glyphs = fromGlyphs(font, caption);
    const qreal needed = glyphs ? glyphs->width : QFontMetricsF(font).horizontalAdvance(caption);
    const double stretch = stretchToFit(Kind::Label, needed, box.width());
    p.setPen(look.systemFore ? surface_.palette().color(QPalette::Active, QPalette::ButtonText)
                             : qColor(look.fore));
    if (glyphs && stretch >= 100) {
        p.drawGlyphRun(box.topLeft() + QPointF(0, glyphs->ascent), glyphs->glyphs);
        return;
    }
    if (stretch < 100)
        font.setStretch(static_cast<int>(stretch));
    p.setFont(font);
    const Qt::Alignment across = look.align == Align::Centre  ? Qt::AlignHCenter
                                 : look.align == Align::Right ? Qt::AlignRight
                                                              : Qt::AlignLeft;
    p.drawText(box, across | Qt::AlignTop, caption);
}

// A caption that changes (the program writes it at every step of a run) is laid out from the
// glyphs of its characters, looked up once, rather than shaped again: the same glyphs at the
// same places. Only for a left-aligned label, whose text starts at its left edge; none for a
// text the table declines.
std::optional<GlyphLine> PaintedView::fromGlyphs(const QFont& font, const QString& caption) const {
    const auto& look = static_cast<const Label&>(control_).look();
    if (!captionChanges_ || look.align != Align::Left)
        return std::nullopt;
    if (!glyphTable_ || glyphTable_->font() != font)
        glyphTable_ = std::make_unique<GlyphTable>(font);
    return glyphTable_->line(caption);
}

}  // namespace screen
