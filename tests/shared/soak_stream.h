// SPDX-License-Identifier: MIT
#pragma once
// The soak stream, whatever the backend: feeds a form a long seeded stream of user input
// (clicks, keys and speed-box texts, between runs and inside them) and checks after every event
// the guarantees that hold in every state, each a named group, so that a failure says which one
// broke. A backend's driver derives from it and adds how input reaches the form, how the next
// event is timed, and its own check of what its views show.
//
// Each event is timed by the backend's event loop, and the next one is armed before it is
// played, so that a click which starts a run returns only when the run has ended while the
// stream goes on inside the run's pauses and waits. Runs nest inside runs up to maxDepth; past
// the last event the stream only ends runs (speed "0", arrow keys towards the nearer end of a
// manual run) until none is left. The quit button and the window's frame are the only input
// never given.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "screen/form1.h"
#include "tests/support/hooks.h"

namespace soak {

class Stream {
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

    // The kinds of event, each drawn with its weights by what waits innermost: nothing, an
    // automatic run's pause, a manual run's wait. The stream's table holds all but the speed
    // texts, whose kinds and weights each backend gives.
    enum class Ev {
        Run1,
        Run2,
        Reset,
        Hint1,
        Hint2,
        Time,
        Back,
        Forward,
        Anywhere,
        Left,
        Right,
        Space,
        Tab,
        BackTab,
        Speed,
        TypedSpeed,
        PickSpeed
    };
    struct EventKind {
        Ev ev;
        double idle, inAuto, inManual;
    };
    enum class Key { Left, Right, Space, Tab, BackTab };

    virtual ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Called with the number of events played every so often.
    std::function<void(long)> onProgress;
    long progressEvery = 10000;

    // Plays the stream and ends the runs it left; true when every check held and every run
    // ended.
    bool play();

    const std::string& failure() const { return failure_; }
    const Figures& figures() const { return figures_; }

protected:
    Stream(Form1& form, Options options, std::span<const EventKind> speedKinds);

    // What a backend provides: the timing of the next event and the loop that plays them.
    virtual void later(int ms, std::function<void()> fn) = 0;
    virtual void loop() = 0;
    virtual void finish() = 0;
    // Input as the user gives it.
    virtual void deliver(Key key, bool shift) = 0;
    virtual void click(screen::Control& c) = 0;
    virtual void setSpeed(const std::string& text) = 0;
    virtual void speed(Ev kind) = 0;  // one of Speed, TypedSpeed and PickSpeed
    // The control a click at c's place reaches, and the one that has the focus (or none).
    virtual const screen::Control* hitBy(const screen::Control& c) const = 0;
    virtual const screen::Control* focused() const = 0;
    // Input the backend gives before the stream's own; true when it took the event's place.
    virtual bool interpose(bool /*windingDown*/) { return false; }
    // The backend's own guarantee, its name, and the state it adds to a failure's report.
    virtual void viewsShowTheirControls() = 0;
    virtual const char* viewsGuarantee() const = 0;
    virtual std::string situation() const = 0;

    int uniform(int lo, int hi);
    void key(Key key, bool shift, const std::string& what);
    void note(std::string what);
    void fail(const std::string& what);
    void expect(bool ok, const std::string& what);
    bool runsAtMostDeep() const { return int(runs_.size()) >= options_.maxDepth; }

    Form1& f_;
    Options options_;
    std::mt19937 rng_;
    bool echoFailures_ = false;  // also written to stderr when they happen

private:
    // The stream (soak_stream.cpp).
    void tick();
    void playOne();
    Ev chooseEvent();
    void endRuns();
    void clickOn(screen::Control& c);
    bool startsRunOrQuits(const screen::Control* c) const;
    void runHandler(char kind, const std::function<void()>& run);
    void hintHandler(const screen::CheckBox& box, const std::function<void()>& handler);

    // The guarantees that read only the form (soak_guarantees.cpp), each group checked in turn.
    void check(const char* where);
    void boxValues();
    void locks();
    void counters();
    void walkers();
    void screens();
    void boxesGovernWhatTheyShow();
    void barsAndMarkers();

    std::vector<EventKind> kinds_;
    std::discrete_distribution<int> idle_, inAuto_, inManual_;
    Figures figures_;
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

}  // namespace soak
