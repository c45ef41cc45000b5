// SPDX-License-Identifier: MIT
#include "screen/web/views.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "screen/web/dom.h"
#include "screen/web/input.h"

namespace screen::web {

int wholePixel(float v) {
    return static_cast<int>(std::lround(v));
}

namespace {

class ElementView;

// The views whose text is to be fitted to its box before the page next draws.
std::vector<ElementView*>& unfitted() {
    static std::vector<ElementView*> views;
    return views;
}

// What an element shows of any control: its place and whether it is shown and enabled. Only
// what changed is passed on to the page.
class ElementView : public ControlView {
public:
    ElementView(Control& control, int index, const Form& form)
        : control_(control), index_(index), form_(form) {}
    ~ElementView() override {
        if (fitting_)
            std::erase(unfitted(), this);
    }

    // Fits the text to the box if the control shows; false while it waits.
    bool fitIfShown() {
        if (!control_.shown())
            return false;
        fit();
        fitting_ = false;
        return true;
    }

    void sync() override {
        // Inside a hidden box nothing shows: the page is told when the box is shown again,
        // not at every change meanwhile (a run writes the third hint's board at every step).
        if (const Control* box = control_.parent(); box && !box->shown())
            return;
        syncPlace();
        // A browser drops the focus to the document the moment its element can no longer hold
        // it, so which control had it is asked before the page is told.
        const bool losing = (enabled_.value_or(false) && !control_.enabled()) ||
                            (visible_.value_or(false) && !control_.visible());
        const int focused = losing ? dom::focused() : -1;
        if (enabled_ != control_.enabled())
            dom::setEnabled(index_, *(enabled_ = control_.enabled()));
        syncContent();
        if (!(said_ == control_.spoken())) {
            said_ = control_.spoken();
            dom::describe(index_, said_.name.c_str(), said_.description.c_str());
        }
        const bool showing = !visible_.value_or(true) && control_.visible();
        if (visible_ != control_.visible())
            dom::setShown(index_, *(visible_ = control_.visible()));
        if (showing)
            syncChildren();
        if (focused >= 0)
            passFocusOn(*form_.stacking().at(static_cast<std::size_t>(focused)));
    }

    void takeFocus() override {
        if (control_.reachable())
            dom::focus(index_);
    }

protected:
    virtual void syncPlace() {
        const Box now{wholePixel(control_.left()), wholePixel(control_.top()),
                      wholePixel(control_.width()), wholePixel(control_.height())};
        if (place_ == now)
            return;
        place_ = now;
        dom::place(index_, now.left, now.top, now.width, now.height);
    }
    virtual void syncContent() {}
    virtual void fit() {}

    // Measuring a text takes the page a tenth of a millisecond, so a text is fitted to its box
    // when the page is about to draw, and only once it shows: the lesson's boxes and all they
    // hold are built shown, and hidden before the title screen.
    void fitLater() {
        if (!fitting_)
            unfitted().push_back(this);
        fitting_ = true;
    }

    Control& control_;
    const int index_;
    Spoken said_;  // what the element tells a reader

private:
    // Everything inside the box, boxes before what they hold (the creation order).
    void syncChildren() {
        for (Control* c : form_.creationOrder(Form::Stack::TopmostFirst))
            for (const Control* p = c->parent(); p; p = p->parent())
                if (p == &control_ && c->view()) {
                    c->view()->sync();
                    break;
                }
    }

    // The toolkit's rule: a focused control that is hidden or disabled (itself or by a parent)
    // gives the focus on as Tab would.
    void passFocusOn(const Control& focused) {
        if (focused.reachable())
            return;
        if (Control* next = form_.nextFocusable(&focused, true))
            next->setFocus();
    }

    const Form& form_;
    struct Box {
        int left, top, width, height;
        friend bool operator==(const Box&, const Box&) = default;
    };
    std::optional<Box> place_;
    std::optional<bool> enabled_, visible_;
    bool fitting_ = false;
};

class ButtonView : public ElementView {
public:
    ButtonView(CommandButton& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        dom::lookButton(index, dom::css(model.look().face), model.look().font);
    }

protected:
    void syncContent() override {
        if (caption_ != model_.caption())
            dom::setCaption(index_, *(caption_ = model_.caption()));
    }

private:
    CommandButton& model_;
    std::optional<std::string> caption_;
};

class CheckView : public ElementView {
public:
    CheckView(CheckBox& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        const CheckBox::Look& look = model.look();
        dom::lookCheck(index, look.caption, dom::css(look.back), dom::css(look.fore), look.font);
    }

protected:
    void syncContent() override {
        const bool ticked = model_.value() != 0;
        if (ticked_ != ticked)
            dom::setChecked(index_, *(ticked_ = ticked));
    }

private:
    CheckBox& model_;
    std::optional<bool> ticked_;
};

// A text box narrows a text too wide for it until it fits. A focus holder shows no text.
class TextView : public ElementView {
public:
    TextView(TextBox& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        const TextBox::Look& look = model.look();
        dom::lookText(index, look.alignRight, look.systemBack ? "" : dom::css(look.back),
                      look.font);
    }

protected:
    void syncContent() override {
        const std::string& text = outsideParent(model_) ? kNoText : model_.text();
        if (text_ == text)
            return;
        text_ = text;
        dom::setValue(index_, *text_, 0);  // the box holds its text at once
        fitLater();
    }
    void fit() override {
        const dom::Fit fit = dom::measureValue(index_, *text_);
        dom::setValue(index_, *text_, stretchToFit(Kind::Text, fit.needed, fit.room));
    }

private:
    static inline const std::string kNoText;
    TextBox& model_;
    std::optional<std::string> text_;
};

class ComboView : public ElementView {
public:
    ComboView(ComboBox& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        std::string items;
        for (const auto& item : model.look().items) items += (items.empty() ? "" : "\n") + item;
        dom::lookCombo(index, items, model.look().font);
    }

protected:
    void syncContent() override {
        if (text_ != model_.text())
            dom::setValue(index_, *(text_ = model_.text()), 0);
    }

private:
    ComboBox& model_;
    std::optional<std::string> text_;
};

class PictureView : public ElementView {
public:
    PictureView(PictureBox& model, int index, const Form& form) : ElementView(model, index, form) {
        const PictureBox::Look& look = model.look();
        if (!look.picture.empty()) {
            dom::lookPicture(index, look.picture.c_str());
            return;
        }
        const auto colour = [](const std::optional<Rgb>& c) { return c ? dom::css(*c) : ""; };
        dom::lookBox(index, colour(look.back), colour(look.frame));
    }
};

// Painted on the form's surface (or its parent box's): an opaque box with its caption as text,
// narrowed to the box's width where it is wider.
class LabelView : public ElementView {
public:
    LabelView(Label& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        const Label::Look& look = model.look();
        dom::lookLabel(index, look.caption, dom::css(look.back),
                       look.systemFore ? "ButtonText" : dom::css(look.fore), look.font);
        if (look.align != Align::Left)
            dom::alignLabel(index, look.align);
        caption_ = look.caption;
    }

protected:
    void syncPlace() override {
        ElementView::syncPlace();
        const int width = wholePixel(control_.width());
        if (width_ == width)
            return;
        width_ = width;
        fitLater();
    }
    void syncContent() override {
        if (caption_ == model_.caption())
            return;
        dom::setLabelCaption(index_, caption_ = model_.caption());
        fitLater();
    }
    void fit() override {
        dom::narrowCaption(index_, stretchToFit(Kind::Label, dom::captionWidth(index_), *width_));
    }

private:
    Label& model_;
    std::string caption_;
    std::optional<int> width_;
};

// Painted on the form's surface (or its parent box's): its end points are its place.
class LineView : public ElementView {
public:
    LineView(LineShape& model, int index, const Form& form)
        : ElementView(model, index, form), model_(model) {
        dom::lookLine(index, dom::css(model.look().colour));
        if (model.look().dashed)
            dom::dashLine(index, dom::css(model.look().colour), wholePixel(model.look().penWidth));
    }

protected:
    void syncPlace() override {
        const Ends now{wholePixel(model_.x1()), wholePixel(model_.y1()), wholePixel(model_.x2()),
                       wholePixel(model_.y2())};
        if (ends_ == now)
            return;
        ends_ = now;
        dom::placeLine(index_, now.x1, now.y1, now.x2, now.y2, wholePixel(model_.look().penWidth));
    }

private:
    struct Ends {
        int x1, y1, x2, y2;
        friend bool operator==(const Ends&, const Ends&) = default;
    };
    LineShape& model_;
    std::optional<Ends> ends_;
};

std::unique_ptr<ControlView> viewOf(Control& c, int index, const Form& f) {
    switch (c.kind()) {
        case Kind::Button:
            return std::make_unique<ButtonView>(static_cast<CommandButton&>(c), index, f);
        case Kind::Check:
            return std::make_unique<CheckView>(static_cast<CheckBox&>(c), index, f);
        case Kind::Text:
            return std::make_unique<TextView>(static_cast<TextBox&>(c), index, f);
        case Kind::Combo:
            return std::make_unique<ComboView>(static_cast<ComboBox&>(c), index, f);
        case Kind::Picture:
            return std::make_unique<PictureView>(static_cast<PictureBox&>(c), index, f);
        case Kind::Label:
            return std::make_unique<LabelView>(static_cast<Label&>(c), index, f);
        case Kind::Line:
            return std::make_unique<LineView>(static_cast<LineShape&>(c), index, f);
        case Kind::Form:
            break;
    }
    return nullptr;
}

}  // namespace

void fitShownTexts() {
    std::erase_if(unfitted(), [](ElementView* v) { return v->fitIfShown(); });
}

std::unique_ptr<ControlView> makeView(const Form& form, Control& control, int index, int zIndex,
                                      int tabIndex, int parentIndex) {
    dom::create(index, control.kind(), parentIndex, zIndex, tabIndex, control.name());
    std::unique_ptr<ControlView> view = viewOf(control, index, form);
    if (control.spoken().heading)
        dom::heading(index);
    control.attach(view.get());
    view->sync();
    return view;
}

}  // namespace screen::web
