// SPDX-License-Identifier: MIT
#pragma once
// One user input as the page's listeners report it, and its delivery to the model. The page
// only queues inputs; the pump delivers them, one at a time, each handler to its end. A click
// or a tick reaches a control only when it is shown (with its parents) and enabled at the time
// it is handled, as a widget that was hidden or disabled meanwhile takes no click.

#include <cstdint>
#include <string>

#include "screen/controls.h"

namespace screen::web {

enum class InputKind : int {
    Click = 0,   // a command button was clicked
    Toggle = 1,  // a check box was clicked
    Edit = 2,    // the user changed a text box's or the combo box's text
    Key = 3,     // a key was pressed anywhere in the page (the key's name and shift state)
};

struct Input {
    InputKind kind;
    int control;  // index in the form's stacking order; unused for keys
    std::int16_t shift;
    std::string text;  // the edited text, or the key's name
};

// Whether a control inside another lies wholly beyond that one's area, where nothing of it
// shows: a focus holder, which takes keys but shows and says no text.
bool outsideParent(const Control& control);

void deliver(Form& form, const Input& input);

}  // namespace screen::web
