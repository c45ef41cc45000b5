// SPDX-License-Identifier: MIT
#pragma once
// Probes for watching a run from inside, without timing: a tap on a control that sees every
// change of its properties (after its own view has shown it), a step probe that reports each
// step of a run as walker A moves, a counter of the window's paint events, and input scheduled
// into a given pause.
//
// A step probe's callback for step n runs while step n moves walker A: step n - 1 is complete,
// and of step n only the start marker has been set. Input scheduled from it with a zero delay
// arrives in the pause after step n, provided that the pause is at least 1 ms.
//
// Input is scheduled through a Scheduled object, not Lesson::later: a run that never pumps would
// leave it pending past the end of the test, and the object's end cancels it.

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "fixture.h"
#include "tests/shared/stepwatch.h"

// Calls fn after every change of the control's properties, once its view has shown it; the
// view stays the control's own. Declare it after the Lesson so that it goes first.
class Tap : public screen::ControlObserver {
public:
    Tap(screen::Control& control, std::function<void()> fn);
    ~Tap() override;
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;
    void changed() override { fn_(); }

private:
    screen::Control& control_;
    std::function<void()> fn_;
};

// Calls fn(n) once for each step n of every run, nested runs included (as StepWatch tells them).
class StepProbe {
public:
    StepProbe(Form1& form, std::function<void(int)> fn);

private:
    std::function<void(int)> fn_;
    StepWatch watch_;
    Tap tap_;
};

// Records form.Elapsed at every paint event of the window itself (not of its child widgets).
class PaintLog : public QObject {
public:
    explicit PaintLog(Lesson& lesson);
    ~PaintLog() override;
    std::vector<int> steps;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    Lesson& lesson_;
};

// Runs functions after so many milliseconds of the event loop, unless it has gone first. Declare
// it after everything its functions use.
class Scheduled : public QObject {
public:
    void at(int ms, std::function<void()> fn) { QTimer::singleShot(ms, this, std::move(fn)); }
};

// Runs fn in the pause after step `at` of the first run that reaches it; landed tells whether
// it did.
class InPause {
public:
    InPause(Form1& form, int at, std::function<void()> fn);
    bool landed = false;

private:
    std::function<void()> fn_;
    bool scheduled_ = false;
    Scheduled later_;
    StepProbe probe_;
};
