// SPDX-License-Identifier: MIT
// The headless driver's own guarantee, checked after every event with the shared ones: every
// view shows the state, value and text of its control, and the focus rests where it can.
#include "soak.h"

namespace soak {

void Driver::viewsShowTheirControls() {
    const auto& window = lesson_.window();
    for (const screen::Control* c : f_.stacking()) {
        const screen::headless::Shown& shown = window.viewOf(*c).shown();
        expect(shown.visible == c->visible() && shown.enabled == c->enabled(),
               "the view of " + c->name() + " shows another state");
    }
    for (const screen::CheckBox* box : {&f_.Check1, &f_.Check2, &f_.Check3})
        expect(window.viewOf(*box).shown().text == std::to_string(box->value()),
               "the view of " + box->name() + " shows another value");
    expect(window.viewOf(f_.Combo1).shown().text == f_.Combo1.text(),
           "the speed box shows another text");
    const screen::Control* focus = window.focus();
    expect(!focus || window.reachable(*focus),
           "the focus rests on " + (focus ? focus->name() : "-") + ", which cannot take it");
}

}  // namespace soak
