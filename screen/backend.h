// SPDX-License-Identifier: MIT
#pragma once
// What a backend of the toolkit layer provides, besides a view for each control (ControlView and
// FormView in controls.h). The model and the lesson reach a backend through these functions and
// those views alone; each backend defines every function here once, in its own folder.
//
// A backend's window takes the Form, creates a view for every control of form.stacking() by its
// kind (topmost first; windowed controls above the painted labels and lines), attaches them,
// raises the form's Load, shows itself and gives the focus to the first control of
// form.tabOrder() that is shown, enabled and can take it. It turns the user's input into calls
// made from inside its pump: Control::click, CheckBox::userToggle, TextBox::userEdited,
// ComboBox::userEdited and the form's KeyDown (key preview: every key once, before the focused
// control gets it, with the platform's virtual-key codes, 37 and 39 for the arrows).
//
// A picture (a PictureBox's look, the form's picture) is the name of an asset the program
// carries, assets/NAME.svg: a backend draws it unscaled at the asset's own size, and nothing for
// the empty name. A control's spoken() is what a screen reader is to say for it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/controls.h"

namespace screen::backend {

// Handles every event pending now, each handler to its end, and returns. Handlers may pump in
// turn.
void pumpPending();

// As pumpPending, but when nothing is pending it first blocks until the next event arrives or
// maxWaitMs milliseconds have passed; a negative maxWaitMs has no deadline. It must not spin.
void pumpOrWait(std::int32_t maxWaitMs);

// Ends the program at once with status 0: no further code of any interrupted handler runs.
[[noreturn]] void endProgram();

// Milliseconds of a monotonic clock, from any origin.
double monotonicMs();

// The size in whole pixels that a control of kind (Label or Check) needs to show caption (UTF-8)
// whole in the face this backend draws font with: for a label the caption's width (as far as
// its glyphs advance or their ink reaches, whichever is more) and the face's line height; for a
// check box also the box and its gap before the caption. Builder::fitToCaptions fits labels and
// check boxes with it while a form is built, before any window exists (the faces differ by
// machine). A backend that can only measure once its platform is up says so and aborts.
struct Extent {
    int width = 0, height = 0;
};
Extent captionExtent(Kind kind, const std::string& caption, const FontSpec& font);

// The bytes of the UI thread's stack still free below the caller's frame, called from that
// thread only. Runs nest in each other's pumps, each level a few kilobytes; the model drops a
// click that would start a run when this falls below its margin (toolkit.h). A backend that
// cannot tell returns SIZE_MAX.
std::size_t stackBytesLeft();

// --- Rules every backend keeps -------------------------------------------------------------

// Labels and line shapes are painted on the form's own surface, beneath every windowed
// control; every other kind is a windowed control, a view of its own that can take the focus.
constexpr bool isPainted(Kind kind) {
    return kind == Kind::Label || kind == Kind::Line;
}

// Views are created parents first: a child control goes into its parent's view, which exists
// by then. However they are made, they cover each other in form.stacking()'s order, topmost
// first, the windowed ones above the painted ones.

// The platform's virtual-key codes that the form's KeyDown gets, for the keys that the lesson
// or the toolkit's own controls act on (letters and digits have their upper-case character
// codes), and the bits of its shift state.
namespace key {
constexpr std::int16_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32, kEnd = 35,
                       kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46;
constexpr std::int16_t kShiftBit = 1, kControlBit = 2, kAltBit = 4;
}  // namespace key

// The space bar on a focused button clicks it, on a focused check box toggles it; the Tab key
// moves the focus to the next control of form.tabOrder() that is shown (with its parents) and
// enabled, Shift+Tab to the one before. A control that is hidden or disabled while it has the
// focus gives it to the next such control. Closing the window by its frame ends the program
// (endProgram), also while a run pauses or waits.

}  // namespace screen::backend
