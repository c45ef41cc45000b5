// SPDX-License-Identifier: MIT
// The title screen (Load), the lesson-screen reset (the start/reset button) and quitting.
#include "screen/form1.h"
#include "screen/toolkit.h"

using namespace screen;

// Hides the lesson, leaving the title illustration, the lesson title, the start button and the
// speed box.
void Form1::Form_Load() {
    setScaleMode(ScaleMode::Pixel);
    syoki.setCaption("スタート");
    for (Control* c : std::initializer_list<Control*>{
             &Picture1, &Picture2, &Picture3, &Text2,    &Text3,    &Text4,    &Text5,   &Command1,
             &Command2, &Command5, &Command6, &Label1,   &Label2,   &Label11,  &Label4,  &Label5,
             &Line1,    &Line2,    &Line3,    &Line4,    &Line5,    &Line6,    &Line7,   &Check1,
             &Check2,   &Check3,   &Check4,   &Picture4, &Command7, &Picture5, &Picture6})
        c->setVisible(false);
}

// Turns the window into the lesson screen, or puts it back to the start of the walk. It reads
// nothing, so it does the same whatever state it finds; it neither pumps nor repaints.
void Form1::syoki_Click() {
    syoki.setCaption("初期画面");
    setOuterWidthTwips(kLessonTwips);
    for (Control* c : std::initializer_list<Control*>{
             &Picture1, &Picture2, &Picture3, &Command1, &Command2, &Command5, &Command6, &Line1,
             &Line3, &Line4, &Line5, &Line7, &Check1, &Check2, &Check3, &Check4, &Command7})
        c->setVisible(true);
    // The set-up's panel closes; the lake's mark shows where the walk reaches the lake.
    Picture5.setVisible(false);
    showNumbers();
    // The third hint's panel shows as its box says, at the walk's start.
    Picture4.setVisible(Check4.value() != 0);
    showHint3(0);
    Picture2.setTop(181);
    Picture2.setLeft(67);
    Picture3.setTop(181);
    Picture3.setLeft(67);
    StepDelta = 0;
    Command5.setEnabled(false);
    Command6.setEnabled(false);
    // The parking row on the green band.
    Line3.setEnds(584, 510, 608, 510);
    Line4.setEnds(624, 510, 648, 510);
    Line5.setEnds(664, 510, 688, 510);
    Line7.setEnds(704, 510, 728, 510);
    for (TextBox* t : {&Text2, &Text3, &Text4, &Text5}) t->setText("");
    Text2.setTop(440);
    Text2.setLeft(840);
    Text3.setTop(480);
    Text3.setLeft(840);
    setPicture("");
}

void Form1::end_Click() {
    EndProgram();
}
