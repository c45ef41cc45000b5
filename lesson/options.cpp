// SPDX-License-Identifier: MIT
// The hint and time options. The hint boxes exclude each other: ticking one clears the others
// from code, which runs their Click handlers at once, inside the write, before this handler
// changes anything else (the third hint's handler is in hint3show.cpp).
#include "lesson/walk.h"
#include "screen/form1.h"

using namespace walk;

namespace {

void setPlace(screen::Control& c, float top, float left) {
    c.setTop(top);
    c.setLeft(left);
}

}  // namespace

void Form1::Check1_Click() {
    const bool ticked = Check1.value() != 0;
    if (ticked) {
        Check3.setValue(0);
        Check4.setValue(0);
    }
    Line2.setVisible(ticked);
    Line6.setVisible(ticked);
    Label4.setVisible(ticked);
    Label5.setVisible(ticked);
    setPlace(Picture2, ticked ? kHintTopA : kPlainTop, 67);
    setPlace(Picture3, ticked ? kHintTopB : kPlainTop, 67);
}

void Form1::Check3_Click() {
    const bool ticked = Check3.value() != 0;
    if (ticked) {
        Check1.setValue(0);
        Check4.setValue(0);
    }
    Line2.setVisible(ticked);
    Line6.setVisible(ticked);
    setPlace(Picture2, ticked ? kHintTopA : kPlainTop, 67);
    // Unticked, walker B's figure stands 6 pixels left of walker A's.
    setPlace(Picture3, ticked ? kHintTopB : kPlainTop, ticked ? 67 : 61);
    Label4.setVisible(ticked);
    Label5.setVisible(ticked);
    Text2.setVisible(ticked);
    Text3.setVisible(ticked);
}

void Form1::Check2_Click() {
    const bool ticked = Check2.value() != 0;
    for (screen::Control* c :
         std::initializer_list<screen::Control*>{&Label1, &Label2, &Label11, &Text4, &Text5})
        c->setVisible(ticked);
}
