// SPDX-License-Identifier: MIT
#include "probes.h"

#include <QEvent>

// Observes a form and its window through control observers and an event filter, each added in a
// constructor and removed in the destructor. InPause builds on StepProbe, which asks its StepWatch
// for a new step at every change that its Tap on Picture2 reports.
Tap::Tap(screen::Control& control, std::function<void()> fn)
    : control_(control), fn_(std::move(fn)) {
    control_.addObserver(this);
}

Tap::~Tap() {
    control_.removeObserver(this);
}

StepProbe::StepProbe(Form1& form, std::function<void(int)> fn)
    : fn_(std::move(fn)), watch_(form), tap_(form.Picture2, [this] {
          if (const auto step = watch_.seen())
              fn_(*step);
      }) {}

PaintLog::PaintLog(Lesson& lesson) : lesson_(lesson) {
    lesson.window().installEventFilter(this);
}

PaintLog::~PaintLog() {
    lesson_.window().removeEventFilter(this);
}

bool PaintLog::eventFilter(QObject* receiver, QEvent* event) {
    if (receiver == &lesson_.window() && event->type() == QEvent::Paint)
        steps.push_back(lesson_.form().Elapsed);
    // Returning false lets the window handle the event as usual.
    return false;
}

InPause::InPause(Form1& form, int at, std::function<void()> fn)
    : fn_(std::move(fn)), probe_(form, [this, at](int n) {
          if (n == at && !scheduled_) {
              // Set before the event is due, so a later run reaching the same step schedules
              // nothing more.
              scheduled_ = true;
              later_.at(0, [this] {
                  landed = true;
                  fn_();
              });
          }
      }) {}
