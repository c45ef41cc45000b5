// SPDX-License-Identifier: MIT
// The backend operations in a browser. The C++ program runs on the page's one thread and gives
// the browser control only by suspending itself (Asyncify): the page's listeners append inputs
// to the queue here and wake the program when it waits for them; the pump then takes them from
// the queue and runs their handlers, which may suspend and pump again, nested as deep as the
// runs go. A wait sleeps on a timer to about its deadline and yields by messages for whatever
// is left, since the browser's timers take whole milliseconds, fire late and may be clamped to
// 4 ms.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "screen/backend.h"
#include "screen/web/input.h"
#include "screen/web/pump.h"
#include "screen/web/views.h"

namespace {

// Timers shorter than this may be clamped to it.
constexpr int kShortestTimerMs = 4;

screen::Form* served = nullptr;
std::deque<screen::web::Input> queue;
std::string arriving;  // the text of the input being queued, written by the page
int depth = 0;
int deepest = 0;  // so far, for the page's probe
int taken = 0;

// Counts the pumps in progress.
struct InPump {
    InPump() {
        ++depth;
        deepest = std::max(deepest, depth);
    }
    ~InPump() { --depth; }
};

void deliverQueued() {
    InPump here;
    while (!queue.empty()) {
        screen::web::Input input = std::move(queue.front());
        queue.pop_front();
        ++taken;
        if (served)
            screen::web::deliver(*served, input);
    }
}

// The tick counter counts the whole milliseconds of the clock, so a wait of ms ends when the
// clock reaches the start of its current millisecond plus ms: up to 1 ms sooner than ms from
// now. A timer takes whole milliseconds and fires a few tenths late (Chromium about 0.4 ms):
// it is asked for the nearest whole count, which ends on time on average, and a timer that
// ends short leaves a fraction of a millisecond to yield.
double timerFor(std::int32_t ms) {
    const double now = emscripten_get_now();
    return std::round(std::floor(now) + ms - now);
}

}  // namespace

EM_JS(void, catchup_sleep, (int kind, double ms),
      { return Asyncify.handleSleep(function(wake) { CatchupPump.sleep(kind, ms, wake); }); });

namespace {

// Every sleep lets the page draw: what the views put off is done first.
void suspend(int kind, double ms) {
    screen::web::fitShownTexts();
    catchup_sleep(kind, ms);
}

}  // namespace

EM_JS(void, catchup_end, (),
      { return Asyncify.handleSleep(function(wake) { CatchupPage.end(); }); });

extern "C" {

// Called by the page's listeners: room on the heap for the text of the next input, bytes long
// with its terminating zero, which the page writes as UTF-8. Edits pass here, not on the stack,
// so that only memory bounds their length.
EMSCRIPTEN_KEEPALIVE char* catchup_input_text(int bytes) {
    arriving.assign(static_cast<std::size_t>(std::max(bytes, 1)), '\0');
    return arriving.data();
}

// Then this queues the input for the pump, with the text written there.
EMSCRIPTEN_KEEPALIVE void catchup_input(int kind, int control, int shift) {
    arriving.resize(std::strlen(arriving.c_str()));
    queue.push_back({static_cast<screen::web::InputKind>(kind), control,
                     static_cast<std::int16_t>(shift), std::move(arriving)});
    arriving = std::string();
}

// Probes for page scripts and tests: the deepest nesting of pumps so far (the page's main loop
// is one), and how many inputs the pump has taken from the queue.
EMSCRIPTEN_KEEPALIVE int catchup_deepest_pump() {
    return deepest;
}
EMSCRIPTEN_KEEPALIVE int catchup_inputs_taken() {
    return taken;
}

}  // extern "C"

namespace screen::web {

void serve(Form& form) {
    served = &form;
}

int pumpsInProgress() {
    return depth;
}

void yieldToDraw() {
    suspend(kDraw, 0);
}

void yieldUntilDrawn() {
    suspend(kDrawn, 0);
}

}  // namespace screen::web

namespace screen::backend {

void pumpPending() {
    deliverQueued();
}

void pumpOrWait(std::int32_t maxWaitMs) {
    if (queue.empty()) {
        if (maxWaitMs < 0)
            suspend(web::kUntilInput, -1);
        else if (maxWaitMs >= kShortestTimerMs)
            suspend(web::kUntilInput, timerFor(maxWaitMs));
        else
            suspend(web::kYield, 0);
    }
    deliverQueued();
}

void endProgram() {
    // The page takes the form away; the program stays suspended for good, so no code of any
    // interrupted handler runs again.
    catchup_end();
    for (;;) catchup_sleep(web::kForever, 0);
}

double monotonicMs() {
    return emscripten_get_now();
}

}  // namespace screen::backend
