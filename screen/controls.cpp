// SPDX-License-Identifier: MIT
#include "screen/controls.h"

#include <algorithm>

namespace screen {

double stretchToFit(Kind kind, double needed, double room) {
    // An empty or negative room also gives 100, so the division below only sees a positive room.
    if (needed <= room || room <= 0)
        return 100;
    const double least = kind == Kind::Label ? 50 : 60;
    // A label needing 300 pixels in 200 gets about 66.7; in 100 it would get 33.3 and is held at
    // 50, so its text still overruns.
    return std::max(least, 100 * room / needed);
}

bool Control::shown() const {
    for (const Control* c = this; c; c = c->parent())
        if (!c->visible())
            return false;
    return true;
}

bool Control::reachable() const {
    if (isPainted(kind_) || !shown())
        return false;
    for (const Control* c = this; c; c = c->parent())
        if (!c->enabled())
            return false;
    return true;
}

void Control::setFocus() {
    if (view_)
        view_->takeFocus();
}

void Control::removeObserver(ControlObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// By index: an observer may add another while it is told.
void Control::notifyObservers() {
    // The size is read afresh each turn, so an observer added during the round is told in it too.
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->changed();
}

void LineShape::setEnds(float x1, float y1, float x2, float y2) {
    // Each setter tells the view by itself, so one call can cause up to four syncs, with
    // half-moved lines between; moveEnds avoids that.
    setX1(x1);
    setX2(x2);
    setY1(y1);
    setY2(y2);
}

void LineShape::moveEnds(float x1, float y1, float x2, float y2) {
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_)
        return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    tell();
}

void Form::setOuterWidthTwips(int twips) {
    // Whole-number division drops the fraction: 10000 twips become 666 pixels.
    if (formView_)
        formView_->setOuterWidth(twips / kTwipsPerPixel);
}

void Form::Refresh() {
    if (formView_)
        formView_->repaintNow();
}

void Form::announce(const std::string& text) {
    if (formView_)
        formView_->announce(text);
}

namespace {

int depth(const Control& c) {
    int n = 0;
    for (const Control* p = c.parent(); p; p = p->parent()) ++n;
    return n;
}

}  // namespace

std::vector<Control*> Form::creationOrder(Stack stack) const {
    std::vector<Control*> from(stacking_);
    if (stack == Stack::BottomFirst)
        std::reverse(from.begin(), from.end());
    // The controls on the form first, then their children, then theirs.
    std::vector<Control*> order;
    // A parent's depth is one less than its child's, so going level by level puts it first; within
    // a level the order of from stays.
    for (int level = 0; order.size() < from.size(); ++level)
        for (Control* c : from)
            if (depth(*c) == level)
                order.push_back(c);
    return order;
}

Control* Form::nextFocusable(const Control* from, bool forward) const {
    const int n = static_cast<int>(tabOrder_.size());
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    // Starting at -1 or n makes the first step land on index 0 or n - 1.
    const int start =
        at == tabOrder_.end() ? (forward ? -1 : n) : static_cast<int>(at - tabOrder_.begin());
    for (int i = 1; i <= n; ++i) {
        // Adding n before the second remainder keeps k from going negative: with n = 30, one step
        // back from 0 gives 29. The last step, i == n, returns to a listed from itself, so it is
        // the answer when nothing else is reachable.
        const int k = ((start + (forward ? i : -i)) % n + n) % n;
        Control* c = tabOrder_[static_cast<std::size_t>(k)];
        if (c->reachable())
            return c;
    }
    return nullptr;
}

}  // namespace screen
