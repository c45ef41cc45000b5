// SPDX-License-Identifier: MIT
// The manual run: the pupil steps the walk a fifth of a minute forwards or backwards with the
// step buttons or the arrow keys, until stepping past either end. Between steps the run waits in
// the event pump; StepDelta is the only channel from the step handlers to the run.
#include "lesson/pass.h"
#include "lesson/walk.h"
#include "screen/form1.h"
#include "screen/toolkit.h"

using namespace walk;

namespace {

// The platform's key codes of the arrow keys, which are also the character codes of "%" and "'".
constexpr std::int16_t kKeyLeft = '%';
constexpr std::int16_t kKeyRight = '\'';

}  // namespace

void Form1::Command2_Click() {
    // A click nested past what the stack holds is dropped; nothing else changes.
    if (!screen::RoomForAnotherRun())
        return;
    Text1.setFocus();
    Check1.setEnabled(false);
    Check3.setEnabled(false);
    if (Check1.value() == 0 && Check3.value() == 0)
        RunManual(kPlainTop, kPlainTop, shownWalk().plainLastStep);
    if (Check1.value() == 1 || Check3.value() == 1)
        RunManual(kHintTopA, kHintTopB, shownWalk().hintLastStep);
    Check1.setEnabled(true);
    Check3.setEnabled(true);
}

void Form1::RunManual(const std::int16_t& topA, const std::int16_t& topB,
                      const std::int16_t& lastStep) {
    // The run keeps the walk it started with.
    const Scene walk = shownWalk();
    syoki_Click();
    Picture2.setTop(topA);
    Picture3.setTop(topB);
    Elapsed = 0;
    while (Elapsed <= lastStep && Elapsed >= 0) {
        // Draw the step Elapsed; StepDelta is the step that led here (0 on the first pass).
        drawStartMarker(*this);
        const int from = Elapsed - StepDelta;
        moveWalker(Picture2, walk.pixels(Who::A, from, Elapsed));
        drawBarA(*this);
        if (Elapsed > walk.startStepB || from > walk.startStepB) {
            moveWalker(Picture3, walk.pixels(Who::B, from, Elapsed));
            drawBarB(*this);
        }
        placeDistanceReadouts(*this, walk);
        writeTimeReadouts(*this, walk);
        showHint3(Elapsed);
        // Wait for a step. The pump blocks until an event arrives, so waiting costs no CPU.
        StepDelta = 0;
        Command5.setEnabled(true);
        Command6.setEnabled(true);
        Command6.setFocus();
        while (StepDelta == 0) screen::DoEventsOrWait(-1);
        Elapsed += StepDelta;
    }
    if (walk.meets)
        drawMeetingMarker(*this, walk.meetingMarkerX);
    Command5.setEnabled(false);
    Command6.setEnabled(false);
}

void Form1::Command5_Click() {
    StepDelta = -2;
    Command5.setEnabled(false);
}

void Form1::Command6_Click() {
    StepDelta = 2;
    Command6.setEnabled(false);
}

// The arrow keys step a manual run from anywhere in the window, whatever the buttons' state;
// the key still reaches the focused control.
void Form1::Form_KeyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
    if (keyCode == kKeyLeft)
        Command5_Click();
    if (keyCode == kKeyRight)
        Command6_Click();
}
