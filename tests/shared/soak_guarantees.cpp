// SPDX-License-Identifier: MIT
// The guarantees the soak stream checks after every event that read only the form, in named
// groups: what holds in every state the stream can reach, runs nested in runs included. Each
// backend's driver adds one group of its own: what its views show.
#include <cmath>
#include <cstdio>

#include "soak_stream.h"

namespace soak {

namespace {

// Judges the form's present state, reading its controls and counters and changing none of them.
// check() runs the groups in table order and leaves the moment and the group's name in where_ and
// checking_, from which expect() builds the message it hands to fail(). A group compares the form
// with fixed positions and values, or with the state the click hooks keep beside it: runs_,
// depthMark_, started_ and the two enabled flags. The hooks must keep that state in step with the
// form, or a correct form fails here.
bool onSteps(float v, double origin, double step) {
    const double k = std::round((v - origin) / step);
    // The nearest step may be negative, and the tolerance takes up float rounding. With origin 67
    // and step 2.7, 72.4 gives k = 2 and passes; 73.0 gives the same k, lies 0.6 off and fails.
    return std::abs(v - (origin + k * step)) < 0.05;
}

std::string num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

// Exact comparison works because the positions passed in are whole numbers that a float holds
// without rounding. Ends that move in fractional steps go through onSteps() instead.
bool lineAt(const screen::LineShape& l, float x1, float y1, float x2, float y2) {
    return l.x1() == x1 && l.y1() == y1 && l.x2() == x2 && l.y2() == y2;
}

}  // namespace

// The table lives inside the member function because it points to private members. The constructor
// must not call this: the last group needs virtual functions that only the derived driver
// supplies.
void Stream::check(const char* where) {
    static const struct {
        const char* name;
        void (Stream::*check)();
    } guarantees[] = {
        {"the boxes hold 0 or 1, one hint at most", &Stream::boxValues},
        {"only the run handlers lock controls", &Stream::locks},
        {"the step counters stay in range", &Stream::counters},
        {"the walkers stand on their steps", &Stream::walkers},
        {"the screen follows the start button", &Stream::screens},
        {"the boxes govern what they show", &Stream::boxesGovernWhatTheyShow},
        {"bars and markers are parked or in place", &Stream::barsAndMarkers},
    };
    where_ = where;
    for (const auto& g : guarantees) {
        checking_ = g.name;
        (this->*g.check)();
    }
    // The name changes before the backend's group runs, or its failures would be reported under
    // the last name in the table.
    checking_ = viewsGuarantee();
    viewsShowTheirControls();
}

// A broken guarantee does not stop the checking: the later groups still run, and fail() keeps the
// first report.
void Stream::expect(bool ok, const std::string& what) {
    if (!ok)
        fail(where_ + ", the guarantee \"" + checking_ + "\" broke: " + what);
}

void Stream::boxValues() {
    const int c1 = f_.Check1.value(), c3 = f_.Check3.value(), c2 = f_.Check2.value();
    expect((c1 == 0 || c1 == 1) && (c2 == 0 || c2 == 1) && (c3 == 0 || c3 == 1),
           "a check box holds a value other than 0 and 1");
    expect(!(c1 && c3), "both hint boxes are ticked");
}

// The expected values come from the flags runHandler() sets, so a button enabled too early fails
// just as one left disabled does.
void Stream::locks() {
    expect(f_.Command2.enabled() == manualButtonEnabled_,
           std::string("手 動 is ") + (f_.Command2.enabled() ? "enabled" : "disabled") +
               (manualButtonEnabled_ ? " after" : " inside") + " an automatic run's handler");
    expect(f_.Check1.enabled() == hintsEnabled_ && f_.Check3.enabled() == hintsEnabled_,
           "the hint boxes' enabled state does not follow the run handlers");
    expect(f_.Command1.enabled() && f_.syoki.enabled() && f_.end.enabled() && f_.Combo1.enabled() &&
               f_.Check2.enabled(),
           "a control that is never disabled is disabled");
    // Before the first start they keep the catalogue's enabled state, hidden.
    if (started_ && runs_.find('M') == std::string::npos)
        expect(!f_.Command5.enabled() && !f_.Command6.enabled(),
               "a step button is enabled with no manual run in progress");
}

void Stream::counters() {
    expect(f_.StepDelta == -2 || f_.StepDelta == 0 || f_.StepDelta == 2,
           "StepDelta is " + std::to_string(f_.StepDelta));
    // Each run nested in another moves the outer one's end by a step.
    const int d = runs_.empty() && figures_.autoRuns + figures_.manualRuns == 0 ? 0 : depthMark_;
    // depthMark_ outlasts the inner runs, so the wider range still holds once they have ended. A
    // single run may reach -4 to 294, and runs nested three deep -8 to 298.
    expect(f_.Elapsed >= -2 - 2 * d && f_.Elapsed <= 292 + 2 * d,
           "Elapsed is " + std::to_string(f_.Elapsed) + " after runs nested " + std::to_string(d) +
               " deep");
}

void Stream::walkers() {
    const float a = f_.Picture2.left(), b = f_.Picture3.left();
    expect(onSteps(a, 67, 2.7), "walker A stands at left " + num(a));
    // B has two grids because 61 is not on the first one: two steps of 3.15 back from 67 give
    // 60.7, which is 0.3 off and beyond the tolerance.
    expect(onSteps(b, 67, 3.15) || onSteps(b, 61, 3.15), "walker B stands at left " + num(b));
    // Until the first start the figures keep their (hidden) places at creation.
    const float topA = f_.Picture2.top(), topB = f_.Picture3.top();
    expect(topA == 181 || topA == 246 || (!started_ && topA == 240),
           "walker A stands at top " + num(topA));
    expect(topB == 181 || topB == 330 || (!started_ && topB == 336),
           "walker B stands at top " + num(topB));
}

void Stream::screens() {
    const std::vector<const screen::Control*> lesson = {
        &f_.Picture1, &f_.Picture2, &f_.Picture3, &f_.Command1, &f_.Command2,
        &f_.Command5, &f_.Command6, &f_.Line1,    &f_.Line3,    &f_.Line4,
        &f_.Line5,    &f_.Line7,    &f_.Check1,   &f_.Check2,   &f_.Check3};
    // Two flags are needed because a half-shown lesson is neither: one hidden control clears
    // lessonShown, one visible control clears lessonHidden, and the mixture fails before and after
    // the start alike.
    bool lessonShown = true, lessonHidden = true;
    for (const auto* c : lesson) {
        lessonShown = lessonShown && c->visible();
        lessonHidden = lessonHidden && !c->visible();
    }
    if (started_)
        expect(f_.syoki.caption() == "初期画面" && f_.picture().empty() && lessonShown,
               "the window shows the title screen again");
    else
        expect(f_.syoki.caption() == "スタート" && f_.picture() == "title" && lessonHidden,
               "the title screen shows part of the lesson");
}

void Stream::boxesGovernWhatTheyShow() {
    const int c1 = f_.Check1.value(), c3 = f_.Check3.value(), c2 = f_.Check2.value();
    const bool hint = c1 || c3;
    // Either hint shows the tracks, but only Check3 shows the read-outs: with Check1 ticked alone,
    // the lines and labels are visible while Text2 and Text3 stay hidden.
    expect(f_.Line2.visible() == hint && f_.Line6.visible() == hint &&
               f_.Label4.visible() == hint && f_.Label5.visible() == hint,
           "the tracks do not follow the hint boxes");
    expect(f_.Text2.visible() == (c3 != 0) && f_.Text3.visible() == (c3 != 0),
           "the distance read-outs do not follow hint 2");
    for (const screen::Control* c : std::initializer_list<const screen::Control*>{
             &f_.Label1, &f_.Label2, &f_.Label11, &f_.Text4, &f_.Text5})
        expect(c->visible() == (c2 != 0), c->name() + " does not follow the time box");
}

void Stream::barsAndMarkers() {
    expect(lineAt(f_.Line4, 624, 510, 648, 510) || lineAt(f_.Line4, 99, 250, 99, 400),
           "the start marker is neither parked nor at the start");
    expect(lineAt(f_.Line7, 704, 510, 728, 510) || lineAt(f_.Line7, 664, 250, 664, 400) ||
               lineAt(f_.Line7, 666, 250, 666, 400),
           "the meeting marker is neither parked nor at the meeting");
    // In place, the bar's left end and height are fixed and only x2 moves. Its origin 96 is walker
    // A's 67 plus 29, so bar and walker share one step grid.
    expect(lineAt(f_.Line3, 584, 510, 608, 510) ||
               (f_.Line3.x1() == 99 && f_.Line3.y1() == 298 && f_.Line3.y2() == 298 &&
                onSteps(f_.Line3.x2(), 96, 2.7)),
           "walker A's bar is out of place");
    // The origins 96 and 90 are walker B's 67 and 61 plus the same 29; a change to either walker
    // grid has to be made here too.
    expect(lineAt(f_.Line5, 664, 510, 688, 510) ||
               (f_.Line5.x1() == 99 && f_.Line5.y1() == 382 && f_.Line5.y2() == 382 &&
                (onSteps(f_.Line5.x2(), 96, 3.15) || onSteps(f_.Line5.x2(), 90, 3.15))),
           "walker B's bar is out of place");
}

}  // namespace soak
