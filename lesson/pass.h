// SPDX-License-Identifier: MIT
#pragma once
// The pieces of one step of the walk that the automatic and the manual run draw alike. Each
// piece tests the option box that governs it afresh, as the runs do at every step.

#include "lesson/walkmodel.h"
#include "screen/form1.h"

namespace walk {

// With hint 2, below step 50: the start marker at the bars' start, and the window repainted.
void drawStartMarker(Form1& f);
// Moves a figure by adding pixels to its left read back, stored as single precision.
void moveWalker(screen::PictureBox& figure, double pixels);
// With hint 2: walker A's or B's distance bar from the start to the figure's front.
void drawBarA(Form1& f);
void drawBarB(Form1& f);
// With hint 2: both distance read-outs beside their figures, with the step's metres.
void placeDistanceReadouts(Form1& f, const Scene& walk);
// With the time box: both walkers' minutes.
void writeTimeReadouts(Form1& f, const Scene& walk);
// With hint 2: the meeting marker at x.
void drawMeetingMarker(Form1& f, float x);

}  // namespace walk
