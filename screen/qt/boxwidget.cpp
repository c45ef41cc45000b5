// SPDX-License-Identifier: MIT
#include "screen/qt/boxwidget.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include "screen/qt/colour.h"
#include "screen/qt/paintedview.h"
#include "screen/qt/widgetviews.h"

namespace screen {
namespace {

// Inline, as a repaint asks it of every view for each of its rectangles.
bool holds(const QRect& outer, const QRect& inner) {
    return outer.left() <= inner.left() && inner.right() <= outer.right() &&
           outer.top() <= inner.top() && inner.bottom() <= outer.bottom();
}

// A box's painted labels are no widgets, so a reader cannot reach them one by one; the box
// gives their captions as its own description, read when it takes the focus.
class BoxInterface : public QAccessibleWidget {
public:
    explicit BoxInterface(BoxWidget* box) : QAccessibleWidget(box, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return static_cast<const BoxWidget*>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className != QLatin1String("screen::BoxWidget"))
        return nullptr;
    return new BoxInterface(static_cast<BoxWidget*>(object));
}

}  // namespace

BoxWidget::BoxWidget(const PictureBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)factoryInstalled;
    if (box_.look().back)
        setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
}

QString BoxWidget::spokenText() const {
    QStringList lines;
    for (const PaintedView* view : painted_) {
        const Control& c = view->control();
        if (c.kind() == Kind::Label && c.visible())
            lines << QString::fromStdString(static_cast<const Label&>(c).caption());
    }
    return lines.join(QLatin1Char('\n'));
}

void BoxWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A run's step repaints a few small areas far apart (the live line, the ends of the graph's
    // lines, the road under the figures). Each is painted on its own, clipped to its
    // rectangle: a painter follows a rectangle far faster than the region they make together.
    // The views' areas side by side, read once: every rectangle is tried on every view.
    shownAreas_.clear();
    for (const PaintedView* view : painted_) shownAreas_.push_back(view->shownArea());
    for (const QRect& area : event->region()) {
        p.setClipRect(area);
        // A label hides what lies under it: a repaint within one (the live line's changed
        // digits) starts from the topmost such label.
        std::size_t first = painted_.size();
        while (first > 0 &&
               !(holds(shownAreas_[first - 1], area) && painted_[first - 1]->coversOpaquely(area)))
            --first;
        if (first > 0)
            --first;
        else if (const auto back = box_.look().back)
            p.fillRect(area, qColor(*back));
        for (std::size_t i = first; i < painted_.size(); ++i)
            if (meets(shownAreas_[i], area))
                painted_[i]->paint(p, area);
    }
    p.setClipping(false);
    // The frame and the focus mark lie within three pixels of the edge: a repaint inside
    // them (a run's steps repaint small areas of a big box) leaves them as they are.
    if (rect().adjusted(3, 3, -3, -3).contains(event->rect()))
        return;
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    if (const auto frame = box_.look().frame) {
        p.setPen(QPen(qColor(*frame), 1));
        p.drawRect(edge);
    }
    // The focus mark: a dashed ring just inside the frame, in the caption's black.
    if (hasFocus()) {
        QPen dashes(Qt::black, 1, Qt::CustomDashLine);
        dashes.setDashPattern({2, 2});
        p.setPen(dashes);
        p.drawRect(edge.adjusted(2, 2, -2, -2));
    }
}

// The labels are drawn as the box shows, the hidden ones too, rather than at the step of a run
// that first shows them.
void BoxWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    for (const PaintedView* view : painted_) view->prepare();
}

std::unique_ptr<WidgetView> makeBoxView(PictureBox& box, QWidget* parent) {
    auto view = std::make_unique<WidgetView>(box, new BoxWidget(box, parent));
    view->sync();
    return view;
}

}  // namespace screen
