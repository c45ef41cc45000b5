// SPDX-License-Identifier: MIT
#pragma once
// Probes for watching a run from inside, on the headless window's own notifications: a step
// probe that reports each step of a run as walker A moves, a log of the window's repaints, input
// scheduled into the pause after a given step, and the script runner that plays input into a
// manual run's waits.
//
// A step probe's callback for step n runs while step n moves walker A: step n - 1 is complete,
// and of step n only the start marker has been set. Input queued from it arrives in the pause
// after step n, provided that the pause is at least 1 ms.

#include <functional>
#include <vector>

#include "lesson.h"
#include "tests/shared/stepwatch.h"

// Calls fn(n) once for each step n of every run, nested runs included (as StepWatch tells them).
class StepProbe : public screen::headless::Observer {
public:
    StepProbe(Lesson& lesson, std::function<void(int)> fn);
    void changed(const screen::Control& c) override;

private:
    Form1& form_;
    std::function<void(int)> fn_;
    StepWatch watch_;
};

// Records form.Elapsed at every repaint of the whole window.
class PaintLog : public screen::headless::Observer {
public:
    explicit PaintLog(Lesson& lesson);
    void repainted() override;
    std::vector<int> steps;

private:
    Form1& form_;
};

// Runs fn in the pause after step `at` of the first run that reaches it; landed tells whether
// it did.
class InPause {
public:
    InPause(Lesson& lesson, int at, std::function<void()> fn);
    bool landed = false;

private:
    std::function<void()> fn_;
    bool queued_ = false;
    StepProbe probe_;
};

// Input for a manual run, given while it waits. Each action runs in a pump of its own, queued
// once the action before has returned, and waits for a step that is still pending (StepDelta
// not 0) to be taken: after an action that steps, the next one sees the pass that the step led
// to. An action added with enter() starts a nested run and returns only when that has ended, so
// the next action is queued before it, to run inside the nested run's wait.
class Script {
public:
    explicit Script(Lesson& lesson) : lesson_(lesson) {}

    Script& then(std::function<void()> fn);
    Script& times(int n, const std::function<void()>& fn);
    Script& enter(std::function<void()> fn);

    // Clicks starter and returns when its handler has returned. A run that still waits when the
    // script has run out fails the test, as does a run that ends before it has.
    void play(screen::Control& starter);

private:
    struct Action {
        std::function<void()> fn;
        bool nests;
    };
    void next();
    void queueNext();

    Lesson& lesson_;
    std::vector<Action> actions_;
    std::size_t done_ = 0;
};
