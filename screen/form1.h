// SPDX-License-Identifier: MIT
#pragma once
// Form1, the program's one window: its thirty-two controls, the two integers the runs share, and
// every event handler. The controls are built from the catalogue tables (catalogue.cpp); Load,
// the reset and quit live in loadresetquit.cpp, the lesson's handlers and runs under lesson/.

#include <cstdint>

#include "screen/controls.h"

class Form1 : public screen::Form {
public:
    Form1();

    // Command buttons.
    screen::CommandButton syoki, end, Command1, Command2, Command5, Command6;
    // Check boxes: the two hint boxes and the time box.
    screen::CheckBox Check1, Check3, Check2;
    // Text boxes: distance read-outs, time read-outs, and the focus holder inside Picture1.
    screen::TextBox Text2, Text3, Text4, Text5, Text1;
    // The speed box.
    screen::ComboBox Combo1;
    // The route strip and the two walkers' figures.
    screen::PictureBox Picture1, Picture2, Picture3;
    screen::Label Label6, Label3, Label1, Label2, Label11, Label4, Label5;
    screen::LineShape Line1, Line2, Line3, Line4, Line5, Line6, Line7;

    // Simulated time since walker A set off, in tenths of a minute.
    std::int16_t Elapsed = 0;
    // The step chosen in a manual run: -2, 0 or +2.
    std::int16_t StepDelta = 0;

    // Event handlers.
    void Form_Load();
    void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
    void syoki_Click();
    void end_Click();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();

private:
    void Pause(std::int32_t ms);
    void RunAuto(const std::int16_t& topA, const std::int16_t& topB, const std::int16_t& lastStep);
    void RunManual(const std::int16_t& topA, const std::int16_t& topB,
                   const std::int16_t& lastStep);
    void bindHandlers();

    // Automatic runs started and not yet ended, nested ones included.
    int autoRunsInProgress_ = 0;
};
