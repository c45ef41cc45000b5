// The ways the program ends: the quit button, the space bar on the title screen (where the quit
// button has the focus) and closing the window, each from the event loop and from inside a
// handler that pumps events. Each runs in a child process, which must end at once with status 0.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <string>

namespace {

struct Ending {
    const char* action;
    bool nested;
};

std::string caseName(const ::testing::TestParamInfo<Ending>& info) {
    std::string name = info.param.action;
    name += info.param.nested ? "_InANestedPump" : "_FromTheEventLoop";
    return name;
}

}  // namespace

class ProgramEnds : public ::testing::TestWithParam<Ending> {};

TEST_P(ProgramEnds, AtOnceWithStatusZero) {
    const Ending e = GetParam();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    QStringList args{e.action};
    if (e.nested)
        args << "nested";
    child.start(QCoreApplication::applicationDirPath() + "/ending", args);
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    const bool finished = child.waitForFinished(30000);
    if (!finished)
        child.kill();
    child.waitForFinished(5000);
    const std::string out = child.readAllStandardOutput().toStdString();
    const std::string err = child.readAllStandardError().toStdString();
    SCOPED_TRACE("output:\n" + out + "errors:\n" + err);

    ASSERT_TRUE(finished) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_NE(out.find(std::string("ending by ") + e.action), std::string::npos)
        << "the action was never taken";
    if (e.nested)
        EXPECT_NE(out.find("pumping"), std::string::npos);
    EXPECT_EQ(out.find("after"), std::string::npos) << "code ran on after the end";
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEnds,
                         ::testing::Values(Ending{"quit", false}, Ending{"quit", true},
                                           Ending{"space", false}, Ending{"space", true},
                                           Ending{"close", false}, Ending{"close", true},
                                           Ending{"closeevent", false}, Ending{"closeevent", true}),
                         caseName);
