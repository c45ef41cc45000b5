// SPDX-License-Identifier: MIT
// The browser edition's entry: builds the form in the page, raises Load, shows the title screen
// and runs the event loop. It never returns; the lesson ends through the quit button or by the
// tab being closed.
#include "screen/backend.h"
#include "screen/form1.h"
#include "screen/web/window.h"

int main() {
    static Form1 form;
    static screen::web::Window window(form);
    window.start();
    for (;;) screen::backend::pumpOrWait(-1);
}
