// SPDX-License-Identifier: MIT
#pragma once
// The address the headless program was "opened at": its query, which a test sets and the
// program may write in its place (as a page does with history.replaceState).

#include <string>

namespace screen::headless {

void setAddressQuery(std::string query);
const std::string& addressQuery();

}  // namespace screen::headless
