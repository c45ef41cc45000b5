// SPDX-License-Identifier: MIT
#pragma once
// The views of the controls in the page: one element per control, kept in step with the
// control's properties. Windowed controls (buttons, check boxes, text boxes, the combo box,
// picture boxes) are real HTML controls; labels and lines are painted elements under them.
// Places are shown at the nearest whole pixel of the single-precision values the model keeps.

#include <memory>

#include "screen/controls.h"

namespace screen::web {

int wholePixel(float v);

// Creates the control's element and its view; index is its place in the form's stacking order.
// The view passes the form's focus on when its control can no longer hold it.
std::unique_ptr<ControlView> makeView(const Form& form, Control& control, int index, int zIndex,
                                      int tabIndex, int parentIndex);

// Fits the texts that changed and show (a label's caption, a text box's text) to their boxes,
// as the page is about to draw.
void fitShownTexts();

}  // namespace screen::web
