// SPDX-License-Identifier: MIT
#pragma once
// The headless backend's event queue and clock. Nothing here waits for real time: the clock is
// simulated and moves only when the program waits, straight to the next queued input or the
// wait's deadline, whichever comes first. Input is queued as functions (a click, a key, a test's
// own action) that the pump runs, each to its end, when they are due.
//
// The queue and the clock belong to the one program that runs at a time; reset() starts afresh.

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace screen::headless {

// Thrown by endProgram: the program has ended. Whoever gave the input that ended it catches it;
// no further code of any interrupted handler runs.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("the program ended") {}
};

// Thrown by a wait with no deadline when nothing is queued: the program would wait for ever.
struct NothingToWaitFor : std::runtime_error {
    NothingToWaitFor() : std::runtime_error("the program waits for input and none is queued") {}
};

// Thrown when a wait would take the clock past its limit (setClockLimit).
struct ClockLimitPassed : std::runtime_error {
    ClockLimitPassed() : std::runtime_error("the simulated clock passed its limit") {}
};

// Thrown when the program pumps on and on while nothing is queued and the clock stands still:
// a loop that only real time could end, which never comes here.
struct Spinning : std::runtime_error {
    Spinning() : std::runtime_error("the program pumps without end while the clock stands still") {}
};

// Queues fn to run in the first pump at or after delayMs milliseconds from now. Inputs due at
// the same time run in the order queued; an input queued while a pump runs waits for the next.
void post(std::function<void()> fn, double delayMs = 0);

// The simulated clock, in milliseconds since reset().
double now();

// A wait that would take the clock past limitMs throws ClockLimitPassed.
void setClockLimit(double limitMs);

// Empties the queue and sets the clock to 0, its limit to an hour, and the stack room to
// unknown.
void reset();

// How many inputs are queued, due or not.
std::size_t queued();

// How many times the program has pumped since reset().
long pumps();

// From here, bytes of stack are free for the program: backend::stackBytesLeft counts what the
// frames below this call's caller take of it. Without it the room is unknown (SIZE_MAX).
void setStackRoom(std::size_t bytes);

}  // namespace screen::headless
