// SPDX-License-Identifier: MIT
#pragma once
// What the lesson tells a screen reader of its own accord: once the walk has stopped, when the
// last run in progress has ended, that it stopped and the values of the read-outs in view.
// Nothing is said while a run goes on, so that a reader is not talked over at every step, and
// a run nested in another's pause says nothing of its own.

#include "screen/form1.h"

// Held by a run's handler from the start of its run to its end.
struct Form1::RunInProgress {
    explicit RunInProgress(Form1& f);
    ~RunInProgress();
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

    Form1& form;
};
