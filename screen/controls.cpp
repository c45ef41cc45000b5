// SPDX-License-Identifier: MIT
#include "screen/controls.h"

#include <algorithm>

namespace screen {

void Control::setFocus() {
    if (view_)
        view_->takeFocus();
}

void Control::removeObserver(ControlObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// By index: an observer may add another while it is told.
void Control::notifyObservers() {
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->changed();
}

void LineShape::setEnds(float x1, float y1, float x2, float y2) {
    setX1(x1);
    setX2(x2);
    setY1(y1);
    setY2(y2);
}

void Form::setOuterWidthTwips(int twips) {
    if (formView_)
        formView_->setOuterWidth(twips / kTwipsPerPixel);
}

void Form::Refresh() {
    if (formView_)
        formView_->repaintNow();
}

}  // namespace screen
