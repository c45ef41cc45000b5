// SPDX-License-Identifier: MIT
#pragma once
// The page's window behind a Form: an element with the form's name as its id, laid out in form
// pixels and scaled as a whole to the view, with an element for every control stacked as the
// form lists them (windowed controls above the painted labels and lines) and focused in its tab
// order. It serves the pump with its form.

#include <memory>
#include <vector>

#include "screen/controls.h"
#include "screen/web/views.h"

namespace screen::web {

class Window : public FormView {
public:
    explicit Window(Form& form);
    ~Window() override;

    // Raises Load, makes the elements of what the title screen shows and gives the focus to the
    // first control in the tab order that can take it; then, once the page has drawn it, makes
    // the rest.
    void start();

    // FormView
    void sync() override;
    void setOuterWidth(int pixels) override;
    void repaintNow() override;
    void announce(const std::string& text) override;

private:
    void createViews();

    Form& form_;
    Picture backdrop_;
    std::vector<std::unique_ptr<PageView>> views_;
};

}  // namespace screen::web
