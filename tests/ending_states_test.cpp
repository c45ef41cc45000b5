// The quit button and the window's close box end the program at once, with status 0, from
// every state a pupil can bring it into: the title screen, the lesson screen, an automatic
// run's pause, a nested automatic run's pause, a manual run's wait, a nested manual wait and
// an automatic run played inside a manual wait. Each case is a child process
// (helpers/reliability_end.cpp) that reports the state it reached before it acts and prints
// "after ..." should anything run past the action.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace {

struct Ending {
    const char* state;
    const char* action;
    const char* runs;  // the runs in progress when the action comes, outermost first
};

class EndFrom : public ::testing::TestWithParam<Ending> {};

TEST_P(EndFrom, EndsAtOnceWithStatusZero) {
    const Ending& e = GetParam();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + "/reliability_end", {e.state, e.action});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the program did not end";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString("state runs=%1 ").arg(e.runs))) << out.toStdString();
    EXPECT_TRUE(out.contains("acting at ")) << out.toStdString();
    EXPECT_FALSE(out.contains("after")) << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}

std::vector<Ending> endings() {
    const std::vector<std::pair<const char*, const char*>> states = {
        {"title", "-"},  {"lesson", "-"},         {"auto", "A"},        {"auto-auto", "AA"},
        {"manual", "M"}, {"manual-manual", "MM"}, {"manual-auto", "MA"}};
    std::vector<Ending> all;
    for (const auto& [state, runs] : states)
        for (const char* action : {"quit", "close"}) all.push_back({state, action, runs});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryState, EndFrom, ::testing::ValuesIn(endings()), [](const auto& info) {
    std::string name = std::string(info.param.state) + "_" + info.param.action;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

}  // namespace
