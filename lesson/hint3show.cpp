// SPDX-License-Identifier: MIT
// The third hint: its box shows or hides the panel at once, and the panel follows the walk at
// every step the runs draw and at every reset. It excludes the first two hints, as they exclude
// each other: ticking it clears them, so that the figures walk on the road in the band the
// board leaves, in view above the board, where they were across; ticking either of them clears
// it. It changes nothing else of the walk, so its box stays enabled during runs. The panel's
// items are written only while it shows, and all at once when it is ticked: a hidden board
// written at every step cost a plain run a fifth of its drawing. A setter that gets the value
// it has writes nothing.
#include "lesson/hint3live.h"
#include "lesson/walkmodel.h"
#include "screen/form1.h"

namespace {

void showWalkerLine(screen::LineShape& line, const hint3::WalkerLine& shown, float left,
                    float top) {
    line.setVisible(shown.drawn);
    line.moveEnds(shown.from.x - left, shown.from.y - top, shown.to.x - left, shown.to.y - top);
}

}  // namespace

void Form1::Check4_Click() {
    const bool ticked = Check4.value() != 0;
    if (ticked) {
        // Clearing a hint puts the figures back at the start of the road; they keep their place
        // across, so that a run goes on where it was.
        const float leftA = Picture2.left(), leftB = Picture3.left();
        const bool hinted = Check1.value() != 0 || Check3.value() != 0;
        Check1.setValue(0);
        Check3.setValue(0);
        if (hinted) {
            Picture2.setLeft(leftA);
            Picture3.setLeft(leftB);
        }
    }
    Picture4.setVisible(ticked);
    if (ticked)
        showHint3(Elapsed);
}

void Form1::showHint3(std::int16_t elapsed) {
    if (!Picture4.visible())
        return;
    // The board follows the walk shown, however its numbers came (the set-up, the address).
    if (hint3.walk->numbers != shownWalk().numbers())
        applyHint3Walk(shownWalk().walk);
    const hint3::LiveState s = hint3::liveState(*hint3.walk, *hint3.board, elapsed);
    hint3.live->setCaption(s.line);
    for (screen::Control* c : hint3.fromReveal) c->setVisible(s.revealed);
    // The board's items lie in the panel's coordinates, the graph's points in the form's.
    const float left = Picture4.left(), top = Picture4.top();
    showWalkerLine(*hint3.walkerA, s.graphA, left, top);
    showWalkerLine(*hint3.restA, s.restA, left, top);
    showWalkerLine(*hint3.walkerB, s.graphB, left, top);
    showWalkerLine(*hint3.restB, s.restB, left, top);
}
