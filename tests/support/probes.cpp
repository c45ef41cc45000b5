// SPDX-License-Identifier: MIT
#include "probes.h"

#include <QEvent>

Tap::Tap(screen::Control& control, std::function<void()> fn)
    : control_(control), fn_(std::move(fn)) {
    control_.addObserver(this);
}

Tap::~Tap() {
    control_.removeObserver(this);
}

StepProbe::StepProbe(Form1& form, std::function<void(int)> fn)
    : form_(form), fn_(std::move(fn)), tap_(form.Picture2, [this] { seen(); }) {}

void StepProbe::seen() {
    const float left = form_.Picture2.left();
    const bool moved = left != lastLeft_;
    lastLeft_ = left;
    if (!moved || left == 67.0f || form_.Elapsed == lastStep_)
        return;
    lastStep_ = form_.Elapsed;
    fn_(lastStep_);
}

PaintLog::PaintLog(Lesson& lesson) : lesson_(lesson) {
    lesson.window().installEventFilter(this);
}

PaintLog::~PaintLog() {
    lesson_.window().removeEventFilter(this);
}

bool PaintLog::eventFilter(QObject* receiver, QEvent* event) {
    if (receiver == &lesson_.window() && event->type() == QEvent::Paint)
        steps.push_back(lesson_.form().Elapsed);
    return false;
}

InPause::InPause(Form1& form, int at, std::function<void()> fn)
    : fn_(std::move(fn)), probe_(form, [this, at](int n) {
          if (n == at && !scheduled_) {
              scheduled_ = true;
              later_.at(0, [this] {
                  landed = true;
                  fn_();
              });
          }
      }) {}
