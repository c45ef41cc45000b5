// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader says for each windowed control, whatever draws it: an accessible name
// where the control's caption does not say it (empty: the caption is the name) and a short
// description. Labels and line shapes have no row.

#include <string_view>

namespace screen {

struct Spoken {
    const char* name;
    const char* description;
};

// The row for the control of that name, or nullptr.
const Spoken* spokenFor(std::string_view control);

}  // namespace screen
