// SPDX-License-Identifier: MIT
#pragma once
// The toolkit's operations beyond the controls: the event pump, ending the program and the
// millisecond tick counter. No Qt type appears here.

#include <cstddef>
#include <cstdint>
#include <string>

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

// The stack a run started now may need below the frame that starts it: the run and its
// pump, and whatever handlers and drawing run nested in them, short of another run (a run
// nested in a run takes about 4 kB more).
constexpr std::size_t kRunStackMargin = 256 * 1024;

// Whether the UI thread's stack has room for another run here. Runs nest through the pump as
// deep as the user clicks; a click that would start one past this room is dropped, so that no
// amount of clicking overflows the stack.
bool RoomForAnotherRun();

// The query of the program's address ("a=50&b=70", percent-encoded, without the "?"), and
// writing another in its place, so that the address shown can be handed on: the page's. The
// desktop program has no address: its query is empty and writing one changes nothing.
std::string AddressQuery();
void SetAddressQuery(const std::string& query);

// Milliseconds from a monotonic clock as a 32-bit count that wraps round to 0.
std::uint32_t GetTickCount();

// Makes the counter read `now` at this moment (tests start it just below the wrap).
void setTickCount(std::uint32_t now);

}  // namespace screen
