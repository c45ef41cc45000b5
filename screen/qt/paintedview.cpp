// SPDX-License-Identifier: MIT
#include "screen/qt/paintedview.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "screen/qt/colour.h"
#include "screen/qt/dashes.h"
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
        captionChanged(nowCaption, now);
    } else if (now == shown_ && nowLine == shownLine_) {
        // A line whose end moves less than a pixel may keep its bounding box: it still moved.
        return;
    } else {
        surface_.update(changedArea(now, nowLine));
    }
    shown_ = now;
    shownLine_ = nowLine;
}

// A new caption: the label is drawn again where it changed, on the surface and in the label's
// image, which keeps the rest.
void PaintedView::captionChanged(const std::string& nowCaption, const QRect& now) {
    std::optional<GlyphLine> nowGlyphs = fromGlyphs(nowCaption);
    const QRegion changed = now == shown_ ? captionChangedArea(nowGlyphs) : shown_.united(now);
    surface_.update(changed);
    const auto& label = static_cast<const Label&>(control_);
    if (labelImage_.isNull() || shown_.isEmpty() || changed == QRegion(shown_)) {
        labelImage_ = QImage();
        staleInImage_ = QRegion();
    } else {
        staleInImage_ += changed.translated(-qRound(label.left()), -qRound(label.top()));
    }
    shownCaption_ = nowCaption;
    shownGlyphs_ = std::move(nowGlyphs);
    shownInkColumns_.clear();
    if (shownGlyphs_) {
        const QList<QPointF>& places = shownGlyphs_->glyphs.positions();
        for (qsizetype i = 0; i < places.size(); ++i) {
            const QRect ink =
                shownGlyphs_->inks[i].translated(places[i]).adjusted(-1, -1, 1, 1).toAlignedRect();
            shownInkColumns_.emplace_back(ink.left(), ink.right());
        }
    }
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
    // The lengths squared, multiplied, then the root: std::hypot is dear on every step.
    const qreal lengths = std::sqrt(QPointF::dotProduct(u, u) * QPointF::dotProduct(v, v));
    return dot > 0 && std::abs(cross) <= 1e-6 * lengths;
}

// The glyphs of a line whose ink, with the pixel antialiasing adds round it, spans columns
// that meet area: the only ones that a painter clipped to area can draw.
QGlyphRun glyphsMeeting(const GlyphLine& line, const std::vector<std::pair<int, int>>& columns,
                        const QRect& area) {
    const QList<quint32>& indexes = line.glyphs.glyphIndexes();
    const QList<QPointF>& places = line.glyphs.positions();
    QList<quint32> keptIndexes;
    QList<QPointF> keptPlaces;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const auto [from, to] = columns[static_cast<std::size_t>(i)];
        if (to < area.left() || from > area.right())
            continue;
        keptIndexes.append(indexes[i]);
        keptPlaces.append(places[i]);
    }
    QGlyphRun kept = line.glyphs;
    kept.setGlyphIndexes(keptIndexes);
    kept.setPositions(keptPlaces);
    return kept;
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

// Where a new caption in the same box differs from the one shown: the ink of every glyph that
// is not the same glyph at the same place in both, across the label's height (a run's live line
// changes a digit or two in each of its numbers a step). Both must be glyph lines drawn whole
// (a caption the program has written before, left-aligned and not narrowed); else the whole box.
QRegion PaintedView::captionChangedArea(const std::optional<GlyphLine>& now) const {
    const auto& label = static_cast<const Label&>(control_);
    if (!shownGlyphs_ || !now || shown_.isEmpty() ||
        std::max(shownGlyphs_->width, now->width) > label.width())
        return shown_;
    const GlyphLine& was = *shownGlyphs_;
    const QList<quint32>&oldIndexes = was.glyphs.glyphIndexes(),
          &newIndexes = now->glyphs.glyphIndexes();
    const QList<QPointF>&oldPlaces = was.glyphs.positions(), &newPlaces = now->glyphs.positions();
    QRegion changed;
    const auto add = [&](const GlyphLine& line, const QList<QPointF>& places, qsizetype i) {
        const QRectF& ink = line.inks[i];
        // Antialiasing reaches a pixel past the ink.
        const qreal from = places[i].x() + ink.left() - 1;
        const qreal to = places[i].x() + ink.right() + 1;
        changed +=
            QRectF(label.left() + from, label.top(), to - from, label.height()).toAlignedRect() &
            shown_;
    };
    for (qsizetype i = 0; i < std::max(oldIndexes.size(), newIndexes.size()); ++i) {
        const bool inOld = i < oldIndexes.size(), inNew = i < newIndexes.size();
        if (inOld && inNew && oldIndexes[i] == newIndexes[i] && oldPlaces[i] == newPlaces[i])
            continue;
        if (inOld)
            add(was, oldPlaces, i);
        if (inNew)
            add(*now, newPlaces, i);
    }
    return changed;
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
    if (dirty.intersects(shown_))
        draw(p);
}

bool PaintedView::coversOpaquely(const QRect& area) const {
    if (control_.kind() != Kind::Label)
        return false;
    const QRectF box(control_.left(), control_.top(), control_.width(), control_.height());
    const QRect pixels = box.toRect();
    return QRectF(pixels) == box && pixels.contains(area);
}

void PaintedView::draw(QPainter& p, const QRect* only) const {
    if (control_.kind() == Kind::Line)
        paintLine(p, static_cast<const LineShape&>(control_), only);
    else
        paintLabel(p, static_cast<const Label&>(control_));
}

void PaintedView::paintLine(QPainter& p, const LineShape& line, const QRect* only) const {
    const LineShape::Look& look = line.look();
    QPen pen(qColor(look.colour), look.penWidth, Qt::SolidLine, Qt::FlatCap);
    if (look.dashed)
        pen.setDashPattern({3, 2});  // in pen widths, as the toolkit's dashes are
    p.setPen(pen);
    const QLineF whole(line.x1(), line.y1(), line.x2(), line.y2());
    if (look.dashed && only) {
        if (const std::optional<QLineF> part = dashesNear(whole, look.penWidth, *only))
            p.drawLine(*part);
        return;
    }
    p.drawLine(whole);
}

// A label's look never changes, so it is drawn once into an image of its own and copied onto
// the surface from then on: a run repaints the areas around it on every step.
void PaintedView::paintLabel(QPainter& p, const Label& label) const {
    const QRectF box(label.left(), label.top(), label.width(), label.height());
    if (const QImage* image = labelImage(p.device()->devicePixelRatioF()))
        p.drawImage(box.topLeft(), *image);
    else
        drawLabel(p, label, box);
}

void PaintedView::prepare() const {
    if (control_.kind() == Kind::Label)
        labelImage(surface_.devicePixelRatioF());
}

// The label as drawn at the pixel ratio, brought up to date; none for a label off the whole
// pixel, which is drawn straight onto the surface.
const QImage* PaintedView::labelImage(qreal ratio) const {
    const auto& label = static_cast<const Label&>(control_);
    const QRectF box(label.left(), label.top(), label.width(), label.height());
    if (box.topLeft() != box.topLeft().toPoint())
        return nullptr;
    const QSize size = box.size().toSize();
    if (labelImage_.isNull() || labelImage_.devicePixelRatio() != ratio ||
        labelImage_.size() != size * ratio) {
        labelImage_ = QImage(size * ratio, QImage::Format_RGB32);
        labelImage_.setDevicePixelRatio(ratio);
        staleInImage_ = QRect(QPoint(0, 0), size);
    }
    if (!staleInImage_.isEmpty()) {
        // A rectangle at a time: a painter clips to a rectangle far faster than to a region.
        QPainter image(&labelImage_);
        for (const QRect& stale : staleInImage_) {
            image.setClipRect(stale);
            drawLabel(image, label, QRectF(QPointF(0, 0), box.size()), &stale);
        }
        staleInImage_ = QRegion();
    }
    return &labelImage_;
}

// A painter clipped to `only` needs no more than the glyphs whose ink meets it.
void PaintedView::drawLabel(QPainter& p, const Label& label, const QRectF& box,
                            const QRect* only) const {
    const Label::Look& look = label.look();
    p.fillRect(box, qColor(look.back));
    p.setPen(look.systemFore ? surface_.palette().color(QPalette::Active, QPalette::ButtonText)
                             : qColor(look.fore));
    // A label stops short of the windowed control beside it; a caption wider than that in
    // this face is narrowed to fit.
    const std::optional<GlyphLine>& glyphs = shownGlyphs_;
    if (glyphs && stretchToFit(Kind::Label, glyphs->width, box.width()) >= 100) {
        // The columns are the image's, whose left edge is the box's.
        const QPointF origin = box.topLeft() + QPointF(0, glyphs->ascent);
        p.drawGlyphRun(origin,
                       only ? glyphsMeeting(*glyphs, shownInkColumns_, *only) : glyphs->glyphs);
        return;
    }
    QFont font = fontFor(look.font);
    const QString caption = QString::fromStdString(label.caption());
    const qreal needed = glyphs ? glyphs->width : QFontMetricsF(font).horizontalAdvance(caption);
    const double stretch = stretchToFit(Kind::Label, needed, box.width());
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
std::optional<GlyphLine> PaintedView::fromGlyphs(const std::string& caption) {
    const auto& look = static_cast<const Label&>(control_).look();
    if (look.align != Align::Left)
        return std::nullopt;
    const QFont font = fontFor(look.font);
    if (!glyphTable_ || glyphTable_->font() != font)
        glyphTable_ = std::make_unique<GlyphTable>(font);
    return glyphTable_->line(QString::fromStdString(caption));
}

}  // namespace screen
