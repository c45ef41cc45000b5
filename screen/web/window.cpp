// SPDX-License-Identifier: MIT
#include "screen/web/window.h"

#include <algorithm>

#include "screen/web/dom.h"
#include "screen/web/pump.h"

namespace screen::web {
namespace {

int indexOf(const std::vector<Control*>& list, const Control* c) {
    const auto it = std::find(list.begin(), list.end(), c);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace

Window::Window(Form& form) : form_(form) {
    const Form::Look& look = form.look();
    dom::createForm(form.name(), look.caption, look.clientWidth, look.clientHeight,
                    dom::css(look.back), look.closing);
    createViews();
    form_.attachForm(this);
    sync();
    serve(form_);
}

Window::~Window() {
    form_.attachForm(nullptr);
    for (Control* c : form_.stacking()) c->attach(nullptr);
}

// Each control's element gets its z-index from the stacking order (the windowed layer above the
// painted one) and its tab index from the tab order; a child goes into its parent's element,
// made before it.
void Window::createViews() {
    const auto& stacking = form_.stacking();
    const int n = static_cast<int>(stacking.size());
    for (Control* c : form_.creationOrder(Form::Stack::TopmostFirst)) {
        const int index = indexOf(stacking, c);
        const int z = isPainted(c->kind()) ? n - index : 2 * n - index;
        const int tab = indexOf(form_.tabOrder(), c) + 1;
        views_.push_back(makeView(form_, *c, index, z, tab, indexOf(stacking, c->parent())));
    }
}

void Window::start() {
    if (form_.onLoad)
        form_.onLoad();
    for (const auto& view : views_) view->start();  // in the creation order: boxes first
    if (Control* first = form_.firstFocusable())
        first->setFocus();
    yieldUntilDrawn();
    for (const auto& view : views_) view->finish();
}

void Window::sync() {
    if (backdrop_ == form_.picture())
        return;
    backdrop_ = form_.picture();
    dom::setBackdrop(backdrop_.c_str());
}

// The page draws no frame: the client area is the whole width.
void Window::setOuterWidth(int pixels) {
    dom::setFormWidth(std::max(1, pixels));
}

void Window::repaintNow() {
    yieldToDraw();
}

void Window::announce(const std::string& text) {
    dom::say(text);
}

}  // namespace screen::web
