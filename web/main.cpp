// SPDX-License-Identifier: MIT
// The browser edition's entry: builds the form in the page, raises Load, shows the title screen
// and runs the event loop. It never returns; the lesson ends through the quit button or by the
// tab being closed.
#include "screen/backend.h"
#include "screen/form1.h"
#include "screen/web/pump.h"
#include "screen/web/window.h"

int main() {
    static Form1 form;
    // The browser has its turn between building the form and making its page, so that neither
    // half holds up a tap or a frame as long as the two together would on a slow tablet; the
    // page still shows the line that says it is loading.
    screen::web::yieldToDraw();
    static screen::web::Window window(form);
    window.start();
    for (;;) screen::backend::pumpOrWait(-1);
}
