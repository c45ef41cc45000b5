// Measures how long the program takes to end: from the moment the quit button is clicked (or
// the close box pressed) to the moment the process has ended, seen by its parent, for every
// state of the ending tests. It starts the test helper reliability_end (built with the tests,
// in ../tests beside this program's folder) as a child, reads the steady clock the child
// printed just before its action, and reads the same clock when waitpid returns.
// Prints the median and the worst of each case, in milliseconds.
// Usage: ending_bench [rounds per case, default 10]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One run of the helper: milliseconds from its action to its end, or a negative value when it
// did not end with status 0 after acting.
double endingMs(const std::string& helper, const char* state, const char* action) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], 1);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(state),
                    const_cast<char*>(action), nullptr};
    pid_t pid;
    const int spawned = posix_spawn(&pid, helper.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    int status = 0;
    waitpid(pid, &status, 0);
    const long long ended = nowNs();
    close(out[0]);
    const auto at = text.find("acting at ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // The pipe closes when the child ends, so the read loop has already waited for the end;
    // waitpid only collects it.
    return (ended - std::atoll(text.c_str() + at + 10)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string helper =
        QCoreApplication::applicationDirPath().toStdString() + "/../tests/reliability_end";
    if (access(helper.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s is missing: build the tests first\n", helper.c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("time from the action to the end of the process, %d rounds (ms)\n", rounds);
    std::printf("  %-14s %-6s %8s %8s\n", "state", "action", "median", "worst");
    bool ok = true;
    for (const char* state :
         {"title", "lesson", "auto", "auto-auto", "manual", "manual-manual", "manual-auto"}) {
        for (const char* action : {"quit", "close"}) {
            std::vector<double> ms;
            for (int i = 0; i < rounds; ++i) {
                const double t = endingMs(helper, state, action);
                if (t < 0) {
                    std::printf("  %-14s %-6s did not end with status 0\n", state, action);
                    ok = false;
                    break;
                }
                ms.push_back(t);
            }
            if (ms.empty())
                continue;
            std::sort(ms.begin(), ms.end());
            std::printf("  %-14s %-6s %8.2f %8.2f\n", state, action, ms[ms.size() / 2], ms.back());
        }
    }
    return ok ? 0 : 1;
}
