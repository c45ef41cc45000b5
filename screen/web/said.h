// SPDX-License-Identifier: MIT
#pragma once
// What the page says to a screen reader of its own accord, through a polite live region: once
// when a run has ended, the values that the read-outs in view then show. Nothing is said while
// a run goes on.

#include "screen/controls.h"

namespace screen::web {

void sayRunEnded(const Form& form);

}  // namespace screen::web
