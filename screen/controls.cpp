#include "screen/controls.h"

namespace screen {

void Control::setVisible(bool v) {
    if (visible_ == v)
        return;
    visible_ = v;
    changed();
}

void Control::setEnabled(bool v) {
    if (enabled_ == v)
        return;
    enabled_ = v;
    changed();
}

void Control::setLeft(float v) {
    if (left_ == v)
        return;
    left_ = v;
    changed();
}

void Control::setTop(float v) {
    if (top_ == v)
        return;
    top_ = v;
    changed();
}

void Control::setSize(float width, float height) {
    width_ = width;
    height_ = height;
    changed();
}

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

void CommandButton::setCaption(std::string c) {
    if (caption_ == c)
        return;
    caption_ = std::move(c);
    changed();
}

void CheckBox::setValue(std::int16_t v) {
    if (value_ == v)
        return;
    value_ = v;
    changed();
    click();
}

void TextBox::setText(std::string t) {
    if (text_ == t)
        return;
    text_ = std::move(t);
    changed();
}

void LineShape::setX1(float v) {
    if (x1_ == v)
        return;
    x1_ = v;
    changed();
}

void LineShape::setY1(float v) {
    if (y1_ == v)
        return;
    y1_ = v;
    changed();
}

void LineShape::setX2(float v) {
    if (x2_ == v)
        return;
    x2_ = v;
    changed();
}

void LineShape::setY2(float v) {
    if (y2_ == v)
        return;
    y2_ = v;
    changed();
}

void LineShape::setEnds(float x1, float y1, float x2, float y2) {
    setX1(x1);
    setX2(x2);
    setY1(y1);
    setY2(y2);
}

void ComboBox::setText(std::string t) {
    if (text_ == t)
        return;
    text_ = std::move(t);
    changed();
}

void Form::setPicture(Picture p) {
    if (picture_ == p)
        return;
    picture_ = p;
    changed();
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
