// SPDX-License-Identifier: MIT
#pragma once
// The page's side of the pump: the form whose controls the queued inputs go to, and the yield
// that lets the browser draw.

#include "screen/controls.h"

namespace screen::web {

// How the page resumes the program when it sleeps (shared with the page, shared.h).
enum Sleep : int {
    kUntilInput = 0,  // an input, or the timer of ms when ms >= 0
    kYield = 1,       // the next message, or sooner an input
    kDraw = 2,        // the next message; inputs only queue
    kForever = 3,     // never: the program has ended
};

// The form that the pump delivers inputs to; set once by the window.
void serve(Form& form);

// Gives the browser the chance to draw what changed, and comes back as soon as it has had it:
// no input handler runs meanwhile (inputs that arrive stay queued) and no animation frame is
// awaited.
void yieldToDraw();

// The pumps in progress, the page's main loop included: one more for every run that waits.
int pumpsInProgress();

}  // namespace screen::web
