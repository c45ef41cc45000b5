// SPDX-License-Identifier: MIT
#include "screen/controls.h"

namespace screen {

void Control::setFocus() {
    if (view_)
        view_->takeFocus();
}

void Control::place(std::string name, float left, float top, float width, float height,
                    Control* parent) {
    name_ = std::move(name);
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    parent_ = parent;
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
