// SPDX-License-Identifier: MIT
#include "screen/web/shared.h"

#include <emscripten.h>

#include <string>

#include "screen/backend.h"
#include "screen/controls.h"
#include "screen/web/input.h"
#include "screen/web/sleep.h"

// clang-format off
EM_JS(int, js_share, (const char* name, int value), {
    return CatchupPage.share(UTF8ToString(name), value);
});
// The blank after each name matches the form shareWithPage gives its own, so the two lists simply
// join. At most size bytes are written, the terminating zero included.
EM_JS(void, js_unshared, (char* names, int size), {
    stringToUTF8(CatchupPage.unshared().map(function(name) { return name + " "; }).join(""),
                 names, size);
});
EM_JS(void, js_disagree, (const char* names), {
    throw new Error('The page and the program disagree on: ' + UTF8ToString(names));
});
// clang-format on

namespace screen::web {
namespace {

struct Shared {
    const char* name;
    int value;
};

namespace key = backend::key;

// A changed value reaches the page through this table, but a name added or removed here must
// change in the page's script too, or ensureShared stops the program.
const Shared kShared[] = {
    {"BUTTON", static_cast<int>(Kind::Button)},
    {"CHECK", static_cast<int>(Kind::Check)},
    {"TEXT", static_cast<int>(Kind::Text)},
    {"LABEL", static_cast<int>(Kind::Label)},
    {"LINE", static_cast<int>(Kind::Line)},
    {"PICTURE", static_cast<int>(Kind::Picture)},
    {"COMBO", static_cast<int>(Kind::Combo)},
    {"CLICK", static_cast<int>(InputKind::Click)},
    {"TOGGLE", static_cast<int>(InputKind::Toggle)},
    {"EDIT", static_cast<int>(InputKind::Edit)},
    {"KEY", static_cast<int>(InputKind::Key)},
    {"UNTIL_INPUT", kUntilInput},
    {"YIELD", kYield},
    {"DRAW", kDraw},
    {"FOREVER", kForever},
    {"DRAWN", kDrawn},
    {"SHIFT_BIT", key::kShiftBit},
    {"CONTROL_BIT", key::kControlBit},
    {"ALT_BIT", key::kAltBit},
};

}  // namespace

// Goes through the whole table even after a mismatch, so that one message names them all. The page
// is asked for its leftover names only after the loop, as before it they would include names still
// to be handed over.
std::string shareWithPage() {
    std::string disagree;
    for (const Shared& s : kShared)
        if (!js_share(s.name, s.value))
            disagree += std::string(s.name) + ' ';
    char unshared[512];
    js_unshared(unshared, sizeof unshared);
    return disagree + unshared;
}

void ensureShared() {
    static bool shared = false;
    if (shared)
        return;
    // Set before the sharing, so a later call returns at once whatever the outcome was.
    shared = true;
    if (const std::string disagree = shareWithPage(); !disagree.empty())
        js_disagree(disagree.c_str());
}

}  // namespace screen::web
