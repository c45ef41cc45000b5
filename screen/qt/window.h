// SPDX-License-Identifier: MIT
#pragma once
// The Qt window behind a Form: it creates a widget for every windowed control (buttons, check
// boxes, text boxes, the combo box, picture boxes), stacked as the form lists them, and paints
// the background, its picture and the painted controls (labels and lines) on its own surface
// underneath. It turns Qt's input into the form's events: clicks, key preview, closing the
// window.

#include <QImage>
#include <QMargins>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "screen/controls.h"

namespace screen {

class PaintedView;

class Window : public QWidget, public FormView {
public:
    explicit Window(Form& form);
    ~Window() override;

    // Raises Load, shows the window and gives the focus to the first control in the tab order
    // that can take it.
    void start();

    QWidget* widgetOf(const Control& c) const;
    Form& form() const { return form_; }

    // FormView
    void sync() override;
    void setOuterWidth(int pixels) override;
    void repaintNow() override;
    void announce(const std::string& text) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void createViews();
    void passFocusOn(QWidget* old, QWidget* now);
    const Control* controlOf(const QWidget* w) const;
    void keepWithinMinimum(int clientWidth);
    QRect workArea() const;
    QMargins normalFrame();

    Form& form_;
    QMargins normalFrame_;
    QImage background_;
    Picture backgroundPicture_;
    std::vector<std::unique_ptr<ControlView>> views_;
    // The widget of each windowed control, as the window made them: whatever else watches a
    // control, this is where its widget is found.
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::vector<const PaintedView*> painted_;  // bottom first
};

}  // namespace screen
