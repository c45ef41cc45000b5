// FIXME: placeholder until the reader lands; reads plain ASCII digits only.
#include "lesson/speedvalue.h"

std::int32_t SpeedValue(std::string_view text) {
    std::int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        v = v * 10 + (c - '0');
        if (v > 100000)
            break;
    }
    return v;
}
