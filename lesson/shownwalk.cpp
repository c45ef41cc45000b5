// SPDX-License-Identifier: MIT
// The walk the form shows: one value, the textbook's until a teacher sets other numbers. A run
// keeps a copy of the walk it started with, so a change of numbers never moves a figure by
// another walk's pixels.
#include <memory>

#include "lesson/numbersinput.h"
#include "lesson/walkmodel.h"
#include "screen/form1.h"
#include "screen/toolkit.h"

const walk::Scene& Form1::shownWalk() const {
    return walk_ ? *walk_ : walk::kTextbookScene;
}

void Form1::setWalk(const walk::Numbers& numbers) {
    if (!walk::inRange(numbers))
        return;
    walk_ = std::make_shared<const walk::Scene>(walk::scene(numbers));
    screen::SetAddressQuery(walk::addressOf(numbers));
}
