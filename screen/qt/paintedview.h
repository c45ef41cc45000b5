// SPDX-License-Identifier: MIT
#pragma once
// The view of a label or a line shape: painted on the window's surface, under the windowed
// controls, or on its parent box's (boxwidget.h) in the box's coordinates. It owns the control's
// rectangle and its painting; when the control changes it asks the surface to repaint the area it
// covered and covers now. The window paints the views in stacking order, bottom first.

#include <QImage>
#include <QLineF>
#include <QRect>
#include <QRegion>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/controls.h"
#include "screen/qt/glyphline.h"

class QPainter;
class QWidget;

namespace screen {

// Whether two rectangles share a pixel, inline: a box tries every rectangle of a step's repaint
// on every view it holds. An empty rectangle may pass; paint turns it away.
inline bool meets(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

class PaintedView : public ControlView {
public:
    PaintedView(Control& control, QWidget& surface);
    ~PaintedView() override;
    void sync() override;

    // The area the control covers now in surface pixels; empty while it is hidden.
    QRect area() const;
    // Paints the control when it is shown and its area meets dirty.
    void paint(QPainter& p, const QRegion& dirty) const;
    // The same for a rectangle, inline.
    void paint(QPainter& p, const QRect& dirty) const {
        if (!shown_.isEmpty() && !dirty.isEmpty() && meets(shown_, dirty))
            draw(p, &dirty);
    }
    // The area as last synced, which is the area now: every change syncs.
    const QRect& shownArea() const { return shown_; }
    const Control& control() const { return control_; }
    // Whether the control paints every pixel of area, within its shown area, with nothing
    // showing through: a label on whole pixels does, its back first.
    bool coversOpaquely(const QRect& area) const;
    // Draws a label ahead of its first paint, shown or not yet, so that showing it later (the
    // third hint's working, revealed during a run) only copies it.
    void prepare() const;

private:
    QLineF line() const;          // a line shape's ends while it is shown
    std::string caption() const;  // a label's caption
    QRect changedArea(const QRect& now, const QLineF& nowLine) const;
    QRegion captionChangedArea(const std::optional<GlyphLine>& now) const;
    void captionChanged(const std::string& nowCaption, const QRect& now);
    // only, when given, is the rectangle the painter is clipped to.
    void draw(QPainter& p, const QRect* only = nullptr) const;
    void paintLine(QPainter& p, const LineShape& line, const QRect* only) const;
    void paintLabel(QPainter& p, const Label& label) const;
    const QImage* labelImage(qreal ratio) const;
    void drawLabel(QPainter& p, const Label& label, const QRectF& box,
                   const QRect* only = nullptr) const;

    Control& control_;
    QWidget& surface_;
    QRect shown_;
    QLineF shownLine_;
    std::optional<GlyphLine> fromGlyphs(const std::string& caption);

    std::string shownCaption_;  // a label's, as last drawn
    // A caption the program has written, laid out from its glyphs where the table can.
    std::optional<GlyphLine> shownGlyphs_;
    std::vector<std::pair<int, int>> shownInkColumns_;  // each glyph's, with a pixel round it
    std::unique_ptr<GlyphTable> glyphTable_;
    mutable QImage labelImage_;     // a label as drawn, at the surface's pixel ratio
    mutable QRegion staleInImage_;  // where labelImage_ is to be drawn again, in its own pixels
};

}  // namespace screen
