// SPDX-License-Identifier: MIT
#include "lesson/pass.h"

#include "lesson/readouts.h"
#include "lesson/walk.h"

namespace walk {
namespace {

bool hint2(const Form1& f) {
    return f.Check3.value() != 0;
}

// The bar ends at the figure's right edge as it stands now, so the figure must be moved before its
// bar is drawn.
void drawBar(screen::LineShape& bar, const screen::PictureBox& figure, float y) {
    bar.setEnds(kBarStartX, y, figure.width() + figure.left(), y);
}

// Top and left are taken from the figure, so this too belongs after moveWalker; the read-out then
// follows the figure on either road.
void placeReadout(screen::TextBox& readout, const screen::PictureBox& figure, std::string text) {
    readout.setTop(figure.top() + kReadoutDown);
    readout.setLeft(figure.left() - kReadoutLeft);
    readout.setText(std::move(text));
}

}  // namespace

void drawStartMarker(Form1& f) {
    if (f.Elapsed >= kStartMarkerBelow || !hint2(f))
        return;
    f.Line4.setEnds(kBarStartX, kMarkerTop, kBarStartX, kMarkerBottom);
    f.Refresh();
}

void moveWalker(screen::PictureBox& figure, double pixels) {
    // The move is relative: callers pass the distance between two steps, not a place, and a second
    // call for the same step would move the figure twice. Each result is rounded to float and the
    // next move starts from it.
    figure.setLeft(static_cast<float>(figure.left() + pixels));
}

void drawBarA(Form1& f) {
    if (hint2(f))
        drawBar(f.Line3, f.Picture2, kBarAY);
}

void drawBarB(Form1& f) {
    if (hint2(f))
        drawBar(f.Line5, f.Picture3, kBarBY);
}

void placeDistanceReadouts(Form1& f, const Scene& walk) {
    if (!hint2(f))
        return;
    placeReadout(f.Text2, f.Picture2, DistanceTextA(walk, f.Elapsed));
    placeReadout(f.Text3, f.Picture3, DistanceTextB(walk, f.Elapsed));
}

void writeTimeReadouts(Form1& f, const Scene& walk) {
    if (f.Check2.value() == 0)
        return;
    f.Text4.setText(MinutesTextA(f.Elapsed));
    f.Text5.setText(MinutesTextB(walk, f.Elapsed));
}

void drawMeetingMarker(Form1& f, float x) {
    if (hint2(f))
        f.Line7.setEnds(x, kMarkerTop, x, kMarkerBottom);
}

}  // namespace walk
