// SPDX-License-Identifier: MIT
#include "screen/headless/window.h"

#include <algorithm>
#include <cmath>

#include "screen/backend.h"

namespace screen::headless {
namespace {

// Keeps an in-memory record of what a form shows and feeds user input into it. Constructing a
// Window makes and attaches a View for each control in the form's creation order; a view's sync
// copies the control's state, then reports to the Window, which repairs the focus and tells the
// observers. Input runs the other way, through the controls' own methods. Both paths share the
// focus pointer, so a handler that hides or disables a control can move the focus in the middle of
// an input.
int nearest(float v) {
    return static_cast<int>(std::lround(v));
}

std::string textOf(const Control& c) {
    switch (c.kind()) {
        case Kind::Button:
            return static_cast<const CommandButton&>(c).caption();
        case Kind::Check:
            return std::to_string(static_cast<const CheckBox&>(c).value());
        case Kind::Text:
            return static_cast<const TextBox&>(c).text();
        case Kind::Combo:
            return static_cast<const ComboBox&>(c).text();
        case Kind::Label:
            return static_cast<const Label&>(c).caption();
        case Kind::Form:
        case Kind::Line:
        case Kind::Picture:
            break;
    }
    return {};
}

}  // namespace

View::View(Control& control, Window& window) : control_(control), window_(window) {
    sync();
    // The first sync counted itself; starting again from 0 leaves changes() with later syncs only.
    changes_ = 0;
}

void View::sync() {
    shown_.visible = control_.visible();
    shown_.enabled = control_.enabled();
    if (control_.kind() == Kind::Line) {
        const auto& line = static_cast<const LineShape&>(control_);
        shown_.left = nearest(line.x1());
        shown_.top = nearest(line.y1());
        shown_.x2 = nearest(line.x2());
        shown_.y2 = nearest(line.y2());
    } else {
        shown_.left = nearest(control_.left());
        shown_.top = nearest(control_.top());
        // The size is rounded apart from the place: left 10.4 and width 20.4 give 10 + 20 = 30,
        // though the exact edge, 30.8, would round to 31.
        shown_.x2 = shown_.left + nearest(control_.width());
        shown_.y2 = shown_.top + nearest(control_.height());
    }
    shown_.text = textOf(control_);
    ++changes_;
    window_.changed(control_);
}

void View::takeFocus() {
    window_.focusOn(&control_);
}

Observer::Observer(Window& window) : window_(window) {
    window_.observers_.push_back(this);
}

Observer::~Observer() {
    auto& list = window_.observers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Window::Window(Form& form) : form_(form), outerWidth_(static_cast<int>(std::lround(form.width()))) {
    for (Control* c : form_.creationOrder(Form::Stack::TopmostFirst)) {
        owned_.push_back(std::make_unique<View>(*c, *this));
        views_[c] = owned_.back().get();
        created_.push_back(c);
        c->attach(owned_.back().get());
    }
    form_.attachForm(this);
    sync();
}

// Detaches while the views still exist, since owned_ is freed only after this body; the form must
// outlive the window.
Window::~Window() {
    form_.attachForm(nullptr);
    for (Control* c : form_.stacking()) c->attach(nullptr);
}

void Window::start() {
    if (form_.onLoad)
        form_.onLoad();
    focus_ = form_.firstFocusable();
}

void Window::click(Control& c) {
    if (!c.reachable())
        return;
    focusOn(&c);
    if (c.kind() == Kind::Button)
        c.click();
    else if (c.kind() == Kind::Check)
        static_cast<CheckBox&>(c).userToggle();
}

void Window::key(std::int16_t code, std::int16_t shift) {
    // Noted before KeyDown runs, because that handler may move the focus. If it does, the key is
    // dropped below rather than given to the newly focused control; Tab instead moves on from
    // wherever the handler left the focus.
    Control* target = focus_;
    if (form_.onKeyDown)
        form_.onKeyDown(code, shift);
    if (code == backend::key::kTab)
        return moveFocus((shift & backend::key::kShiftBit) == 0);
    if (!target || target != focus_ || !target->reachable())
        return;
    const bool space = code == backend::key::kSpace;
    if (target->kind() == Kind::Button && (space || code == backend::key::kEnter))
        target->click();
    else if (target->kind() == Kind::Check && space)
        static_cast<CheckBox*>(target)->userToggle();
}

void Window::edit(Control& c, const std::string& text) {
    if (c.kind() == Kind::Text)
        static_cast<TextBox&>(c).userEdited(text);
    else if (c.kind() == Kind::Combo)
        static_cast<ComboBox&>(c).userEdited(text);
    else
        return;
    views_.at(&c)->sync();  // the edit line shows what the user typed
}

void Window::close() {
    backend::endProgram();
}

void Window::sync() {
    backdrop_ = form_.picture();
    changed(form_);
}

void Window::setOuterWidth(int pixels) {
    outerWidth_ = std::max(1, pixels);
}

void Window::repaintNow() {
    ++repaints_;
    // Walks a copy, as a callback may add or remove observers. The search before each call skips
    // one destroyed earlier in the round; one added during it waits for the next.
    const std::vector<Observer*> now = observers_;
    for (Observer* o : now)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->repainted();
}

void Window::announce(const std::string& text) {
    announced_.push_back(text);
}

void Window::changed(const Control& c) {
    // A control hidden or disabled with the focus gives it to the next one that can take it.
    if (focus_ && !focus_->reachable())
        moveFocus(true);
    const std::vector<Observer*> now = observers_;
    for (Observer* o : now)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->changed(c);
}

void Window::focusOn(Control* c) {
    if (c && c->reachable())
        focus_ = c;
}

void Window::moveFocus(bool forward) {
    focus_ = form_.nextFocusable(focus_, forward);
}

}  // namespace screen::headless
