// SPDX-License-Identifier: MIT
#pragma once
// The soak driver on the headless window: feeds a form a long seeded stream of user input
// (clicks, keys and speed-box texts, between runs and inside them) and checks after every event
// the guarantees that hold in every state, each a named group, so that a failure says which one
// broke.
//
// Each event is queued, and the next one is queued before it is played, so that a click which
// starts a run returns only when the run has ended while the stream goes on inside the run's
// pauses and waits. Runs nest inside runs up to maxDepth; past the last event the stream only
// ends runs (speed "0", arrow keys towards the nearer end of a manual run) until none is left.
// The quit button and the window's frame are the only input never given.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lesson.h"
#include "tests/support/hooks.h"

namespace soak {

class Driver {
public:
    struct Options {
        std::uint32_t seed = 1;
        long events = 3000;
        int maxDepth = 6;
        long windDownLimit = 20000;  // events allowed for ending the runs left at the end
    };
    struct Figures {
        long events = 0;    // of the random stream
        long windDown = 0;  // spent ending the runs left over
        long autoRuns = 0;
        long manualRuns = 0;
        int deepest = 0;       // most runs in progress at once
        long nestedHints = 0;  // hint-box handlers run inside the other one's
    };

    Driver(Lesson& lesson, Options options);

    // Plays the stream and ends the runs it left; true when every check held and every run
    // ended.
    bool play();

    const std::string& failure() const { return failure_; }
    const Figures& figures() const { return figures_; }

private:
    enum class Ev;

    // The stream.
    void tick();
    void playOne();
    Ev chooseEvent();
    void endRuns();
    void clickOn(screen::Control& c);
    void key(std::int16_t code, std::int16_t shift, const std::string& what);
    bool startsRunOrQuits(const screen::Control* c) const;
    void runHandler(char kind, const std::function<void()>& run);
    void hintHandler(const screen::CheckBox& box, const std::function<void()>& handler);
    int uniform(int lo, int hi);
    void note(std::string what);
    void fail(const std::string& what);

    // The guarantees (soak_guarantees.cpp), each group checked in turn.
    void check(const char* where);
    void expect(bool ok, const std::string& what);
    void boxValues();
    void locks();
    void counters();
    void walkers();
    void screens();
    void boxesGovernWhatTheyShow();
    void barsAndMarkers();
    void viewsShowTheirControls();

    Lesson& lesson_;
    Form1& f_;
    Options options_;
    std::mt19937 rng_;
    Figures figures_;
    bool finished_ = false;
    std::string runs_;   // the runs in progress, outermost first: A automatic, M manual
    int depthMark_ = 0;  // deepest nesting since runs last started from none
    int hintDepth_ = 0;
    bool started_ = false;
    bool manualButtonEnabled_ = true;
    bool hintsEnabled_ = true;
    std::vector<std::unique_ptr<Hook<>>> hooks_;
    std::deque<std::string> recent_;
    std::string failure_;
    std::string where_;          // the moment being checked
    const char* checking_ = "";  // the guarantee being checked
};

// A speed-box text (UTF-8) that reads as at most 5 ms; negative values, and texts that hold no
// number, read as no pause. Numbers in ASCII and full-width forms, signs, points and exponents;
// blanks of all kinds anywhere; letters, symbols and long runs of them after the number; texts
// with no number at all.
std::string speedText(std::mt19937& rng);

}  // namespace soak
