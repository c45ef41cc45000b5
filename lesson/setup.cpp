// SPDX-License-Identifier: MIT
// The set-up of the walk's numbers: 数を変える opens its panel beside the lesson screen (the
// window widens to hold it, so it covers nothing), この数にする reads the four boxes and, when
// every one reads, shows the new walk from its start; a box that does not read gets its message
// and nothing changes. 教科書の数にもどす puts the textbook's numbers back. A run keeps the walk
// it started with; the reset that shows the new walk closes the panel.
#include <array>
#include <string>

#include "lesson/numbersinput.h"
#include "lesson/walk.h"
#include "screen/form1.h"
#include "screen/toolkit.h"

using namespace walk;

namespace {

std::array<screen::TextBox*, 4> boxes(Form1& f) {
    return {&f.Text6, &f.Text7, &f.Text8, &f.Text9};
}

std::array<screen::Label*, 4> captions(Form1& f) {
    return {&f.Label7, &f.Label8, &f.Label9, &f.Label10};
}

std::array<screen::Label*, 4> messages(Form1& f) {
    return {&f.Label12, &f.Label13, &f.Label14, &f.Label15};
}

void fillBoxes(Form1& f, const Numbers& n) {
    for (Field field : kFields) {
        const auto i = static_cast<std::size_t>(field);
        boxes(f)[i]->setText(fieldText(n, field));
        messages(f)[i]->setCaption("");
    }
}

// The lake's mark: its name over a bar down to the road at the lake's place, the name kept
// within the strip.
void placeLakeMark(Form1& f, const Scene& walk) {
    const float stripRight = f.Picture1.left() + f.Picture1.width();
    const float half = f.Picture6.width() / 2;
    float left = walk.lakeMarkerX - half;
    if (left + f.Picture6.width() > stripRight)
        left = stripRight - f.Picture6.width();
    f.Picture6.setLeft(left);
    const float bar = walk.lakeMarkerX - left;
    f.Line8.setEnds(bar, f.Line8.y1(), bar, f.Line8.y2());
    f.Label16.setCaption("湖 " + std::to_string(walk.numbers().lake) + " m");
}

// Digits as full-width ones, as running Japanese text writes a count of minutes.
std::string fullWidth(int n) {
    std::string out;
    for (char c : std::to_string(n))
        out += std::string("\xEF\xBC") + static_cast<char>('\x90' + (c - '0'));
    return out;
}

// What a reader says of each figure, with the walk's numbers.
void describeFigures(Form1& f, const Numbers& n) {
    f.Picture2.setSpoken(
        {f.Picture2.spoken().name, "分速" + std::to_string(n.speedA) + "mで歩きます"});
    f.Picture3.setSpoken(
        {f.Picture3.spoken().name,
         fullWidth(n.delay) + "分後に分速" + std::to_string(n.speedB) + "mで追いかけます"});
}

void openSetUp(Form1& f) {
    f.setOuterWidthTwips(Form1::kLessonWithSetUpTwips);
    f.Picture5.setVisible(true);
    f.Text6.setFocus();
}

}  // namespace

void Form1::showNumbers() {
    const Scene& walk = shownWalk();
    for (Field field : kFields) {
        const FieldInfo& i = info(field);
        captions(*this)[static_cast<std::size_t>(field)]->setCaption(std::string(i.caption) + "（" +
                                                                     i.unit + "）");
    }
    placeLakeMark(*this, walk);
    describeFigures(*this, walk.numbers());
    // The mark shows on the lesson screen where the walk reaches the lake on the road.
    const bool lake = walk.lakeOnRoad && Picture1.visible();
    Picture6.setVisible(lake);
    if (addressMessages_ && Command7.visible()) {
        addressMessages_ = false;
        openSetUp(*this);
    }
}

// The address's numbers, those that read; the others keep the textbook's, and their boxes the
// address's text with its message. The address stays as it was given until the numbers change.
void Form1::takeAddress() {
    const AddressReading read = readAddress(screen::AddressQuery(), kTextbook);
    if (read.numbers != kTextbook)
        walk_ = std::make_shared<const Scene>(scene(read.numbers));
    for (std::size_t i = 0; i < read.texts.size(); ++i) {
        boxes(*this)[i]->setText(read.texts[i]);
        messages(*this)[i]->setCaption(read.messages[i]);
    }
    addressMessages_ = !read.allRead;
}

void Form1::Command7_Click() {
    if (Picture5.visible()) {
        Command10_Click();
        return;
    }
    fillBoxes(*this, shownWalk().numbers());
    openSetUp(*this);
}

void Form1::Command8_Click() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = boxes(*this)[i]->text();
    const NumbersReading read = readNumbers(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) messages(*this)[i]->setCaption(read.messages[i]);
    if (!read.numbers)
        return;
    setWalk(*read.numbers);
    syoki_Click();
    Command7.setFocus();
}

void Form1::Command9_Click() {
    fillBoxes(*this, kTextbook);
    setWalk(kTextbook);
    syoki_Click();
    Command7.setFocus();
}

void Form1::Command10_Click() {
    Picture5.setVisible(false);
    setOuterWidthTwips(kLessonTwips);
    Command7.setFocus();
}
