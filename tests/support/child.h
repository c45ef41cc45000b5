// SPDX-License-Identifier: MIT
#pragma once
// Runs a program as a child process and collects what it printed and how it ended: the one
// runner behind the tests that need a process of their own (ending the program, nesting under a
// stack limit, starting under a memory limit, another scale factor, screen or font set, the
// build and package tools) and behind the benchmarks that time one.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct ChildRun {
    bool started = false;
    bool finished = false;  // ended before the time limit (else it was killed)
    bool exited = false;    // ended by exit, not by a signal
    int status = -1;        // the exit status, when it exited
    int signal = 0;         // the signal that ended it, when it did not
    std::string out, err;   // its standard output and error, as it wrote them
    long long endNs = 0;    // the steady clock, in nanoseconds, when its end was seen
    long peakKb = 0;        // its peak resident memory

    bool ok() const { return finished && exited && status == 0; }
    // How it ended, with what it printed, for a failure message.
    std::string report() const;
};

// How a child is started, besides its program and arguments.
struct ChildSetup {
    std::vector<std::string> env;   // NAME=value pairs set over the inherited environment
    std::string dir;                // its working directory, when not this process's
    bool errorsIntoOutput = false;  // its standard error goes into out, in the order written
    // Resource limits (soft and hard alike) it starts under, as setrlimit takes them.
    std::vector<std::pair<int, rlim_t>> limits;
};

// The locale for a tool whose output a test reads: UTF-8, which man needs for the Japanese
// page and appstream-util for its bullets, and untranslated, whatever the caller's locale.
inline const std::vector<std::string> kToolLocale = {"LC_ALL=C.UTF-8", "LANGUAGE="};

// A child process, started by the constructor: program is a path, or a name looked up on PATH.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args,
          const std::vector<std::string>& env = {});
    Child(const std::string& program, const std::vector<std::string>& args,
          const ChildSetup& setup);
    ~Child();  // a child still running is killed
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void sendSignal(int signal) const;

    // The next line of its standard output (without the newline), waiting timeoutMs at most;
    // false when none came. The line is part of finish()'s output too.
    bool readLine(std::string& line, int timeoutMs);

    // Reads its output until it ends, killing it once timeoutMs have passed, and collects it.
    ChildRun finish(int timeoutMs);

private:
    void forkWithLimits(const std::string& program, std::vector<char*>& argv,
                        std::vector<char*>& envp, const ChildSetup& setup, int out, int err);

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string spawnError_;
    std::string outRead_;       // read by readLine, for finish
    std::size_t lineFrom_ = 0;  // where the next line starts in it
};

// Runs the program to its end (see Child and ChildSetup).
ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env = {}, int timeoutMs = 60000);
ChildRun runChildWith(const std::string& program, const std::vector<std::string>& args,
                      const ChildSetup& setup, int timeoutMs = 60000);

// A program built beside the running one (the test helpers beside the tests).
std::string besideThisProgram(const std::string& name);

// The steady clock in nanoseconds, as endNs reads it.
long long steadyNs();
