#include "screen/mainstack.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace screen {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// The usual limit, which threads other than the main one keep.
constexpr std::size_t kThreadStack = 8 * kMiB;

// New threads take the soft stack limit as their stack size; the raise is for the main thread
// alone, so the others keep the usual size.
void keepThreadStacks(rlim_t soft) {
    if (soft <= kThreadStack)
        return;
    pthread_attr_t attr;
    if (pthread_getattr_default_np(&attr) != 0)
        return;
    pthread_attr_setstacksize(&attr, kThreadStack);
    pthread_setattr_default_np(&attr);
    pthread_attr_destroy(&attr);
}

}  // namespace

// A nested run takes about 3.7 kB of stack here (5 kB under the sanitizers), so the usual
// 8 MB gives out near 2,200 levels (1,650 with the sanitizers). 64 MB leaves room for 1,000
// levels with frames several times larger, as in a build without optimisation.
std::size_t mainStackWanted() {
    return 64 * kMiB;
}

std::size_t mainStackLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void ensureMainStack(char* argv[]) {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    rlim_t wanted = mainStackWanted();
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted)
        wanted = limit.rlim_max;
    if (limit.rlim_cur >= wanted) {
        keepThreadStacks(limit.rlim_cur);
        return;
    }
    limit.rlim_cur = wanted;
    if (setrlimit(RLIMIT_STACK, &limit) != 0)
        return;
    // The raised limit is what the new image's main thread gets; once raised, this returns at
    // the first test above. Should the exec fail, the program goes on with the stack it has.
    execv("/proc/self/exe", argv);
}

}  // namespace screen
