// SPDX-License-Identifier: MIT
#include "screen/web/shared.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "screen/backend.h"
#include "screen/controls.h"
#include "screen/web/input.h"
#include "screen/web/pump.h"

// clang-format off
EM_JS(int, js_share, (const char* name, int value), {
    return CatchupPage.share(UTF8ToString(name), value);
});
EM_JS(void, js_unshared, (char* names, int size), {
    stringToUTF8(CatchupPage.unshared().join(' '), names, size);
});
// clang-format on

namespace screen::web {
namespace {

struct Shared {
    const char* name;
    int value;
};

namespace key = backend::key;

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
    {"SHIFT_BIT", key::kShiftBit},
    {"CONTROL_BIT", key::kControlBit},
    {"ALT_BIT", key::kAltBit},
};

}  // namespace

std::vector<std::string> shareWithPage() {
    std::vector<std::string> disagree;
    for (const Shared& s : kShared)
        if (!js_share(s.name, s.value))
            disagree.push_back(s.name);
    char unshared[512];
    js_unshared(unshared, sizeof unshared);
    const std::string names = unshared;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find(' ', at), names.size());
        disagree.push_back(names.substr(at, end - at));
        at = end + 1;
    }
    return disagree;
}

void ensureShared() {
    static bool shared = false;
    if (shared)
        return;
    shared = true;
    const std::vector<std::string> disagree = shareWithPage();
    if (disagree.empty())
        return;
    std::fprintf(stderr, "The page and the program disagree on:");
    for (const std::string& name : disagree) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace screen::web
