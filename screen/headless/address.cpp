// SPDX-License-Identifier: MIT
// The headless window's address: a query a test sets before it makes the form, and the one the
// program last wrote.
#include "screen/headless/address.h"

#include "screen/backend.h"

namespace screen::headless {
namespace {

std::string current;

}  // namespace

void setAddressQuery(std::string query) {
    current = std::move(query);
}

const std::string& addressQuery() {
    return current;
}

}  // namespace screen::headless

namespace screen::backend {

std::string addressQuery() {
    return headless::addressQuery();
}

void replaceAddressQuery(const std::string& query) {
    headless::setAddressQuery(query);
}

}  // namespace screen::backend
