// SPDX-License-Identifier: MIT
// The automatic run: the whole walk, one step a tenth of a minute, with the pause from the speed
// box after every step. The pause pumps events, so the window stays live and other handlers
// (a reset, the time box, even a second run) run inside it.
#include "lesson/pass.h"
#include "lesson/speedvalue.h"
#include "lesson/walk.h"
#include "screen/form1.h"
#include "screen/toolkit.h"

using namespace walk;

// A run nested in this one's pause may end first; only the last automatic run to end enables
// the manual-run button and the hint boxes again, so that no manual run starts, and no hint
// changes, while an outer automatic run still pauses.
void Form1::Command1_Click() {
    // A click nested past what the stack holds is dropped; nothing else changes.
    if (!screen::RoomForAnotherRun())
        return;
    ++autoRunsInProgress_;
    Command2.setEnabled(false);
    Check1.setEnabled(false);
    Check3.setEnabled(false);
    if (Check1.value() == 0 && Check3.value() == 0)
        RunAuto(kPlainTop, kPlainTop, shownWalk().plainLastStep);
    if (Check1.value() == 1 || Check3.value() == 1)
        RunAuto(kHintTopA, kHintTopB, shownWalk().hintLastStep);
    if (--autoRunsInProgress_ > 0)
        return;
    Check1.setEnabled(true);
    Check3.setEnabled(true);
    Command2.setEnabled(true);
}

void Form1::RunAuto(const std::int16_t& topA, const std::int16_t& topB,
                    const std::int16_t& lastStep) {
    // The run keeps the walk it started with.
    const Scene walk = shownWalk();
    syoki_Click();
    Picture2.setTop(topA);
    Picture3.setTop(topB);
    const std::int16_t bound = lastStep;
    // Elapsed is the form's: a run nested in a pause leaves it past the bound, and this run
    // then ends too.
    for (Elapsed = 1; Elapsed <= bound; ++Elapsed) {
        drawStartMarker(*this);
        moveWalker(Picture2, walk.pixels(Who::A, Elapsed - 1, Elapsed));
        drawBarA(*this);
        if (Elapsed > walk.startStepB) {
            moveWalker(Picture3, walk.pixels(Who::B, Elapsed - 1, Elapsed));
            drawBarB(*this);
        }
        placeDistanceReadouts(*this, walk);
        writeTimeReadouts(*this, walk);
        showHint3(Elapsed);
        Pause(SpeedValue(Combo1.text()));
    }
    if (walk.meets)
        drawMeetingMarker(*this, walk.meetingMarkerX + kAutoMarkerShift);
}

// Waits ms milliseconds by the tick counter, pumping events: at least once for any pause above
// 0, not at all for 0 or less. The pause ends at the first reading past the deadline; between
// events the pump blocks until the next event or the deadline, so the wait costs no CPU.
void Form1::Pause(std::int32_t ms) {
    const std::uint32_t start = screen::GetTickCount();
    std::uint32_t latest = start;
    // The difference of two readings is right across the counter's wrap.
    while (static_cast<std::int64_t>(latest - start) < ms) {
        latest = screen::GetTickCount();
        const std::int64_t left = ms - static_cast<std::int64_t>(latest - start);
        if (left > 0)
            screen::DoEventsOrWait(static_cast<std::int32_t>(left));
        else
            screen::DoEvents();
    }
}
