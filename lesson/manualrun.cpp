// The manual run: the pupil steps the walk a fifth of a minute forwards or backwards with the
// step buttons or the arrow keys, until stepping past either end. Between steps the run waits in
// the event pump; StepDelta is the only channel from the step handlers to the run.
#include "lesson/readouts.h"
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
    Text1.setFocus();
    Check1.setEnabled(false);
    Check3.setEnabled(false);
    if (Check1.value() == 0 && Check3.value() == 0)
        RunManual(kPlainTop, kPlainTop, kPlainLastStep);
    if (Check1.value() == 1 || Check3.value() == 1)
        RunManual(kHintTopA, kHintTopB, kHintLastStep);
    Check1.setEnabled(true);
    Check3.setEnabled(true);
}

void Form1::RunManual(const std::int16_t& topA, const std::int16_t& topB,
                      const std::int16_t& lastStep) {
    syoki_Click();
    Picture2.setTop(topA);
    Picture3.setTop(topB);
    Elapsed = 0;
    while (Elapsed <= lastStep && Elapsed >= 0) {
        // Draw the step Elapsed; StepDelta is the step that led here (0 on the first pass).
        if (Elapsed < kStartMarkerBelow && Check3.value() != 0) {
            Line4.setX1(kBarStartX);
            Line4.setX2(kBarStartX);
            Line4.setY1(kMarkerTop);
            Line4.setY2(kMarkerBottom);
            Refresh();
        }
        Picture2.setLeft(static_cast<float>(Picture2.left() + StepDelta * kPixelsPerStepA));
        if (Check3.value() != 0) {
            Line3.setX1(kBarStartX);
            Line3.setX2(Picture2.left() + Picture2.width());
            Line3.setY1(kBarAY);
            Line3.setY2(kBarAY);
        }
        if (Elapsed > kStartStepB || Elapsed - StepDelta > kStartStepB) {
            Picture3.setLeft(static_cast<float>(Picture3.left() + StepDelta * kPixelsPerStepB));
            if (Check3.value() != 0) {
                Line5.setX1(kBarStartX);
                Line5.setX2(Picture3.left() + Picture3.width());
                Line5.setY1(kBarBY);
                Line5.setY2(kBarBY);
            }
        }
        if (Check3.value() != 0) {
            Text2.setTop(Picture2.top() + kReadoutDown);
            Text2.setLeft(Picture2.left() - kReadoutLeft);
            Text2.setText(DistanceTextA(Elapsed));
            Text3.setTop(Picture3.top() + kReadoutDown);
            Text3.setLeft(Picture3.left() - kReadoutLeft);
            Text3.setText(DistanceTextB(Elapsed));
        }
        if (Check2.value() != 0) {
            Text4.setText(MinutesTextA(Elapsed));
            Text5.setText(MinutesTextB(Elapsed));
        }
        // Wait for a step. The pump blocks until an event arrives, so waiting costs no CPU.
        StepDelta = 0;
        Command5.setEnabled(true);
        Command6.setEnabled(true);
        Command6.setFocus();
        while (StepDelta == 0) screen::DoEventsOrWait(-1);
        Elapsed += StepDelta;
    }
    if (Check3.value() != 0) {
        Line7.setX1(kMeetingXManual);
        Line7.setX2(kMeetingXManual);
        Line7.setY1(kMarkerTop);
        Line7.setY2(kMarkerBottom);
    }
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
