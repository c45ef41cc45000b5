#pragma once
// The views that show a control: one Qt widget per windowed control, kept in step with the
// control's properties, and the painted view for labels and lines, which asks the window to
// repaint the area the control covered and covers now.

#include <QRect>
#include <QWidget>
#include <memory>

#include "screen/controls.h"

namespace screen {

class Window;

// Shows a windowed control's place, visibility and enabled state; subclasses add the rest.
class WidgetView : public ControlView {
public:
    WidgetView(Control& control, QWidget* widget);
    void sync() override;
    void takeFocus() override;
    QWidget* widget() const { return widget_; }

protected:
    virtual void syncContent() {}
    Control& control_;
    QWidget* widget_;
};

// Creates the view and its widget for a windowed control, as a child of parent.
std::unique_ptr<WidgetView> makeWidgetView(Control& control, QWidget* parent);

class PaintedView : public ControlView {
public:
    PaintedView(Control& control, Window& window);
    void sync() override;

private:
    Control& control_;
    Window& window_;
    QRect shown_;
};

}  // namespace screen
