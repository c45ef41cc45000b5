// SPDX-License-Identifier: MIT
// The toolkit operations a form's code calls, over the backend's. The tick counter is the
// backend's monotonic milliseconds plus an offset, cut to 32 bits: it wraps round to 0 every
// 2^32 ms (about 49.7 days), so code that times with it subtracts readings as unsigned 32-bit
// numbers, and the offset lets a test start it just below the wrap.
#include "screen/toolkit.h"

#include <cmath>

#include "screen/backend.h"

namespace screen {
namespace {

std::uint32_t offset = 0;

std::uint32_t clockMs() {
    // Through 64 bits, so that the cut to 32 keeps the low bits whatever the clock's origin.
    return static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(std::floor(backend::monotonicMs())));
}

}  // namespace

void DoEvents() {
    backend::pumpPending();
}

void DoEventsOrWait(std::int32_t maxWaitMs) {
    backend::pumpOrWait(maxWaitMs);
}

void EndProgram() {
    backend::endProgram();
}

bool RoomForAnotherRun() {
    return backend::stackBytesLeft() >= kRunStackMargin;
}

std::string AddressQuery() {
    return backend::addressQuery();
}

void SetAddressQuery(const std::string& query) {
    backend::replaceAddressQuery(query);
}

std::uint32_t GetTickCount() {
    return clockMs() + offset;
}

void setTickCount(std::uint32_t now) {
    offset = now - clockMs();
}

}  // namespace screen
