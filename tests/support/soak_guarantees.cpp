// SPDX-License-Identifier: MIT
// The Qt driver's own guarantee, checked after every event with the shared ones: every widget
// shows the state and value of its control.
#include <QAbstractButton>

#include "screen/qt/window.h"
#include "soak.h"

namespace soak {

void Driver::viewsShowTheirControls() {
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f_.syoki, &f_.end, &f_.Command1, &f_.Command2, &f_.Command5, &f_.Command6, &f_.Check1,
             &f_.Check2, &f_.Check3, &f_.Text2, &f_.Text3, &f_.Text4, &f_.Text5, &f_.Combo1,
             &f_.Picture1, &f_.Picture2, &f_.Picture3}) {
        const QWidget* w = w_.widgetOf(*c);
        expect(w && !w->isHidden() == c->visible() && w->isEnabled() == c->enabled(),
               "the widget of " + c->name() + " shows another state");
    }
    for (const screen::CheckBox* box : {&f_.Check1, &f_.Check2, &f_.Check3}) {
        auto* w = static_cast<const QAbstractButton*>(w_.widgetOf(*box));
        expect(w->isChecked() == (box->value() != 0),
               "the box of " + box->name() + " shows another value");
    }
}

}  // namespace soak
