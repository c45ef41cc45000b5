// SPDX-License-Identifier: MIT
#pragma once
// The kinds of the pump's sleep: a header of its own, as the numbers shared with the page
// (shared.h) name them and the pump, which sleeps, draws on what shares them.

namespace screen::web {

// How the page resumes the program when it sleeps.
enum Sleep : int {
    kUntilInput = 0,  // an input, or the timer of ms when ms >= 0
    kYield = 1,       // the next message, or sooner an input
    kDraw = 2,        // the next message; inputs only queue
    kForever = 3,     // never: the program has ended
    kDrawn = 4,       // once the page has drawn its pictures (a hidden page: later); inputs queue
};

}  // namespace screen::web
