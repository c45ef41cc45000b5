// SPDX-License-Identifier: MIT
#include "endings.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace ending {

// Crosses a fixed table of states with a list of ways into the cases to play, and parses the text
// that a played case printed. The names lead both ways: the lookups search the same tables that
// cases() crosses, so a name found there always belongs to a listed state or way. Both tables are
// built on first use and live until the program's static objects go, which keeps the State
// pointers in a Case and from stateNamed() valid; copying the table would lose that.
const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"title", "the title screen", "-", true, false, 0},
        {"title-pump", "the title screen, in a handler's own pump", "-", true, true, 0},
        {"lesson", "the lesson screen", "-", false, false, 0},
        {"lesson-pump", "the lesson screen, in a handler's own pump", "-", false, true, 0},
        {"auto", "the pause after step 40 of an automatic run", "A", false, false, 40},
        {"auto-auto", "the first pause of an automatic run started in another's pause", "AA", false,
         false, 1},
        {"manual", "a second-hint manual run waiting at step 4, stepped there by clicks", "M",
         false, false, 4},
        {"manual-manual", "the first wait of a manual run started in another's wait", "MM", false,
         false, 0},
        {"manual-auto", "the first pause of an automatic run started in a manual run's wait", "MA",
         false, false, 1},
    };
    return all;
}

const std::vector<Way>& ways() {
    static const std::vector<Way> all = {Way::Quit, Way::Space, Way::CloseRequest, Way::Close};
    return all;
}

const char* nameOf(Way way) {
    switch (way) {
        case Way::Quit:
            return "quit";
        case Way::Space:
            return "space";
        case Way::CloseRequest:
            return "close-request";
        case Way::Close:
            return "close";
    }
    return "?";
}

std::optional<Way> wayNamed(const std::string& name) {
    // Compares against nameOf() so the spellings stand in one place; its "?" is never matched,
    // since only listed ways are tried.
    for (Way w : ways())
        if (name == nameOf(w))
            return w;
    return std::nullopt;
}

const State* stateNamed(const std::string& name) {
    for (const State& s : states())
        if (name == s.name)
            return &s;
    return nullptr;
}

// Turns hyphens into underscores: "title-pump" with CloseRequest gives "title_pump_close_request".
std::string Case::name() const {
    std::string n = std::string(state->name) + "_" + nameOf(way);
    for (char& c : n)
        if (c == '-')
            c = '_';
    return n;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const State& s : states())
        for (Way w : ways()) {
            // Each state loses exactly one of the four ways, so nine states give 27 cases.
            if ((w == Way::Quit && s.title) || (w == Way::Space && !s.title))
                continue;
            all.push_back({&s, w});
        }
    return all;
}

Report readReport(const std::string& out) {
    Report r;
    std::istringstream lines(out);
    bool acted = false;
    for (std::string line; std::getline(lines, line);) {
        // The widths in the format, 31 and 63, leave room for the closing zero; change them
        // together with these sizes.
        char runs[32] = {}, focus[64] = {};
        int elapsed = 0, pumping = 0;
        long long ns = 0;
        if (std::sscanf(line.c_str(), "state runs=%31s Elapsed=%d focus=%63s pumping=%d", runs,
                        &elapsed, focus, &pumping) == 4) {
            r.reached = true;
            r.runs = runs;
            r.focus = focus;
            r.elapsed = elapsed;
            r.pumping = pumping != 0;
        } else if (std::sscanf(line.c_str(), "acting at %lld", &ns) == 1) {
            r.actingNs = ns;
            // From here on a line of neither form counts as running on, even an empty one; before
            // it, only a line beginning with "after" does.
            acted = true;
        } else if (acted || line.rfind("after", 0) == 0) {
            r.ranOn = true;
        }
    }
    return r;
}

}  // namespace ending
