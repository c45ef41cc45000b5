// SPDX-License-Identifier: MIT
// Building the program alone: a configuration without the tests needs neither Qt Test nor
// GoogleTest, and scripts/run builds the program's target only, so a new user does not wait
// for the test build.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "child.h"

namespace {

struct Result {
    int status = -1;  // -1 when it did not start, end in time or exit
    QString output;   // standard output and error together
};

// Runs a tool in the locale whose output these tests read, with env set over it.
Result run(const QString& program, const QStringList& args, const QString& dir = {},
           const std::vector<std::string>& env = {}) {
    ChildSetup setup;
    setup.env = kToolLocale;
    setup.env.insert(setup.env.end(), env.begin(), env.end());
    setup.dir = dir.toStdString();
    setup.errorsIntoOutput = true;
    std::vector<std::string> argv;
    for (const QString& arg : args) argv.push_back(arg.toStdString());
    const ChildRun child = runChildWith(program.toStdString(), argv, setup, 120000);
    if (!child.started)
        return {-1, program + " did not start"};
    if (!child.finished)
        return {-1, program + " did not end"};
    return {child.exited ? child.status : -1, QString::fromStdString(child.out)};
}

// The source tree these tests were built from, as the build tree's cache names it.
QString sourceDir() {
    QFile cache(QCoreApplication::applicationDirPath() + "/../CMakeCache.txt");
    if (cache.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(cache.readAll()).split('\n'))
            if (line.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
                return line.section('=', 1);
    return {};
}

bool writeScript(const QString& path, const QByteArray& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text);
    f.close();
    return f.setPermissions(f.permissions() | QFile::ExeOwner);
}

}  // namespace

// With the packages that only the tests use made unfindable, the program still configures, and
// its target is made of the program's own sources alone.
TEST(BuildWithoutTests, ConfiguresWithoutQtTestAndBuildsNoTestCode) {
    const QString source = sourceDir();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir build;
    const Result configure =
        run("cmake",
            {"-S", source, "-B", build.path(), "-G", "Ninja", "-DBUILD_TESTING=OFF",
             "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"});
    ASSERT_EQ(configure.status, 0) << configure.output.toStdString();

    const Result inputs = run("ninja", {"-C", build.path(), "-t", "inputs", "catchup_app"});
    ASSERT_EQ(inputs.status, 0) << inputs.output.toStdString();
    EXPECT_TRUE(inputs.output.contains(source + "/app/main.cpp"));
    EXPECT_FALSE(inputs.output.contains(source + "/tests/")) << inputs.output.toStdString();
    EXPECT_FALSE(inputs.output.contains(source + "/bench/")) << inputs.output.toStdString();
}

// scripts/run in a copy of the scripts, with a cmake that records its arguments and makes a
// program that says it started: it configures without the tests, builds the program's target
// alone and starts what it built, passing on its arguments.
TEST(RunScript, BuildsTheProgramAloneAndStartsIt) {
    const QString source = sourceDir();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir repo;
    QDir().mkpath(repo.filePath("scripts"));
    QDir().mkpath(repo.filePath("bin"));
    ASSERT_TRUE(QFile::copy(source + "/scripts/run", repo.filePath("scripts/run")));
    ASSERT_TRUE(writeScript(repo.filePath("scripts/setup"), "#!/bin/sh\nexit 0\n"));
    // The fake cmake: a configure step (-S) writes build.ninja; a build step (--build) makes
    // the program there.
    ASSERT_TRUE(writeScript(repo.filePath("bin/cmake"), R"(#!/usr/bin/env bash
echo "$*" >> "$CMAKE_LOG"
dir=""; prev=""
for a in "$@"; do
    if [ "$prev" = "-B" ] || [ "$prev" = "--build" ]; then dir=$a; fi
    prev=$a
done
mkdir -p "$dir/app"
if [ "$1" = "--build" ]; then
    printf '#!/bin/sh\necho "started $*"\n' > "$dir/app/catchup"; chmod +x "$dir/app/catchup"
else
    touch "$dir/build.ninja"
fi
)"));
    const char* path = std::getenv("PATH");
    const std::vector<std::string> env = {
        "PATH=" + repo.filePath("bin").toStdString() + ":" + (path ? path : ""),
        "CMAKE_LOG=" + repo.filePath("cmake.log").toStdString()};

    const Result r = run("bash", {repo.filePath("scripts/run"), "one", "two"}, repo.path(), env);
    EXPECT_EQ(r.status, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains("started one two")) << r.output.toStdString();

    QFile log(repo.filePath("cmake.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList calls = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(calls.size(), 2) << log.fileName().toStdString();
    EXPECT_TRUE(calls[0].contains("-DBUILD_TESTING=OFF")) << calls[0].toStdString();
    EXPECT_TRUE(calls[1].startsWith("--build")) << calls[1].toStdString();
    EXPECT_TRUE(calls[1].contains("--target catchup_app")) << calls[1].toStdString();
}
