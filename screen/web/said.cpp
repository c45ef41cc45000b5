// SPDX-License-Identifier: MIT
#include "screen/web/said.h"

#include <string>

#include "screen/web/dom.h"
#include "screen/web/input.h"

namespace screen::web {
namespace {

// Gathers the named text boxes in reach, in tab order, into one text and says it in a single call.
// Only leading blanks are cut, so "  12" is read as "12".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

void sayRunEnded(const Form& form) {
    std::string said = "止まりました。";
    for (const Control* c : form.tabOrder()) {
        if (c->kind() != Kind::Text || !c->reachable() || outsideParent(*c))
            continue;
        const std::string& name = c->spoken().name;
        if (name.empty())
            continue;
        said += name + " " + trimmed(static_cast<const TextBox*>(c)->text()) + "、";
    }
    // The last item's comma becomes a full stop; with no items the opening already ends in one.
    if (said.ends_with("、"))
        said.replace(said.size() - std::string("、").size(), std::string::npos, "。");
    dom::say(said);
}

}  // namespace screen::web
