// SPDX-License-Identifier: MIT
#pragma once
// How a form gives its controls their names, places and looks: the one writer of what
// controls.h keeps read-only. A form builds itself once, in its constructor, before any window
// shows it; the builder knows no particular form.
//
//     screen::Builder b(*this);
//     b.place(ok, "ok", 8, 8, 80, 30);
//     b.look(ok, {face, font});
//     b.order({&ok, &name}, {&name, &ok});
//     b.fitToCaptions();

#include <string>
#include <vector>

#include "screen/controls.h"

namespace screen {

class Builder {
public:
    explicit Builder(Form& form) : form_(form) {}

    // A control's name and place; a child's place is in its parent's box.
    void place(Control& c, std::string name, float left, float top, float width, float height,
               Control* parent = nullptr);
    // What a screen reader says for the control.
    void describe(Control& c, Spoken spoken) { c.spoken_ = std::move(spoken); }
    template <class C>
    void look(C& c, typename C::Look look) {
        c.look_ = std::move(look);
    }
    // A label's caption starts as its look's.
    void look(Label& c, Label::Look look) {
        c.caption_ = look.caption;
        c.look_ = std::move(look);
    }
    // Every control of the form, topmost first, and the order of keyboard focus.
    void order(std::vector<Control*> stacking, std::vector<Control*> tabOrder);

    // Once the form is placed and ordered: every label of the form's own surface takes the size of
    // its caption in the face the backend draws (backend::captionExtent), short of the windowed
    // control to its right, and every check box widens to its caption's need, keeping its height.
    // The faces differ by machine, so the sizes a form gives are only where the fit starts.
    void fitToCaptions();

private:
    float roomRightOf(const Control& c, float height) const;

    Form& form_;
};

}  // namespace screen
