// SPDX-License-Identifier: MIT
// The browser's key names as the form's KeyDown handler gets them: the arrows as 37 and 39, the
// typed characters "%" and "'" never as those, letters as their upper-case codes, and keys
// without a code as 0 (which the page does not pass on).
#include <gtest/gtest.h>

#include "screen/web/keycodes.h"

namespace {

TEST(WebKeyCodes, GiveTheVirtualCodeOfEachKeyName) {
    struct Row {
        const char* key;
        int code;
    };
    const Row rows[] = {
        {"ArrowLeft", 37}, {"ArrowRight", 39}, {"ArrowUp", 38},  {"ArrowDown", 40}, {"%", 0},
        {"'", 0},          {"&", 0},           {"(", 0},         {" ", 32},         {"Enter", 13},
        {"Tab", 9},        {"Escape", 27},     {"Backspace", 8}, {"Delete", 46},    {"Home", 36},
        {"End", 35},       {"a", 65},          {"Z", 90},        {"0", 48},         {"9", 57},
        {"F1", 112},       {"F12", 123},       {"F13", 0},       {"F", 70},         {"Fx", 0},
        {"Process", 0},    {"Dead", 0},        {"", 0},          {"２", 0},         {"あ", 0},
        {"Shift", 16},     {"Control", 17},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(screen::web::virtualKeyCode(r.key), r.code);
    }
}

}  // namespace
