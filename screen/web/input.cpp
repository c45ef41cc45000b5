// SPDX-License-Identifier: MIT
#include "screen/web/input.h"

#include "screen/web/keycodes.h"

namespace screen::web {

// Hands one queued input to the form's model. A key goes to the form's handler, the other kinds to
// one control picked by its index, whose kind is checked before it is cast. The test here takes a
// control's place as relative to its immediate parent, and touching an edge counts as outside: in
// a parent 100 wide, a left of 100 is outside and 99 is not.
bool outsideParent(const Control& control) {
    const Control* p = control.parent();
    return p && (control.left() >= p->width() || control.top() >= p->height() ||
                 control.left() + control.width() <= 0 || control.top() + control.height() <= 0);
}

void deliver(Form& form, const Input& input) {
    if (input.kind == InputKind::Key) {
        const std::int16_t code = virtualKeyCode(input.text);
        // A key without a virtual code ends here, as does any key while the form has no handler.
        if (code != 0 && form.onKeyDown)
            form.onKeyDown(code, input.shift);
        return;
    }
    const auto& controls = form.stacking();
    // The sign is tested first, since a negative index cast to size_t would turn into a huge one.
    if (input.control < 0 || static_cast<std::size_t>(input.control) >= controls.size())
        return;
    Control& c = *controls[static_cast<std::size_t>(input.control)];
    switch (input.kind) {
        case InputKind::Click:
            if (c.kind() == Kind::Button && c.reachable())
                c.click();
            break;
        case InputKind::Toggle:
            if (c.kind() == Kind::Check && c.reachable())
                static_cast<CheckBox&>(c).userToggle();
            break;
        case InputKind::Edit:
            // The page already shows the text; the model follows whatever state the box is in.
            if (c.kind() == Kind::Text)
                static_cast<TextBox&>(c).userEdited(input.text);
            else if (c.kind() == Kind::Combo)
                static_cast<ComboBox&>(c).userEdited(input.text);
            break;
        case InputKind::Key:
            break;
    }
}

}  // namespace screen::web
