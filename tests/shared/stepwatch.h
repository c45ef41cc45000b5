// SPDX-License-Identifier: MIT
#pragma once
// Tells the steps of runs, nested runs included, from the moves of walker A's figure, whichever
// backend reports them. A step is a move of walker A away from the start (left 67, where only
// the reset puts it) with an Elapsed other than the last one told.

#include <optional>

#include "screen/form1.h"

class StepWatch {
public:
    explicit StepWatch(const Form1& form) : form_(form) {}

    // To be told of every change of walker A's figure: the step it began, if it began one.
    std::optional<int> seen() {
        const float left = form_.Picture2.left();
        const bool moved = left != lastLeft_;
        lastLeft_ = left;
        if (!moved || left == 67.0f || form_.Elapsed == lastStep_)
            return std::nullopt;
        lastStep_ = form_.Elapsed;
        return lastStep_;
    }

private:
    const Form1& form_;
    float lastLeft_ = 67;
    int lastStep_ = -1;
};
