// SPDX-License-Identifier: MIT
#include "screen/web/pictures.h"

namespace screen::web {

// Maps a picture to a fixed string literal, which the caller must not free; a value without a case
// also gives the empty string.
const char* pictureName(Picture picture) {
    switch (picture) {
        case Picture::Title:
            return "title";
        case Picture::Route:
            return "route";
        case Picture::WalkerA:
            return "walker-a";
        case Picture::WalkerB:
            return "walker-b";
        case Picture::None:
            break;
    }
    return "";
}

}  // namespace screen::web
