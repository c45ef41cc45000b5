// The millisecond tick counter: the steady clock's milliseconds plus an offset, cut to 32 bits so
// that it wraps round like the platform counter it stands in for.
#include <chrono>

#include "screen/toolkit.h"

namespace screen {
namespace {

std::uint32_t offset = 0;

std::uint32_t clockMs() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

}  // namespace

std::uint32_t GetTickCount() {
    return clockMs() + offset;
}

void setTickCount(std::uint32_t now) {
    offset = now - clockMs();
}

}  // namespace screen
