// SPDX-License-Identifier: MIT
// The page's address: its query read from location.search, and written back with
// history.replaceState, so that a reload or a link handed on keeps what the program wrote. The
// text is only ever an address's query, never markup.
#include <emscripten.h>

#include <string>

#include "screen/backend.h"

namespace {

// The query's bytes in UTF-8, and the query copied into a buffer of that many bytes and one.
EM_JS(int, js_address_query_bytes, (),
      { return lengthBytesUTF8(location.search.length > 1 ? location.search.slice(1) : ""); });
EM_JS(void, js_address_query, (char* buffer, int size),
      { stringToUTF8(location.search.length > 1 ? location.search.slice(1) : "", buffer, size); });

EM_JS(void, js_replace_address_query, (const char* query), {
    var q = UTF8ToString(query);
    try {
        history.replaceState(history.state, "", q ? "?" + q : location.pathname + location.hash);
    } catch (e) {
        // A page opened from a file in some engines may not rewrite its address: nothing lost.
    }
});

}  // namespace

namespace screen::backend {

std::string addressQuery() {
    std::string query(static_cast<std::size_t>(js_address_query_bytes()) + 1, '\0');
    js_address_query(query.data(), static_cast<int>(query.size()));
    query.pop_back();
    return query;
}

void replaceAddressQuery(const std::string& query) {
    js_replace_address_query(query.c_str());
}

}  // namespace screen::backend
