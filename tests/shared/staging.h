// SPDX-License-Identifier: MIT
#pragma once
// Brings a fresh form into one state of the ending table (tests/support/endings.h), with the
// action that ends the program given from inside that state, on either backend. The states'
// input is the same on both; a backend's case says how input is timed and given, what its clock
// reads, how it acts and how it tells that code ran on past the action.

#include <deque>
#include <functional>
#include <string>

#include "screen/form1.h"
#include "tests/support/endings.h"
#include "tests/support/hooks.h"

namespace ending {

class Staging {
public:
    // The form must outlive the staging, whose hooks on it go with it.
    Staging(Form1& form, const State& state);
    virtual ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

protected:
    // Gives the form the state's input, with the action inside it; returns when that input has
    // returned, which it does after the action only when the program failed to end.
    void stage();

    // Runs fn after ms milliseconds of the event loop.
    virtual void later(int ms, std::function<void()> fn) = 0;
    // Lets queued input arrive where no run waits for it (the title and lesson states); a
    // backend that runs its event loop after the staging needs nothing here.
    virtual void idle() {}
    virtual void start() = 0;
    virtual void setSpeed(const std::string& text) = 0;
    virtual void click(screen::Control& c) = 0;
    // Runs fn in the pause after the given step of the first run that reaches it.
    virtual void inPause(int step, std::function<void()> fn) = 0;
    // A steady clock, in milliseconds.
    virtual double clockMs() const = 0;
    virtual void act() = 0;
    // Code went on where the action should have ended the program.
    virtual void ranOn(const std::string& what) = 0;

    // The runs in progress, outermost first, or "-"; and whether the action came in the pump.
    std::string runs() const { return runs_.empty() ? "-" : runs_; }
    bool pumping() const { return pumping_; }

private:
    void pump();
    void stepToFour();
    void runStarts(char kind, const std::function<void()>& run);

    const State& state_;
    Form1& f_;
    std::string runs_;
    bool pumping_ = false;
    std::deque<std::function<void()>> inside_;  // what each run started does first
    Hook<> auto_, manual_;
};

}  // namespace ending
