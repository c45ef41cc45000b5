// SPDX-License-Identifier: MIT
// The caption sizes and the stack query of the backend interface, in the page: captions are
// measured as the page lays them out, in the face the browser picks from the page's font list
// on this device; the stack is the browser's own, which resumed runs fill as they nest.
#include <emscripten.h>
#include <emscripten/stack.h>

#include "screen/backend.h"
#include "screen/web/pump.h"
#include "screen/web/shared.h"

// clang-format off
EM_JS(void, js_caption_extent, (int check, const char* caption, int px, int bold, int* size), {
    var extent = CatchupPage.captionExtent(!!check, UTF8ToString(caption), px, bold);
    HEAP32[size >> 2] = extent.width;
    HEAP32[(size >> 2) + 1] = extent.height;
});
// clang-format on

namespace screen::backend {

Extent captionExtent(Kind kind, const std::string& caption, const FontSpec& font) {
    web::ensureShared();  // a form measures its captions before it makes its window
    int size[2] = {0, 0};
    js_caption_extent(kind == Kind::Check, caption.c_str(), font.pixelSize, font.bold, size);
    return {size[0], size[1]};
}

std::size_t stackBytesLeft() {
    // A run that waits is suspended by Asyncify, which keeps little of it; when the program is
    // resumed, though, every nested run's frames are rebuilt on the browser's own stack, which a
    // page cannot ask about and whose overflow hangs the page. Its size and the bytes a pump
    // takes of it differ by engine and compiler, so the pumps nest no deeper than a fixed
    // count, about half of where the smaller of the stacks tried gave out (Chromium 156 at
    // 2,268 nested pumps, WebKitGTK 2.50 at 7,242) and past the thousand nested runs that a
    // class's clicks can pile up. The C stack's own room is checked besides.
    constexpr int kMaxNestedPumps = 1100;
    if (web::pumpsInProgress() >= kMaxNestedPumps)
        return 0;
    return emscripten_stack_get_free();
}

}  // namespace screen::backend
