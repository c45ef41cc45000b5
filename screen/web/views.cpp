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

// Where a control's element goes: its place in the stacking order, its z-index, its tab index
// and its box's place in the stacking order (-1: the form).
struct Slot {
    int index, zIndex, tabIndex, parentIndex;
};

// Whether the control's element can wait until the title screen is drawn: a box that holds it
// is hidden, and none shows a picture (its children go into a frame beside it in the form,
// which is placed as the first of them is made).
bool canWait(const Control& c) {
    bool hidden = false;
    for (const Control* p = c.parent(); p; p = p->parent()) {
        if (p->kind() == Kind::Picture &&
            !static_cast<const PictureBox*>(p)->look().picture.empty())
            return false;
        hidden = hidden || !p->visible();
    }
    return hidden;
}

// What an element shows of any control: its place and whether it is shown and enabled. Only
// what changed is passed on to the page. The elements are made once the form's Load has run,
// in the order the controls were made; those inside a hidden panel once the title screen is
// drawn, which they then do not hold up.
class ElementView : public PageView {
public:
    ElementView(Control& control, const Slot& slot, const Form& form)
        : control_(control), index_(slot.index), slot_(slot), form_(form) {}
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

    void start() override {
        if (!canWait(control_))
            make();
    }
    void finish() override {
        if (!made_)
            make();
    }

    void sync() override {
        // Inside a hidden box nothing shows: the page is told when the box is shown again,
        // not at every change meanwhile (a run writes the third hint's board at every step).
        if (!made_)
            return;
        if (const Control* box = control_.parent(); box && !box->shown())
            return;
        syncAll();
    }

    void takeFocus() override {
        if (made_ && control_.reachable())
            dom::focus(index_);
    }

protected:
    // What the page is told at every change.
    void syncAll() {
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

    // Gives the new element the control's look, which never changes.
    virtual void look() {}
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
    // Makes the element, with the control as it is (also inside a hidden box).
    void make() {
        dom::create(index_, control_.kind(), slot_.parentIndex, slot_.zIndex, slot_.tabIndex,
                    control_.name());
        look();
        if (control_.spoken().heading)
            dom::heading(index_);
        made_ = true;
        syncAll();
    }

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

    const Slot slot_;
    const Form& form_;
    struct Box {
        int left, top, width, height;
        friend bool operator==(const Box&, const Box&) = default;
    };
    std::optional<Box> place_;
    std::optional<bool> enabled_, visible_;
    bool fitting_ = false;
    bool made_ = false;
};

class ButtonView : public ElementView {
public:
    ButtonView(CommandButton& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        dom::lookButton(index_, dom::css(model_.look().face), model_.look().font);
    }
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
    CheckView(CheckBox& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        const CheckBox::Look& look = model_.look();
        dom::lookCheck(index_, look.caption, dom::css(look.back), dom::css(look.fore), look.font);
    }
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
    TextView(TextBox& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        const TextBox::Look& look = model_.look();
        dom::lookText(index_, look.alignRight, look.systemBack ? "" : dom::css(look.back),
                      look.font);
    }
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
    ComboView(ComboBox& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        std::string items;
        for (const auto& item : model_.look().items) items += (items.empty() ? "" : "\n") + item;
        dom::lookCombo(index_, items, model_.look().font);
    }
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
    PictureView(PictureBox& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        const PictureBox::Look& look = model_.look();
        if (!look.picture.empty()) {
            dom::lookPicture(index_, look.picture.c_str());
            return;
        }
        const auto colour = [](const std::optional<Rgb>& c) { return c ? dom::css(*c) : ""; };
        dom::lookBox(index_, colour(look.back), colour(look.frame));
    }

private:
    PictureBox& model_;
};

// Painted on the form's surface (or its parent box's): an opaque box with its caption as text,
// narrowed to the box's width where it is wider.
class LabelView : public ElementView {
public:
    LabelView(Label& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        const Label::Look& look = model_.look();
        dom::lookLabel(index_, look.caption, dom::css(look.back),
                       look.systemFore ? "ButtonText" : dom::css(look.fore), look.font);
        if (look.align != Align::Left)
            dom::alignLabel(index_, look.align);
        caption_ = look.caption;
    }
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
    LineView(LineShape& model, const Slot& slot, const Form& form)
        : ElementView(model, slot, form), model_(model) {}

protected:
    void look() override {
        dom::lookLine(index_, dom::css(model_.look().colour));
        if (model_.look().dashed)
            dom::dashLine(index_, dom::css(model_.look().colour),
                          wholePixel(model_.look().penWidth));
    }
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

std::unique_ptr<PageView> viewOf(Control& c, const Slot& slot, const Form& f) {
    switch (c.kind()) {
        case Kind::Button:
            return std::make_unique<ButtonView>(static_cast<CommandButton&>(c), slot, f);
        case Kind::Check:
            return std::make_unique<CheckView>(static_cast<CheckBox&>(c), slot, f);
        case Kind::Text:
            return std::make_unique<TextView>(static_cast<TextBox&>(c), slot, f);
        case Kind::Combo:
            return std::make_unique<ComboView>(static_cast<ComboBox&>(c), slot, f);
        case Kind::Picture:
            return std::make_unique<PictureView>(static_cast<PictureBox&>(c), slot, f);
        case Kind::Label:
            return std::make_unique<LabelView>(static_cast<Label&>(c), slot, f);
        case Kind::Line:
            return std::make_unique<LineView>(static_cast<LineShape&>(c), slot, f);
        case Kind::Form:
            break;
    }
    return nullptr;
}

}  // namespace

void fitShownTexts() {
    std::erase_if(unfitted(), [](ElementView* v) { return v->fitIfShown(); });
}

std::unique_ptr<PageView> makeView(const Form& form, Control& control, int index, int zIndex,
                                   int tabIndex, int parentIndex) {
    std::unique_ptr<PageView> view = viewOf(control, {index, zIndex, tabIndex, parentIndex}, form);
    control.attach(view.get());
    return view;
}

}  // namespace screen::web
