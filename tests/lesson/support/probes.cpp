// SPDX-License-Identifier: MIT
#include "probes.h"

#include <gtest/gtest.h>

StepProbe::StepProbe(Lesson& lesson, std::function<void(int)> fn)
    : Observer(lesson.window()), form_(lesson.form()), fn_(std::move(fn)), watch_(form_) {}

void StepProbe::changed(const screen::Control& c) {
    if (&c != &form_.Picture2)
        return;
    if (const auto step = watch_.seen())
        fn_(*step);
}

PaintLog::PaintLog(Lesson& lesson) : Observer(lesson.window()), form_(lesson.form()) {}

void PaintLog::repainted() {
    steps.push_back(form_.Elapsed);
}

InPause::InPause(Lesson& lesson, int at, std::function<void()> fn)
    : fn_(std::move(fn)), probe_(lesson, [this, at](int n) {
          // A nested run reaches the same step number again; queued_ keeps fn to the first time.
          if (n != at || queued_)
              return;
          queued_ = true;
          // With no delay, fn runs in the first pump after the step, which is that step's pause;
          // if nothing pumps, landed stays false.
          Lesson::later(0, [this] {
              landed = true;
              fn_();
          });
      }) {}

Script& Script::then(std::function<void()> fn) {
    actions_.push_back({std::move(fn), false});
    return *this;
}

Script& Script::times(int n, const std::function<void()>& fn) {
    for (int i = 0; i < n; ++i) then(fn);
    return *this;
}

Script& Script::enter(std::function<void()> fn) {
    actions_.push_back({std::move(fn), true});
    return *this;
}

void Script::play(screen::Control& starter) {
    queueNext();
    try {
        lesson_.click(starter);
    } catch (const screen::headless::NothingToWaitFor&) {
        ADD_FAILURE() << "the run still waits after " << done_ << " actions";
        return;
    }
    EXPECT_EQ(done_, actions_.size()) << "the run ended before all its input";
    // A next() still queued when the run ended early then finds nothing to do in a later pump.
    done_ = actions_.size();
}

void Script::next() {
    if (done_ == actions_.size())
        return;
    if (lesson_.form().StepDelta != 0)
        return queueNext();  // the run has yet to take the step
    // Counted before it runs, so a next() pumped inside a nesting action takes the one after it.
    const Action& a = actions_[done_++];
    // A nesting action returns only once its inner run has ended, and that run needs the input
    // that follows: with then(a), enter(b), then(c), c plays while b is still running.
    if (a.nests)
        queueNext();
    a.fn();
    if (!a.nests)
        queueNext();
}

void Script::queueNext() {
    Lesson::later(0, [this] { next(); });
}
