// SPDX-License-Identifier: MIT
// The desktop program is started from a menu or a command, never from an address: it has no
// query to read and none to write.
#include "screen/backend.h"

namespace screen::backend {

std::string addressQuery() {
    return {};
}

void replaceAddressQuery(const std::string&) {}

}  // namespace screen::backend
