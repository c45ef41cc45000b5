// SPDX-License-Identifier: MIT
#pragma once
// The page's side of the pump: the form whose controls the queued inputs go to, and the yield
// that lets the browser draw.

#include "screen/controls.h"
#include "screen/web/sleep.h"

namespace screen::web {

// The form that the pump delivers inputs to; set once by the window.
void serve(Form& form);

// Gives the browser the chance to draw what changed, and comes back as soon as it has had it:
// no input handler runs meanwhile (inputs that arrive stay queued) and no animation frame is
// awaited.
void yieldToDraw();

// Comes back once the page has drawn a frame with what changed and its pictures decoded (or,
// while the page is out of view, after a while); no input handler runs meanwhile.
void yieldUntilDrawn();

// The pumps in progress, the page's main loop included: one more for every run that waits.
int pumpsInProgress();

}  // namespace screen::web
