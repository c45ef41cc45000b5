// SPDX-License-Identifier: MIT
#pragma once
// The numbers that the page's script shares with the program: the kinds of control, the kinds
// of input, the kinds of the pump's sleep and the bits of a key's shift state. The program
// hands them to the page before it first calls it, so that the page keeps no copy of its own.

#include <string>

namespace screen::web {

// Hands every shared number to the page. Returns the names on which the two disagree, each
// followed by a blank: a name the page does not declare, and one it declares that was not
// handed; empty when they agree.
std::string shareWithPage();

// Shares them once, before the page's first use; a disagreement stops the program at once with
// the names on the console, before the page can show anything wrong.
void ensureShared();

}  // namespace screen::web
