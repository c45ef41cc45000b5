#pragma once
// The toolkit's operations beyond the controls: the event pump, ending the program and the
// millisecond tick counter. No Qt type appears here.

#include <cstdint>

namespace screen {

// Handles every event pending now, each handler to its end, and returns. Handlers may pump in
// turn, nested as deep as the stack allows.
void DoEvents();

// Like DoEvents, but when nothing is pending it first blocks until the next event arrives or
// maxWaitMs milliseconds have passed, whichever comes first; a negative maxWaitMs waits for the
// next event however long it takes. A loop around it uses no CPU while nothing happens.
void DoEventsOrWait(std::int32_t maxWaitMs);

// Ends the program at once with status 0, from anywhere, also inside nested pumps: no further
// code of any interrupted handler runs.
[[noreturn]] void EndProgram();

// Milliseconds from a monotonic clock as a 32-bit count that wraps round to 0.
std::uint32_t GetTickCount();

// Makes the counter read `now` at this moment (tests start it just below the wrap).
void setTickCount(std::uint32_t now);

}  // namespace screen
