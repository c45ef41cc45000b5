// SPDX-License-Identifier: MIT
#pragma once
// The view of a picture box with no picture: a widget that fills itself with the box's back
// colour, paints the labels and lines that are the box's children, bottom first, and draws the
// box's frame over them. A screen reader hears the box's name and, as its description, the
// captions of the labels shown in it, in the order they were added. It draws no picture.

#include <QWidget>
#include <memory>
#include <vector>

#include "screen/controls.h"

namespace screen {

class PaintedView;
class WidgetView;

class BoxWidget : public QWidget {
    Q_OBJECT

public:
    BoxWidget(const PictureBox& box, QWidget* parent);

    // A painted child, above those added before it.
    void addPainted(const PaintedView* view) { painted_.push_back(view); }
    // The captions of the labels shown in the box, one a line.
    QString spokenText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const PictureBox& box_;
    std::vector<const PaintedView*> painted_;  // bottom first
    std::vector<QRect> shownAreas_;            // theirs, as a repaint reads them
};

// The view of a picture box with no picture, as a child of parent.
std::unique_ptr<WidgetView> makeBoxView(PictureBox& box, QWidget* parent);

}  // namespace screen
