// SPDX-License-Identifier: MIT
#include "screen/builder.h"

#include <algorithm>

#include "screen/backend.h"

namespace screen {

void Builder::place(Control& c, std::string name, float left, float top, float width, float height,
                    Control* parent) {
    c.name_ = std::move(name);
    c.left_ = left;
    c.top_ = top;
    c.width_ = width;
    c.height_ = height;
    c.parent_ = parent;
}

void Builder::order(std::vector<Control*> stacking, std::vector<Control*> tabOrder) {
    form_.stacking_ = std::move(stacking);
    form_.tabOrder_ = std::move(tabOrder);
}

// How far a painted control at c may reach to the right before a windowed control of the form
// would cover it (those lie above the labels): the nearest one on its rows, in its place at
// creation.
float Builder::roomRightOf(const Control& c, float height) const {
    float room = 1e9f;
    for (const Control* w : form_.stacking_) {
        if (w->kind_ == Kind::Label || w->kind_ == Kind::Line || w->parent_)
            continue;
        const bool sameRows = w->top_ < c.top_ + height && c.top_ < w->top_ + w->height_;
        if (sameRows && w->left_ > c.left_)
            room = std::min(room, w->left_ - c.left_);
    }
    return room;
}

// The check boxes first: a label's room depends only on where the windowed controls start,
// which widening a box does not move.
void Builder::fitToCaptions() {
    for (Control* c : form_.stacking_) {
        if (c->kind_ != Kind::Check)
            continue;
        const auto& look = static_cast<CheckBox*>(c)->look_;
        const auto size = backend::captionExtent(Kind::Check, look.caption, look.font);
        c->width_ = std::max(c->width_, static_cast<float>(size.width));
    }
    for (Control* c : form_.stacking_) {
        if (c->kind_ != Kind::Label || c->parent_)
            continue;
        const auto& look = static_cast<Label*>(c)->look_;
        const auto size = backend::captionExtent(Kind::Label, look.caption, look.font);
        c->height_ = static_cast<float>(size.height);
        c->width_ = std::min(static_cast<float>(size.width), roomRightOf(*c, c->height_));
    }
}

}  // namespace screen
