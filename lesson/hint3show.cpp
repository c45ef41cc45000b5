// SPDX-License-Identifier: MIT
// The third hint: its box shows or hides the panel at once, and the panel follows the walk at
// every step the runs draw and at every reset. It changes nothing of the walk, so its box stays
// enabled during runs. The panel's items are written whether it shows or not, so that it is
// right the moment it is ticked; a setter that gets the value it has writes nothing.
#include "lesson/hint3live.h"
#include "screen/form1.h"

namespace {

void showWalkerLine(screen::LineShape& line, const hint3::WalkerLine& shown, float left,
                    float top) {
    line.setVisible(shown.drawn);
    line.moveEnds(shown.from.x - left, shown.from.y - top, shown.to.x - left, shown.to.y - top);
}

}  // namespace

void Form1::Check4_Click() {
    Picture4.setVisible(Check4.value() != 0);
}

void Form1::showHint3(std::int16_t elapsed) {
    const hint3::LiveState s = hint3::liveState(elapsed);
    hint3.live->setCaption(s.line);
    for (screen::Control* c : hint3.fromMeeting) c->setVisible(s.caughtUp);
    // The board's items lie in the panel's coordinates, the graph's points in the form's.
    showWalkerLine(*hint3.walkerA, s.graphA, Picture4.left(), Picture4.top());
    showWalkerLine(*hint3.walkerB, s.graphB, Picture4.left(), Picture4.top());
}
