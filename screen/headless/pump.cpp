// SPDX-License-Identifier: MIT
// The backend operations without a window system: the pump over the queue of inputs, the
// simulated clock, ending the program by an exception, and caption sizes from a fixed metric.
#include "screen/headless/pump.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/backend.h"

namespace screen::headless {
namespace {

struct Entry {
    double due;
    std::uint64_t order;
    std::function<void()> fn;
};

constexpr double kDefaultClockLimitMs = 60 * 60 * 1000;
// Far more pumps in a row than any wait takes without the clock moving or an input arriving.
constexpr long kSpinLimit = 1'000'000;

std::vector<Entry> queue;
std::uint64_t nextOrder = 0;
double clockMs = 0;
double clockLimitMs = kDefaultClockLimitMs;
long pumpCount = 0;
long idlePumps = 0;     // pumps in a row that handled nothing at the same time
double idleSince = -1;  // the clock at the first of them
std::uintptr_t stackMark = 0;
std::size_t stackRoom = SIZE_MAX;

bool before(const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
}

// Takes the earliest input that was due at `at` and queued before `queuedBefore`.
std::optional<std::function<void()>> takeDue(double at, std::uint64_t queuedBefore) {
    auto best = queue.end();
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->due <= at && it->order < queuedBefore &&
            (best == queue.end() || before(*it, *best)))
            best = it;
    if (best == queue.end())
        return std::nullopt;
    std::function<void()> fn = std::move(best->fn);
    queue.erase(best);
    return fn;
}

std::optional<double> nextDue() {
    std::optional<double> due;
    for (const Entry& e : queue)
        if (!due || e.due < *due)
            due = e.due;
    return due;
}

void advanceTo(double t) {
    if (t > clockLimitMs)
        throw ClockLimitPassed();
    if (t > clockMs)
        clockMs = t;
}

// Every input pending when the pump starts, each to its end; handlers may pump in turn and take
// some of them first.
void handlePending() {
    ++pumpCount;
    const double at = clockMs;
    const std::uint64_t queuedBefore = nextOrder;
    bool handled = false;
    while (auto fn = takeDue(at, queuedBefore)) {
        handled = true;
        (*fn)();
    }
    if (handled || at != idleSince) {
        idlePumps = 0;
        idleSince = at;
    } else if (++idlePumps > kSpinLimit) {
        throw Spinning();
    }
}

}  // namespace

void post(std::function<void()> fn, double delayMs) {
    queue.push_back({clockMs + (delayMs > 0 ? delayMs : 0), nextOrder++, std::move(fn)});
}

double now() {
    return clockMs;
}

void setClockLimit(double limitMs) {
    clockLimitMs = limitMs;
}

void reset() {
    queue.clear();
    clockMs = 0;
    clockLimitMs = kDefaultClockLimitMs;
    pumpCount = 0;
    idlePumps = 0;
    idleSince = -1;
    stackRoom = SIZE_MAX;
}

std::size_t queued() {
    return queue.size();
}

long pumps() {
    return pumpCount;
}

void setStackRoom(std::size_t bytes) {
    // About where the caller's frame lies; the stack grows down on every target built for.
    volatile char here = 0;
    stackMark = reinterpret_cast<std::uintptr_t>(&here);
    stackRoom = bytes;
}

}  // namespace screen::headless

namespace screen::backend {

using namespace screen::headless;

void pumpPending() {
    handlePending();
}

void pumpOrWait(std::int32_t maxWaitMs) {
    const std::optional<double> due = nextDue();
    if (!due || *due > clockMs) {
        if (maxWaitMs < 0 && !due)
            throw NothingToWaitFor();
        double until = maxWaitMs < 0 ? *due : clockMs + maxWaitMs;
        if (due && *due < until)
            until = *due;
        advanceTo(until);
    }
    handlePending();
}

void endProgram() {
    throw ProgramEnded();
}

double monotonicMs() {
    return clockMs;
}

// A fixed metric, the same on every machine: half an em for an ASCII character, a whole em for
// any other, lines of 5/4 em; a check box adds its 13-pixel box and a 4-pixel gap.
Extent captionExtent(Kind kind, const std::string& caption, const FontSpec& font) {
    const int em = font.pixelSize > 0 ? font.pixelSize : 12;
    int halves = 0;
    for (unsigned char c : caption) {
        if (c < 0x80)
            halves += 1;
        else if ((c & 0xC0) != 0x80)
            halves += 2;  // the first byte of a multi-byte character
    }
    const int width = halves * em / 2 + (kind == Kind::Check ? 13 + 4 : 0);
    return {width, em * 5 / 4};
}

std::size_t stackBytesLeft() {
    if (stackRoom == SIZE_MAX)
        return SIZE_MAX;
    volatile char frame = 0;
    const auto here = reinterpret_cast<std::uintptr_t>(&frame);
    const std::size_t used = stackMark > here ? stackMark - here : 0;
    return used < stackRoom ? stackRoom - used : 0;
}

}  // namespace screen::backend
