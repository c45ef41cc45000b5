// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader says for each windowed control of Form1: an accessible name where the
// control's caption does not say it and a short description. The catalogue gives each control
// its row; of the labels and line shapes only the lesson's title has one, as the window's
// heading.

#include <string_view>

#include "screen/controls.h"

// The row for the control of that name; empty when it has none.
screen::Spoken spokenFor(std::string_view control);
