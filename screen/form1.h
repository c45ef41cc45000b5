// SPDX-License-Identifier: MIT
#pragma once
// Form1, the program's one window: its thirty-four controls and the third hint's board inside
// Picture4, the two integers the runs share, and every event handler. The controls are built from
// the catalogue tables (catalogue.cpp; the board is built by the lesson, lesson/hint3build.cpp);
// Load, the reset and quit live in loadresetquit.cpp, the lesson's handlers and runs under
// lesson/.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "screen/builder.h"
#include "screen/controls.h"

namespace walk {
struct Numbers;
struct Scene;
struct Walk;
}  // namespace walk
namespace hint3 {
struct Board;
}

class Form1 : public screen::Form {
public:
    Form1();

    // Command buttons.
    screen::CommandButton syoki, end, Command1, Command2, Command5, Command6;
    // The set-up of the walk's numbers: its button on the lesson screen, and in its panel the
    // buttons that apply the numbers, go back to the textbook's and close it.
    screen::CommandButton Command7, Command8, Command9, Command10;
    // Check boxes: the first two hint boxes, the time box and the third hint's box.
    screen::CheckBox Check1, Check3, Check2, Check4;
    // Text boxes: distance read-outs, time read-outs, and the focus holder inside Picture1.
    screen::TextBox Text2, Text3, Text4, Text5, Text1;
    // The set-up's four boxes: A's speed, B's speed, B's delay, the lake's distance.
    screen::TextBox Text6, Text7, Text8, Text9;
    // The speed box.
    screen::ComboBox Combo1;
    // The route strip, the two walkers' figures and the third hint's panel; the set-up's panel
    // beside the lesson; the lake's mark on the route strip, its name over a bar to the road.
    screen::PictureBox Picture1, Picture2, Picture3, Picture4, Picture5, Picture6;
    screen::Label Label6, Label3, Label1, Label2, Label11, Label4, Label5;
    // The set-up's captions and the messages under its boxes; the lake mark's name.
    screen::Label Label7, Label8, Label9, Label10, Label12, Label13, Label14, Label15, Label16;
    screen::LineShape Line1, Line2, Line3, Line4, Line5, Line6, Line7;
    // The lake mark's bar.
    screen::LineShape Line8;

    // What the third hint's panel holds, painted inside Picture4: a control for each piece of
    // the board (bottom first), the live line and the walkers' lines on the graph among them,
    // the pieces shown only once the walk has shown what the equation says, and the walk and
    // board they were last written from (the lesson's types, which the form only holds).
    struct Hint3Board {
        std::deque<screen::Label> texts;
        std::deque<screen::LineShape> lines;
        std::vector<screen::Control*> pieces;
        screen::Label* live = nullptr;
        screen::LineShape *walkerA = nullptr, *restA = nullptr;
        screen::LineShape *walkerB = nullptr, *restB = nullptr;
        std::vector<screen::Control*> fromReveal;
        std::shared_ptr<const walk::Walk> walk;
        std::shared_ptr<const hint3::Board> board;
    } hint3;

    // Simulated time since walker A set off, in tenths of a minute.
    std::int16_t Elapsed = 0;
    // The step chosen in a manual run: -2, 0 or +2.
    std::int16_t StepDelta = 0;

    // The walk shown, its numbers and all that follows from them (defined with the lesson): the
    // textbook's until a teacher sets others.
    const walk::Scene& shownWalk() const;
    // Makes these numbers the walk shown, and the address's (where the program has one);
    // numbers out of their ranges change nothing.
    void setWalk(const walk::Numbers& numbers);

    // The lesson screen's outer width in twips, and with the set-up's panel beside it.
    static constexpr int kLessonTwips = 14250;
    static constexpr int kLessonWithSetUpTwips = kLessonTwips + 316 * kTwipsPerPixel;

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
    void Check4_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // Writes the third hint's board for walk (captions, places, what shows) and shows it at the
    // step Elapsed holds; the board's controls stay the ones built.
    void applyHint3Walk(const walk::Walk& walk);

private:
    void Pause(std::int32_t ms);
    void RunAuto(const std::int16_t& topA, const std::int16_t& topB, const std::int16_t& lastStep);
    void RunManual(const std::int16_t& topA, const std::int16_t& topB,
                   const std::int16_t& lastStep);
    void bindHandlers();
    // Builds the third hint's board inside Picture4; returns its items, bottom first.
    std::vector<screen::Control*> buildHint3Board(screen::Builder& b);
    // Shows the third hint's panel at step elapsed, writing only what changed.
    void showHint3(std::int16_t elapsed);
    // Shows the walk's numbers where the form names them: the set-up's captions, the lake's
    // mark on the road; and the set-up with the messages of an address's numbers that did not
    // read, the first time the lesson screen shows.
    void showNumbers();
    // Takes the walk's numbers from the program's address, once, as the form is made.
    void takeAddress();

    // Automatic runs started and not yet ended, nested ones included.
    int autoRunsInProgress_ = 0;
    // The walk shown; none: the textbook's.
    std::shared_ptr<const walk::Scene> walk_;
    // The address gave numbers that did not read: the set-up shows their messages.
    bool addressMessages_ = false;
    // Runs of either kind started and not yet ended; the last to end says what the walk shows
    // (lesson/runend.h).
    int runsInProgress_ = 0;
    struct RunInProgress;
};
