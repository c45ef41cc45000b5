// SPDX-License-Identifier: MIT
// The toolkit with a form of its own, linked without the lesson's form: the builder fits its
// labels and check boxes to their captions in the face the backend draws, a label stopping short
// of the windowed control to its right on its rows, and the Qt window shows it.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QWidget>
#include <string>

#include "screen/backend.h"
#include "screen/builder.h"
#include "screen/qt/window.h"

namespace {

const screen::FontSpec kFont{19, false};
const std::string kCaption = "ＡさんとＢさん";

// A label at (10, 100) and one button placed by the case; what the label may not pass.
struct Neighbour {
    const char* name;
    float left, top;
    bool child;     // inside a picture box rather than on the form
    float stopsAt;  // the label's right edge may not pass this; 0: only its caption limits it
};

const Neighbour kNeighbours[] = {
    {"on its row, close", 40, 95, false, 40}, {"on its row, past the caption", 900, 100, false, 0},
    {"above its row", 40, 40, false, 0},      {"below its row", 40, 140, false, 0},
    {"to its left", 0, 100, false, 0},        {"inside a picture box", 40, 95, true, 0},
};

struct SmallForm : screen::Form {
    screen::Label label;
    screen::CommandButton button;
    screen::PictureBox box;
    screen::CheckBox narrow, wide;

    explicit SmallForm(const Neighbour& n) {
        screen::Builder b(*this);
        b.place(*this, "small", 0, 0, 1000, 300);
        b.place(label, "label", 10, 100, 5, 5);
        b.look(label, {kCaption, {0, 0, 255}, {255, 255, 255}, false, kFont});
        // Level with the label, so that the box itself limits nothing.
        b.place(box, "box", 10, 90, 800, 50);
        b.place(button, "button", n.left, n.top, 30, 20, n.child ? &box : nullptr);
        b.place(narrow, "narrow", 10, 200, 5, 17);
        b.look(narrow, {kCaption, {0, 128, 0}, {255, 255, 255}, kFont});
        b.place(wide, "wide", 10, 240, 900, 17);
        b.look(wide, {kCaption, {0, 128, 0}, {255, 255, 255}, kFont});
        b.order({&button, &narrow, &wide, &box, &label}, {&button, &narrow, &wide});
        b.fitToCaptions();
    }
};

}  // namespace

TEST(Builder, FitsALabelToItsCaptionShortOfTheWindowedControlOnItsRows) {
    const auto caption = screen::backend::captionExtent(screen::Kind::Label, kCaption, kFont);
    ASSERT_GT(caption.width, 30)
        << "the caption must be wider than the room a close neighbour leaves";
    for (const Neighbour& n : kNeighbours) {
        SCOPED_TRACE(n.name);
        const SmallForm f(n);
        EXPECT_EQ(f.label.height(), static_cast<float>(caption.height));
        const float expected =
            n.stopsAt > 0 ? n.stopsAt - f.label.left() : static_cast<float>(caption.width);
        EXPECT_EQ(f.label.width(), expected);
    }
}

// A check box narrower than its caption widens to it; a wider one keeps its width; both keep
// their height.
TEST(Builder, WidensACheckBoxToItsCaptionButNeverNarrowsIt) {
    const auto caption = screen::backend::captionExtent(screen::Kind::Check, kCaption, kFont);
    const SmallForm f(kNeighbours[0]);
    EXPECT_EQ(f.narrow.width(), static_cast<float>(caption.width));
    EXPECT_EQ(f.wide.width(), 900.0f);
    EXPECT_EQ(f.narrow.height(), 17.0f);
    EXPECT_EQ(f.wide.height(), 17.0f);
}

// The window makes a widget for each windowed control of any form, in its place, and hands a
// click on it to the control.
TEST(Builder, AFormOfItsOwnShowsInTheWindow) {
    SmallForm f(kNeighbours[0]);
    int clicks = 0;
    f.button.onClick = [&] { ++clicks; };
    screen::Window window(f);
    window.start();
    QWidget* button = window.widgetOf(f.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(40, 95, 30, 20));
    EXPECT_EQ(button->objectName(), "button");
    EXPECT_EQ(window.widgetOf(f.label), nullptr) << "a label is painted, not a widget";
    static_cast<QAbstractButton*>(button)->click();
    EXPECT_EQ(clicks, 1);
}
