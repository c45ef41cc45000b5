// SPDX-License-Identifier: MIT
#include "child.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>

// Starts a program with its standard output and error on two pipes, reads them under a deadline
// and turns the wait status into a ChildRun. The constructor leaves either a positive pid_ with
// both read ends open, or pid_ at -1. readLine may be called before finish, since what it reads
// stays in outRead_ and finish puts it at the front of the output. finish reaps the child and
// resets pid_, so it collects a run once; the destructor kills and reaps a child that was not
// finished.
extern char** environ;

namespace {

// The inherited environment with the given NAME=value pairs set over it.
std::vector<std::string> environment(const std::vector<std::string>& overrides) {
    std::map<std::string, std::string> vars;
    auto add = [&](const std::string& pair) {
        const auto eq = pair.find('=');
        // Keyed by name, so a later pair replaces an earlier one: an inherited LC_ALL=C followed
        // by an override LC_ALL=C.UTF-8 leaves just the second.
        vars[pair.substr(0, eq)] = pair;
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (const auto& pair : overrides) add(pair);
    std::vector<std::string> all;
    for (auto& [name, pair] : vars) all.push_back(pair);
    return all;
}

// The result points into the given strings, which must outlive it unchanged. The closing null is
// how exec and spawn find the end of the array.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string ChildRun::report() const {
    std::string how;
    // The order of the tests matters: a run killed at the time limit also carries SIGKILL as its
    // signal, so finished is looked at before exited.
    if (!started)
        how = "did not start";
    else if (!finished)
        how = "was still running at the time limit and was killed";
    else if (exited)
        how = "exited with status " + std::to_string(status);
    else
        how = "was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "the child " + how + "\n--- its output:\n" + out + "--- its errors:\n" + err;
}

Child::Child(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& env)
    : Child(program, args, ChildSetup{env, {}, false, {}}) {}

Child::Child(const std::string& program, const std::vector<std::string>& args,
             const ChildSetup& setup) {
    int out[2], err[2];
    // Close-on-exec keeps the pipes' own descriptors out of the program; the copies dup2 makes as
    // 1 and 2 do not inherit the flag.
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    // With errorsIntoOutput nothing is attached to the error pipe, so it reads as ended once the
    // parent closes its write end.
    const int errorsTo = setup.errorsIntoOutput ? out[1] : err[1];
    std::vector<std::string> argvStrings = {program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = environment(setup.env);
    std::vector<char*> argv = pointers(argvStrings), envp = pointers(envStrings);
    int spawned = 0;
    if (setup.limits.empty()) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_adddup2(&files, errorsTo, 2);
        if (!setup.dir.empty())
            posix_spawn_file_actions_addchdir_np(&files, setup.dir.c_str());
        // posix_spawnp returns the error number itself, whereas a failed fork leaves it in errno.
        spawned = posix_spawnp(&pid_, program.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
    } else {
        forkWithLimits(program, argv, envp, setup, out[1], errorsTo);
        spawned = pid_ > 0 ? 0 : errno;
    }
    // While the parent held a write end, the pipe would never report its end and finish would wait
    // until the time limit.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(out[0]);
        close(err[0]);
        spawnError_ = program + ": " + std::strerror(spawned) + "\n";
        return;
    }
    out_ = out[0];
    err_ = err[0];
}

// posix_spawn sets no resource limits, so a child that needs them is forked and sets them
// itself before it runs the program. Between fork and exec only async-signal-safe calls are
// made; everything they need was made ready before.
void Child::forkWithLimits(const std::string& program, std::vector<char*>& argv,
                           std::vector<char*>& envp, const ChildSetup& setup, int out, int err) {
    // The parent returns here with the child's pid, or -1 on failure. The child never returns: it
    // becomes the program or leaves through _exit, which skips the parent's exit handlers and
    // buffered output.
    pid_ = fork();
    if (pid_ != 0)
        return;
    for (const auto& [resource, value] : setup.limits) {
        const rlimit limit{value, value};
        if (setrlimit(resource, &limit) != 0)
            _exit(126);
    }
    if (!setup.dir.empty() && chdir(setup.dir.c_str()) != 0)
        _exit(126);
    if (dup2(out, 1) < 0 || dup2(err, 2) < 0)
        _exit(126);
    execvpe(program.c_str(), argv.data(), envp.data());
    // Reached only when exec failed. On this path a missing program therefore counts as started
    // and exits with 127, with no spawnError_.
    _exit(127);
}

Child::~Child() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
    if (err_ >= 0)
        close(err_);
}

void Child::sendSignal(int signal) const {
    if (pid_ > 0)
        kill(pid_, signal);
}

// The deadline covers the whole call, however many reads the line takes. Text without a newline
// stays in outRead_ for the next call or for finish.
bool Child::readLine(std::string& line, int timeoutMs) {
    const long long deadline = steadyNs() + timeoutMs * 1'000'000LL;
    while (outRead_.find('\n', lineFrom_) == std::string::npos) {
        const long long left = (deadline - steadyNs()) / 1'000'000;
        pollfd fd{out_, POLLIN, 0};
        if (out_ < 0 || left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        outRead_.append(buffer, n);
    }
    const auto end = outRead_.find('\n', lineFrom_);
    line = outRead_.substr(lineFrom_, end - lineFrom_);
    lineFrom_ = end + 1;
    return true;
}

ChildRun Child::finish(int timeoutMs) {
    ChildRun run;
    run.out = outRead_;
    run.err = spawnError_;
    // A child that never started comes back with started false and the spawn error in err.
    if (pid_ <= 0)
        return run;
    run.started = true;
    const long long deadline = steadyNs() + timeoutMs * 1'000'000LL;
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* into[2] = {&run.out, &run.err};
    run.finished = true;
    // Both pipes close when the child ends (unless it left a process of its own holding them).
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const long long left = (deadline - steadyNs()) / 1'000'000;
        if (left <= 0) {
            run.finished = false;
            break;
        }
        // An interrupted poll is retried with the time left worked out anew.
        if (poll(fds, 2, static_cast<int>(left)) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP without POLLIN; the read that then returns 0 is
            // what retires it. poll ignores the -1 put in its place.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[8192];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, n);
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    // Pipes closed above come back as -1, so the destructor closes only those a timeout left open.
    out_ = fds[0].fd;
    err_ = fds[1].fd;
    if (!run.finished)
        kill(pid_, SIGKILL);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and also delivers its resource usage, from which peakKb is taken.
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.endNs = steadyNs();
    // Once reaped, the pid may be reused by the system, so neither sendSignal nor the destructor
    // may signal it.
    pid_ = -1;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.peakKb = usage.ru_maxrss;
    return run;
}

ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, int timeoutMs) {
    return Child(program, args, env).finish(timeoutMs);
}

ChildRun runChildWith(const std::string& program, const std::vector<std::string>& args,
                      const ChildSetup& setup, int timeoutMs) {
    return Child(program, args, setup).finish(timeoutMs);
}

std::string besideThisProgram(const std::string& name) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    // readlink adds no terminating NUL, so the length comes from n. Keeping the last slash turns
    // /a/b/tests into /a/b/ before name is added.
    std::string dir(self, n);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}
