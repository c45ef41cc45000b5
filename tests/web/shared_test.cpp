// SPDX-License-Identifier: MIT
// The numbers the page's script shares with the program (the kinds of control, input and sleep,
// the shift bits) come from the program: run under node with the page's script loaded as it is
// in the page, so that a name the script uses and the program does not hand over, or one the
// program hands and the script does not declare, fails here rather than silently in the page.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "screen/backend.h"
#include "screen/controls.h"
#include "screen/web/input.h"
#include "screen/web/pump.h"
#include "screen/web/shared.h"

namespace {

int onPage(const char* name) {
    return EM_ASM_INT({ return CatchupPage[UTF8ToString($0)]; }, name);
}

TEST(SharedWithPage, ThePageAndTheProgramAgreeOnEveryName) {
    EXPECT_EQ(screen::web::shareWithPage(), "");
    // What the page's listeners and its pump compare with is what the program numbers.
    EXPECT_EQ(onPage("CHECK"), static_cast<int>(screen::Kind::Check));
    EXPECT_EQ(onPage("COMBO"), static_cast<int>(screen::Kind::Combo));
    EXPECT_EQ(onPage("KEY"), static_cast<int>(screen::web::InputKind::Key));
    EXPECT_EQ(onPage("DRAW"), screen::web::kDraw);
    EXPECT_EQ(onPage("DRAWN"), screen::web::kDrawn);
    EXPECT_EQ(onPage("ALT_BIT"), screen::backend::key::kAltBit);
}

TEST(SharedWithPage, ANameThePageDeclaresButIsNotHandedIsReported) {
    EM_ASM({ CatchupPage.SOMETHING_NEW = null; });
    EXPECT_EQ(screen::web::shareWithPage(), "SOMETHING_NEW ");
    EM_ASM({ delete CatchupPage.SOMETHING_NEW; });
}

TEST(SharedWithPage, ANameThePageDoesNotDeclareIsReported) {
    EM_ASM({
        CatchupPage.savedPicture = CatchupPage.PICTURE;
        delete CatchupPage.PICTURE;
    });
    EXPECT_EQ(screen::web::shareWithPage(), "PICTURE ");
    EM_ASM({
        CatchupPage.PICTURE = CatchupPage.savedPicture;
        delete CatchupPage.savedPicture;
    });
}

}  // namespace
