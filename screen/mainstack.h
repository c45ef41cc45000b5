#pragma once
// The main thread's stack. Every run nested in another run's pause or wait keeps that run's
// frames and a few event dispatches on the stack, so a thousand nested runs need far more than
// the usual 8 MB. The kernel sizes the main thread's stack when a program starts, so the only
// way to give it more is to raise the limit and start the program again.

#include <cstddef>

namespace screen {

// The stack that 1,000 nested runs take, with a wide margin.
std::size_t mainStackWanted();

// Called first thing in main with main's argv. When the soft stack limit is below
// mainStackWanted() and the hard limit allows more, raises the soft limit and executes the
// program again with the same arguments, once: the new image starts with the larger limit and
// returns from here. Returns at once when no raise is needed or possible.
void ensureMainStack(char* argv[]);

// The soft stack limit in bytes now; 0 stands for no limit.
std::size_t mainStackLimit();

}  // namespace screen
