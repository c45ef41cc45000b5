// SPDX-License-Identifier: MIT
// The caption sizes and the stack query of the backend interface, in the page: captions are
// measured as the page lays them out, in the face the browser picks from the page's font list
// on this device; the stack is the browser's own, which resumed runs fill as they nest.
#include <emscripten.h>
#include <emscripten/stack.h>

#include <algorithm>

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
    // A run that waits is suspended by Asyncify, which keeps little of it (about 130 bytes a
    // nested run); when the program is resumed, though, every nested run's frames are rebuilt
    // on the browser's own stack, which a page cannot ask about. Chromium's (984 KiB) gives out
    // at about 2,250 nested pumps, some 440 bytes each; WebKit's went past 3,000. So the room
    // left is that stack less what the pumps in progress take of it, or the C stack's if less.
    constexpr std::size_t kBrowserStack = 984 * 1024;
    constexpr std::size_t kBytesPerPump = 440;
    const std::size_t taken = static_cast<std::size_t>(web::pumpsInProgress()) * kBytesPerPump;
    const std::size_t browser = taken < kBrowserStack ? kBrowserStack - taken : 0;
    return std::min(browser, emscripten_stack_get_free());
}

}  // namespace screen::backend
