// SPDX-License-Identifier: MIT
#include "lesson/runend.h"

#include <string>

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// 「止まりました。」 and each read-out in view that shows a value, by its spoken name, in the
// order a reader meets them.
std::string stoppedWords(const Form1& f) {
    std::string said = "止まりました。";
    std::string values;
    for (const screen::TextBox* box : {&f.Text2, &f.Text3, &f.Text4, &f.Text5}) {
        const std::string value = trimmed(box->text());
        if (!box->reachable() || value.empty())
            continue;
        values += (values.empty() ? "" : "、") + box->spoken().name + " " + value;
    }
    return values.empty() ? said : said + values + "。";
}

}  // namespace

Form1::RunInProgress::RunInProgress(Form1& f) : form(f) {
    ++form.runsInProgress_;
}

Form1::RunInProgress::~RunInProgress() {
    if (--form.runsInProgress_ == 0)
        form.announce(stoppedWords(form));
}
