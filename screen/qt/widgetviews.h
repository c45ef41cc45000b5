// SPDX-License-Identifier: MIT
#pragma once
// The views of the windowed controls: one Qt widget per control, kept in step with the control's
// properties.

#include <QWidget>
#include <memory>

#include "screen/controls.h"

namespace screen {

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
    Spoken described_;  // what the widget tells a reader
};

// Creates the view and its widget for a windowed control, as a child of parent.
std::unique_ptr<WidgetView> makeWidgetView(Control& control, QWidget* parent);

}  // namespace screen
