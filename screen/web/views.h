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

// A control's view, which makes the control's element once the form's Load has run: start
// makes it unless it can wait for finish, after the title screen is drawn (a hidden panel's).
class PageView : public ControlView {
public:
    virtual void start() = 0;
    virtual void finish() = 0;
};

// Creates the control's view; index is its place in the form's stacking order. The view passes
// the form's focus on when its control can no longer hold it.
std::unique_ptr<PageView> makeView(const Form& form, Control& control, int index, int zIndex,
                                   int tabIndex, int parentIndex);

// Fits the texts that changed and show (a label's caption, a text box's text) to their boxes,
// as the page is about to draw.
void fitShownTexts();

}  // namespace screen::web
