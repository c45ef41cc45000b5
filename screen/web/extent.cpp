// SPDX-License-Identifier: MIT
// The caption sizes and the stack query of the backend interface, in the page: captions are
// measured as the page lays them out, in the face the browser picks from the page's font list
// on this device; the stack is the program's own C stack in the WebAssembly memory.
#include <emscripten.h>
#include <emscripten/stack.h>

#include "screen/backend.h"

// clang-format off
EM_JS(int, js_caption_extent, (int check, const char* caption, int px, int bold), {
    return CatchupPage.captionExtent(!!check, UTF8ToString(caption), px, bold);
});
// clang-format on

namespace screen::backend {

Extent captionExtent(Kind kind, const std::string& caption, const FontSpec& font) {
    // Width and height come packed in one number, the width above 4096.
    const int packed = js_caption_extent(kind == Kind::Check, caption.c_str(), font.pixelSize,
                                         font.bold);
    return {packed / 4096, packed % 4096};
}

std::size_t stackBytesLeft() {
    // Runs that wait are suspended with their frames kept on this stack, so it fills as they
    // nest, as the desktop's does.
    return emscripten_stack_get_free();
}

}  // namespace screen::backend
