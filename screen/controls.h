// SPDX-License-Identifier: MIT
#pragma once
// The controls of the toolkit layer: plain objects that keep their own properties and tell
// their on-screen view when a property changes. They hold no type of any backend, so a form's
// code can use them without knowing what draws them. Positions are single-precision pixels of
// the form's client area (of the parent box for a child), kept exactly as written; a view shows
// the nearest whole pixel.
//
// Each kind has a look (colours, fonts, fixed captions, pictures), given once by the form that
// builds it (through a Builder, builder.h) and read-only afterwards, and the properties the
// program writes while it runs, whose setters tell the view. A property that no view would show
// after a write has no setter. Nothing here knows any particular form.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace screen {

class Builder;

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

// An em height in pixels; 0 means the toolkit's default font.
struct FontSpec {
    int pixelSize = 0;
    bool bold = false;
};

enum class Kind { Form, Button, Check, Text, Label, Line, Picture, Combo };

// Where a label's caption sits across its box.
enum class Align { Left, Centre, Right };

// Labels and line shapes are painted on the surface of the form (or of the picture box that is
// their parent), beneath every windowed control on it; every other kind is a windowed control, a
// view of its own that can take the focus.
constexpr bool isPainted(Kind kind) {
    return kind == Kind::Label || kind == Kind::Line;
}

// The stretch, in percent of its face's width, at which a control of kind (Label or Text) draws
// a text `needed` pixels wide in `room` pixels: 100 when it fits, else narrowed (same height)
// until it does, but no further than the kind allows (a label to half its width, a text box to
// 60 %), so that a caption stays legible and a read-out's digits all show. A backend whose
// fonts take whole percents cuts the fraction off.
double stretchToFit(Kind kind, double needed, double room);

// A picture is named by the form that shows it; a backend draws the asset of that name at the
// asset's own size. The empty name is no picture.
using Picture = std::string;

// What a screen reader says for a control, whatever draws it: an accessible name where the
// control's caption does not say it (empty: the caption is the name) and a short description.
// Both empty: the control says nothing of its own.
struct Spoken {
    std::string name, description;
    bool empty() const { return name.empty() && description.empty(); }
    friend bool operator==(const Spoken&, const Spoken&) = default;
};

// What a control needs from whatever draws it.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void sync() = 0;  // a property changed: show the control as it now is
    virtual void takeFocus() {}
};

// Something besides the view that watches a control's properties (a recorder, a test's probe).
class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void changed() = 0;  // a property changed, and the view has been told
};

class Control {
public:
    explicit Control(Kind kind) : kind_(kind) {}
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    const Spoken& spoken() const { return spoken_; }
    // What a reader says may follow what the control shows (a figure's speed).
    void setSpoken(Spoken s) { set(spoken_, std::move(s)); }

    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { set(enabled_, v); }

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v) { set(left_, v); }
    void setTop(float v) { set(top_, v); }

    // Whether the control is in view: shown, with every parent.
    bool shown() const;
    // Whether the user can reach the control by mouse or keyboard: a windowed control, shown and
    // enabled, with every parent. Only a reachable control takes a click or the focus.
    bool reachable() const;

    // Gives the keyboard focus to this control, when it can take it.
    void setFocus();

    // The Click handler, raised by the view for a user's click and by code where the toolkit
    // says so (a check box's value written from code).
    std::function<void()> onClick;
    void click() {
        if (onClick)
            onClick();
    }

    // The view's side: the one view that shows this control, or none.
    void attach(ControlView* view) { view_ = view; }
    ControlView* view() const { return view_; }

    // Observers are told of every change after the view, in the order they came; they never
    // take the view's place. An observer removes itself before it goes.
    void addObserver(ControlObserver* observer) { observers_.push_back(observer); }
    void removeObserver(ControlObserver* observer);

protected:
    // Writes a property the view shows, and tells the view and the observers when the value
    // changed.
    template <class T>
    bool set(T& property, T value) {
        if (property == value)
            return false;
        property = std::move(value);
        tell();
        return true;
    }
    // Tells the view and the observers that properties changed.
    void tell() {
        if (view_)
            view_->sync();
        if (!observers_.empty())
            notifyObservers();
    }

private:
    friend class Builder;
    void notifyObservers();

    Kind kind_;
    std::string name_;
    Control* parent_ = nullptr;
    Spoken spoken_;
    ControlView* view_ = nullptr;
    std::vector<ControlObserver*> observers_;
    bool visible_ = true;
    bool enabled_ = true;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// A graphical-style command button: a face in its own colour with a centred caption.
class CommandButton : public Control {
public:
    struct Look {
        Rgb face{192, 192, 192};
        FontSpec font;
    };
    CommandButton() : Control(Kind::Button) {}
    const Look& look() const { return look_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }

private:
    friend class Builder;
    Look look_;
    std::string caption_;
};

// Writing a new value from code raises the Click handler at once, inside the write; writing the
// value the box already has raises nothing. A user's click toggles the value, then raises Click.
class CheckBox : public Control {
public:
    struct Look {
        std::string caption;
        Rgb back{255, 255, 255}, fore{0, 0, 0};
        FontSpec font;
    };
    CheckBox() : Control(Kind::Check) {}
    const Look& look() const { return look_; }
    std::int16_t value() const { return value_; }
    void setValue(std::int16_t v) {
        if (set(value_, v))
            click();
    }
    void userToggle() { setValue(value_ ? 0 : 1); }

private:
    friend class Builder;
    Look look_;
    std::int16_t value_ = 0;
};

class TextBox : public Control {
public:
    struct Look {
        bool alignRight = false;
        bool systemBack = true;  // the platform's window colour rather than back
        Rgb back{255, 255, 255};
        FontSpec font;
    };
    TextBox() : Control(Kind::Text) {}
    const Look& look() const { return look_; }
    const std::string& text() const { return text_; }
    void setText(std::string t) { set(text_, std::move(t)); }
    // The user's edit, which the view already shows.
    void userEdited(std::string t) { text_ = std::move(t); }

private:
    friend class Builder;
    Look look_;
    std::string text_;
};

// A label painted on the surface of the form (or of the picture box it is a child of) with an
// opaque background. Builder::fitToCaptions gives a label of the form the size of its caption in
// the face the backend draws, short of the windowed control beside it; a child keeps the box
// its parent's layout gives it. A view draws a caption wider than the label narrowed to the
// label's width. The caption starts as the look's and the program may write it.
class Label : public Control {
public:
    struct Look {
        std::string caption;
        Rgb back{255, 255, 255}, fore{0, 0, 0};
        bool systemFore = false;  // the platform's button-text colour rather than fore
        FontSpec font;
        Align align = Align::Left;
    };
    Label() : Control(Kind::Label) {}
    const Look& look() const { return look_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { set(caption_, std::move(c)); }

private:
    friend class Builder;
    Look look_;
    std::string caption_;
};

// A solid or dashed line painted on the surface of the form (or of its parent picture box). Its
// end points are its place; left and top are not used. A dashed line's dashes start at its
// first end.
class LineShape : public Control {
public:
    struct Look {
        float penWidth = 1;
        Rgb colour{0, 0, 0};
        bool dashed = false;  // dashes of three pen widths with gaps of two
    };
    LineShape() : Control(Kind::Line) {}
    const Look& look() const { return look_; }
    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setX1(float v) { set(x1_, v); }
    void setY1(float v) { set(y1_, v); }
    void setX2(float v) { set(x2_, v); }
    void setY2(float v) { set(y2_, v); }
    // Both end points, written X1, X2, Y1, Y2 in that order.
    void setEnds(float x1, float y1, float x2, float y2);
    // Both end points in one change: the view sees the line go from its old place to the new
    // one, never a line with one end moved, so a line that grows along itself is redrawn only
    // where it grew.
    void moveEnds(float x1, float y1, float x2, float y2);

private:
    friend class Builder;
    Look look_;
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// A borderless box that draws its picture unscaled from its top-left corner. Hiding it hides
// its children. A box with no picture may instead fill itself with a back colour and draw a
// one-pixel frame inside its edge; labels and lines that are its children are painted on it,
// in its own coordinates, clipped to it.
class PictureBox : public Control {
public:
    struct Look {
        Picture picture;
        std::optional<Rgb> back, frame;  // none: nothing drawn beneath the picture or the children
    };
    PictureBox() : Control(Kind::Picture) {}
    const Look& look() const { return look_; }

private:
    friend class Builder;
    Look look_;
};

// An editable drop-down list: a text the user edits or picks from the items; it raises no
// event of its own.
class ComboBox : public Control {
public:
    struct Look {
        std::vector<std::string> items;
        FontSpec font;
    };
    ComboBox() : Control(Kind::Combo) {}
    const Look& look() const { return look_; }
    const std::string& text() const { return text_; }
    void setText(std::string t) { set(text_, std::move(t)); }
    // The user's edit or choice from the list, which the view already shows.
    void userEdited(std::string t) { text_ = std::move(t); }

private:
    friend class Builder;
    Look look_;
    std::string text_;
};

// What the form needs from its window beyond a control's view.
class FormView : public ControlView {
public:
    virtual void setOuterWidth(int pixels) = 0;  // frame included
    virtual void repaintNow() = 0;
};

// The form: a window with a background colour and picture, its controls and key preview.
class Form : public Control {
public:
    static constexpr int kTwipsPerPixel = 15;
    enum class ScaleMode { Twip, Pixel };
    struct Look {
        std::string caption;
        Rgb back{255, 255, 255};
        int clientWidth = 0, clientHeight = 0;  // at creation
    };

    Form() : Control(Kind::Form) {}
    const Look& look() const { return look_; }

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode m) { scaleMode_ = m; }
    const Picture& picture() const { return picture_; }
    void setPicture(Picture p) { set(picture_, std::move(p)); }
    // The window's outer width, frame included, in twips.
    void setOuterWidthTwips(int twips);
    // Draws the window and all its controls before it returns.
    void Refresh();

    // Key preview: raised for every key pressed in the window before the focused control gets
    // it, with the platform's key code and shift state.
    std::function<void(std::int16_t keyCode, std::int16_t shift)> onKeyDown;
    std::function<void()> onLoad;

    // Every control, in the order in which they cover each other (topmost first), and the order
    // of keyboard focus.
    const std::vector<Control*>& stacking() const { return stacking_; }
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }

    // Every control in the order in which a backend makes their views: each after its parent
    // (a child goes into its parent's view), otherwise topmost first, or bottom first for a
    // platform that stacks a later view above an earlier one.
    enum class Stack { TopmostFirst, BottomFirst };
    std::vector<Control*> creationOrder(Stack stack) const;

    // The control that takes the focus when the window shows: the first reachable one of the
    // tab order, or none.
    Control* firstFocusable() const { return nextFocusable(nullptr, true); }
    // Where Tab moves the focus from `from` (Shift+Tab: backward): the next reachable control
    // of the tab order, round its end; from a control outside the order, the first (the last).
    // The focused control loses the focus in the same way when it is hidden or disabled.
    Control* nextFocusable(const Control* from, bool forward) const;

    void attachForm(FormView* view) {
        formView_ = view;
        attach(view);
    }

private:
    friend class Builder;
    Look look_;
    ScaleMode scaleMode_ = ScaleMode::Twip;
    Picture picture_;
    FormView* formView_ = nullptr;
    std::vector<Control*> stacking_;
    std::vector<Control*> tabOrder_;
};

}  // namespace screen
