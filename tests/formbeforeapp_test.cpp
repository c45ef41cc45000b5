// SPDX-License-Identifier: MIT
// Building the form before the widget application: its captions are measured in Qt's faces,
// which do not exist yet, so the program says what is wrong and aborts rather than crash
// somewhere inside Qt.
#include <gtest/gtest.h>

#include <csignal>

#include "child.h"

TEST(FormBeforeApplication, AbortsSayingTheApplicationMustComeFirst) {
    for (const char* app : {"none", "core"}) {
        SCOPED_TRACE(app);
        const ChildRun run = runChild(besideThisProgram("form_before_app"), {app}, {}, 30000);
        ASSERT_TRUE(run.started && run.finished) << run.report();
        EXPECT_FALSE(run.exited) << run.report();
        EXPECT_EQ(run.signal, SIGABRT) << run.report();
        EXPECT_NE(run.err.find("a form was built before the QApplication"), std::string::npos)
            << run.report();
        EXPECT_EQ(run.out.find("built"), std::string::npos) << run.report();
    }
}
