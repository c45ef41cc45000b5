// SPDX-License-Identifier: MIT
#pragma once
// What a backend of the toolkit layer provides, besides a view for each control (ControlView and
// FormView in controls.h). The model and the lesson reach a backend through these functions and
// those views alone; each backend defines every function here once, in its own folder.
//
// A backend's window takes the Form, creates a view for every control of form.stacking() by its
// kind (windowed controls above the painted labels and lines), attaches them, raises the form's
// Load, shows itself and gives the focus to form.firstFocusable(). It turns the user's input into
// calls made from inside its pump: Control::click, CheckBox::userToggle, TextBox::userEdited,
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

// The query of the address the program was opened at, as the address has it (percent-encoded),
// without its "?"; empty where the program has no address (the desktop) or the address no query.
std::string addressQuery();
// Puts query in the place of the address's query (none when empty) without a new entry in the
// browser's history; where the program has no address, there is nothing to write.
void replaceAddressQuery(const std::string& query);

// --- Rules every backend keeps -------------------------------------------------------------

// Which kinds are painted (isPainted), the order in which views are made (Form::creationOrder),
// who may be clicked or focused (Control::reachable), where the focus goes (Form::firstFocusable,
// Form::nextFocusable) and how far a text too wide for its box is narrowed (stretchToFit) are
// the toolkit's (controls.h): a backend asks them and never decides them itself. However the
// views are made, they cover each other in form.stacking()'s order, topmost first, the windowed
// ones above the painted ones.

// The platform's virtual-key codes that the form's KeyDown gets, and the bits of its shift
// state. A backend turns its platform's keys into these codes and no others; a key with no code
// here (0) is not passed on.
namespace key {
constexpr std::int16_t kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18,
                       kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35,
                       kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45,
                       kDelete = 46;
constexpr std::int16_t kShiftBit = 1, kControlBit = 2, kAltBit = 4;

// Letters and digits have their upper-case character codes; any other character has none.
constexpr std::int16_t ofCharacter(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z'))
        return static_cast<std::int16_t>(c);
    if (c >= U'a' && c <= U'z')
        return static_cast<std::int16_t>(c - U'a' + U'A');
    return 0;
}

// The function keys F1 to F12 (n from 1 to 12).
constexpr std::int16_t ofFunctionKey(int n) {
    return n >= 1 && n <= 12 ? static_cast<std::int16_t>(111 + n) : 0;
}
}  // namespace key

// The space bar or Enter on a focused button clicks it, the space bar on a focused check box
// toggles it; the Tab key moves the focus to Form::nextFocusable, Shift+Tab backward, and a
// focused control that is hidden or disabled gives the focus on in the same way. Closing the
// window by its frame ends the program (endProgram), also while a run pauses or waits.

}  // namespace screen::backend
