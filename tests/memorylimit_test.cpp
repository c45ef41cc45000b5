// SPDX-License-Identifier: MIT
// Starting under an address-space limit (ulimit -v) of 200 to 400 MB, in a child process that
// starts as the program does: it either draws both screens and quits with status 0, or ends
// with a clear message and a non-zero status; it never hangs.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "child.h"

namespace {

struct Limit {
    const char* name;
    int megabytes;
    bool costlyThreads;  // new threads keep their default stack and malloc arena
};

void PrintTo(const Limit& l, std::ostream* os) {
    *os << l.name;
}

class UnderAMemoryLimit : public ::testing::TestWithParam<Limit> {};

TEST_P(UnderAMemoryLimit, StartsOrEndsClearlyAndNeverHangs) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory";
#endif
    const Limit& limit = GetParam();
    const rlim_t bytes = rlim_t(limit.megabytes) * 1000 * 1000;
    ChildSetup setup;
    setup.limits = {{RLIMIT_AS, bytes}};
    std::vector<std::string> args;
    if (limit.costlyThreads)
        args.push_back("costly-threads");
    const ChildRun child = runChildWith(besideThisProgram("start_and_quit"), args, setup, 30000);
    ASSERT_TRUE(child.finished) << "hung";
    const std::string& out = child.out;
    const std::string& err = child.err;
    ASSERT_TRUE(child.exited) << child.report();
    if (child.status == 0) {
        EXPECT_NE(out.find("lesson screen drawn"), std::string::npos) << out;
    } else {
        EXPECT_NE(err.find("catchup: the system refused to start a thread"), std::string::npos)
            << "status " << child.status << " with no clear message: " << err;
    }
    if (!limit.costlyThreads) {
        EXPECT_EQ(child.status, 0) << "with cheap threads it should start: " << err;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, UnderAMemoryLimit,
                         ::testing::Values(Limit{"MB200", 200, false}, Limit{"MB250", 250, false},
                                           Limit{"MB300", 300, false}, Limit{"MB400", 400, false},
                                           Limit{"MB250CostlyThreads", 250, true},
                                           Limit{"MB300CostlyThreads", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
