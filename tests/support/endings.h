// SPDX-License-Identifier: MIT
#pragma once
// The ways the program ends, and the states a pupil can bring it into before it ends: one table
// of states and one of ways, crossed, that the ending tests and the ending benchmark share. The
// helper program `ending STATE WAY` (tests/helpers/ending.cpp) plays one case and prints a
// report, read back here: the state it reached, the steady clock just before it acted, and
// "after ..." should anything run on past the action, which must end the program at once with
// status 0.

#include <optional>
#include <string>
#include <vector>

namespace ending {

struct State {
    const char* name;  // on the helper's command line
    const char* what;
    const char* runs;  // the runs in progress when the action comes, outermost first, or "-"
    bool title;        // on the title screen, where the quit button lies outside the window
    bool pumping;      // inside a handler that pumps events itself, outside any run
    int elapsed;       // Elapsed when the action comes
};

enum class Way {
    Quit,          // a click on the quit button
    Space,         // the space bar, with the focus on the quit button (on the title screen)
    CloseRequest,  // the window's close request, as its frame's close box sends it
    Close,         // QWidget::close() of the window
};

struct Case {
    const State* state;
    Way way;
    std::string name() const;  // state and way, as an identifier
};

const std::vector<State>& states();
const std::vector<Way>& ways();
const char* nameOf(Way way);
std::optional<Way> wayNamed(const std::string& name);
const State* stateNamed(const std::string& name);

// Every state crossed with every way that applies there: the quit button on the title screen
// lies outside the window, and the space bar reaches it only there, where it has the focus.
std::vector<Case> cases();

// What the helper printed, read back.
struct Report {
    bool reached = false;  // it printed the state it reached
    std::string runs, focus;
    int elapsed = 0;
    bool pumping = false;
    long long actingNs = -1;  // the steady clock just before the action
    bool ranOn = false;       // it printed something after the action
};
Report readReport(const std::string& out);

}  // namespace ending
