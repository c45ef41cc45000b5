// The Debian package as a school's technician gets it: built by CPack from this build tree, then
// unpacked into a throwaway root. Its control fields, the files it carries and where, that every
// library the program links comes from a package it depends on, and that the desktop entry,
// the metainfo and the icon pass their validators and point at each other.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>

#include "child.h"

namespace {

QString failure_;  // why the package could not be built or unpacked

struct Result {
    int status = -1;
    QString output;  // standard output and error together
};

Result run(const QString& program, const QStringList& args) {
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(a.toStdString());
    const ChildRun child = runChild(program.toStdString(), list, {}, 120000);
    if (!child.started)
        return {-1, program + " did not start"};
    return {child.finished && child.exited ? child.status : -1,
            QString::fromStdString(child.out + child.err)};
}

// The keys of a desktop file's main group (QSettings would take ';' for a comment).
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.startsWith('['))
            inGroup = line.trimmed() == "[Desktop Entry]";
        else if (inGroup && line.contains('=') && !line.startsWith('#'))
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }
    return keys;
}

// The newest modification time among the files that go into the package.
QDateTime newestInput(const QString& build) {
    QString source;
    QFile cache(build + "/CMakeCache.txt");
    if (cache.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(cache.readAll()).split('\n'))
            if (line.startsWith("CMAKE_HOME_DIRECTORY:INTERNAL="))
                source = line.section('=', 1);
    QStringList inputs = {build + "/app/catchup", build + "/CPackConfig.cmake",
                          build + "/cmake_install.cmake", build + "/app/cmake_install.cmake",
                          build + "/packaging/cmake_install.cmake"};
    for (const QString& name : QDir(source + "/packaging").entryList(QDir::Files))
        inputs << source + "/packaging/" + name;
    QDateTime newest;
    for (const QString& path : inputs) newest = std::max(newest, QFileInfo(path).lastModified());
    return newest;
}

// Builds the package with CPack from the build tree these tests belong to, once for all the
// test processes: each test runs in a process of its own, in parallel, and two CPack runs in
// one build tree would race. A package newer than everything it is made of is reused.
QString buildPackage() {
    // The test programs live in <build>/tests.
    const QString build = QDir(QCoreApplication::applicationDirPath() + "/..").canonicalPath();
    const QString dir = build + "/tests/package";
    QDir().mkpath(dir);
    QLockFile lock(dir + "/lock");
    lock.setStaleLockTime(5 * 60 * 1000);
    // Short tries: lock() backs off to seconds between its own tries.
    for (int tries = 0; !lock.tryLock(50); ++tries)
        if (tries == 3000) {
            failure_ = "cannot lock " + dir;
            return {};
        }
    auto existing = [&] { return QDir(dir).entryInfoList({"catchup_*.deb"}, QDir::Files); };
    const QFileInfoList made = existing();
    if (made.size() == 1 && made.first().lastModified() >= newestInput(build))
        return made.first().filePath();
    for (const QFileInfo& old : made) QFile::remove(old.filePath());
    Result cpack = run("cpack", {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B", dir});
    if (cpack.status != 0) {
        failure_ = "cpack failed: " + cpack.output;
        return {};
    }
    const QFileInfoList debs = existing();
    if (debs.size() != 1) {
        failure_ = "cpack made " + QString::number(debs.size()) + " packages";
        return {};
    }
    return debs.first().filePath();
}

// The package, unpacked into a throwaway root for each test process.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = new QTemporaryDir;
        deb_ = buildPackage();
        if (deb_.isEmpty())
            return;
        root_ = work_->filePath("root");
        Result x = run("dpkg-deb", {"-x", deb_, root_});
        if (x.status != 0)
            failure_ = "dpkg-deb -x failed: " + x.output;
    }
    static void TearDownTestSuite() {
        delete work_;
        work_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(failure_.isEmpty()) << failure_.toStdString(); }

    static QString field(const QString& name) {
        return run("dpkg-deb", {"-f", deb_, name}).output.trimmed();
    }
    // The package names in Depends, without versions or alternatives.
    static QSet<QString> depends() {
        QSet<QString> names;
        for (const QString& clause : field("Depends").split(',', Qt::SkipEmptyParts))
            for (const QString& alternative : clause.split('|'))
                names.insert(alternative.trimmed().section(' ', 0, 0).section(':', 0, 0));
        return names;
    }
    static QString inRoot(const QString& path) { return root_ + path; }

    static inline QTemporaryDir* work_ = nullptr;
    static inline QString deb_, root_;
};

TEST_F(Package, ControlFieldsNameTheProgramAndItsRuntime) {
    EXPECT_EQ(field("Package"), "catchup");
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+(\.\d+)?$)").match(field("Version")).hasMatch())
        << field("Version").toStdString();
    EXPECT_EQ(field("Architecture"), run("dpkg", {"--print-architecture"}).output.trimmed());
    EXPECT_EQ(field("Section"), "education");
    EXPECT_FALSE(field("Maintainer").isEmpty());
    EXPECT_FALSE(field("Description").isEmpty());

    const QSet<QString> names = depends();
    for (const char* want :
         {"libqt6widgets6", "libqt6svg6", "libqt6gui6", "libqt6core6", "fonts-ipafont-gothic"}) {
        SCOPED_TRACE(want);
        EXPECT_TRUE(names.contains(want)) << field("Depends").toStdString();
    }
    // Nothing needed only to build or test the program.
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.endsWith("-dev") || name.contains("gtest")) << "build-time package";
    }
}

TEST_F(Package, CarriesTheProgramItsEntryIconAndMetainfoAndNothingElse) {
    const QSet<QString> want = {
        "/usr/bin/catchup",
        "/usr/share/applications/catchup.desktop",
        "/usr/share/icons/hicolor/scalable/apps/catchup.svg",
        "/usr/share/metainfo/catchup.metainfo.xml",
    };
    QSet<QString> files;
    QDirIterator it(root_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files.insert(it.next().mid(root_.size()));
    EXPECT_EQ(files, want) << QStringList(files.values()).join(' ').toStdString();

    const QFileInfo program(inRoot("/usr/bin/catchup"));
    EXPECT_TRUE(program.isExecutable());
    for (const QString& path : want) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_GT(QFileInfo(inRoot(path)).size(), 0);
    }
}

// A library that no dependency provides would leave the program unable to start on a clean
// machine, so every library the unpacked program names must belong to a package in Depends.
TEST_F(Package, EveryLinkedLibraryComesFromADependency) {
    Result ldd = run("ldd", {inRoot("/usr/bin/catchup")});
    ASSERT_EQ(ldd.status, 0) << ldd.output.toStdString();
    ASSERT_FALSE(ldd.output.contains("not found")) << ldd.output.toStdString();

    // Only the libraries the program itself names; the rest come with those.
    Result needed = run("readelf", {"-d", inRoot("/usr/bin/catchup")});
    const QRegularExpression neededRow(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    QStringList direct;
    for (auto m = neededRow.globalMatch(needed.output); m.hasNext();)
        direct << m.next().captured(1);
    ASSERT_FALSE(direct.isEmpty()) << needed.output.toStdString();

    const QSet<QString> names = depends();
    const QRegularExpression resolved(R"(^\s*(\S+) => (\S+))", QRegularExpression::MultilineOption);
    for (auto m = resolved.globalMatch(ldd.output); m.hasNext();) {
        const auto row = m.next();
        if (!direct.contains(row.captured(1)))
            continue;
        SCOPED_TRACE(row.captured(1).toStdString());
        const QString path = QFileInfo(row.captured(2)).canonicalFilePath();
        Result owner = run("dpkg", {"-S", path});
        if (owner.status != 0)  // merged /usr: dpkg knows the /lib spelling
            owner = run("dpkg", {"-S", QString(path).replace("/usr/lib/", "/lib/")});
        ASSERT_EQ(owner.status, 0) << owner.output.toStdString();
        const QString package = owner.output.section(':', 0, 0).trimmed();
        EXPECT_TRUE(names.contains(package))
            << package.toStdString()
            << " is missing from Depends: " << field("Depends").toStdString();
    }
}

TEST_F(Package, DesktopEntryValidatesAndStartsTheProgramWithItsIcon) {
    const QString path = inRoot("/usr/share/applications/catchup.desktop");
    Result check = run("desktop-file-validate", {path});
    EXPECT_EQ(check.status, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.trimmed().isEmpty()) << check.output.toStdString();

    const QMap<QString, QString> entry = desktopEntry(path);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name[ja]"), QString::fromUtf8("１次方程式の利用"));
    for (const char* key : {"Name", "Comment", "Comment[ja]"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(entry.value(key).isEmpty());
    }
    const QStringList categories = entry.value("Categories").split(';', Qt::SkipEmptyParts);
    EXPECT_TRUE(categories.contains("Education") && categories.contains("Math"))
        << categories.join(';').toStdString();
    const QString exec = entry.value("Exec").section(' ', 0, 0);
    EXPECT_TRUE(QFileInfo(inRoot("/usr/bin/" + exec)).isExecutable()) << exec.toStdString();
    const QString icon = entry.value("Icon");
    EXPECT_TRUE(
        QFileInfo::exists(inRoot("/usr/share/icons/hicolor/scalable/apps/" + icon + ".svg")))
        << icon.toStdString();
}

TEST_F(Package, MetainfoValidatesAndLaunchesTheDesktopEntry) {
    const QString path = inRoot("/usr/share/metainfo/catchup.metainfo.xml");
    Result check = run("appstreamcli", {"validate", "--no-net", path});
    EXPECT_EQ(check.status, 0) << check.output.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(xml.contains(R"(<launchable type="desktop-id">catchup.desktop</launchable>)"));
    EXPECT_TRUE(xml.contains("<binary>catchup</binary>"));
    // The newest release is the packaged version.
    const auto release = QRegularExpression(R"re(<release version="([^"]+)")re").match(xml);
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), field("Version"));
    EXPECT_TRUE(xml.contains(QString::fromUtf8(R"(<name xml:lang="ja">１次方程式の利用</name>)")));
}

// At every size a desktop asks for, the icon draws something, not an empty or one-colour square:
// a broken file or a drawing outside the view box shows here.
TEST_F(Package, IconDrawsAtMenuAndLauncherSizes) {
    QSvgRenderer svg(inRoot("/usr/share/icons/hicolor/scalable/apps/catchup.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF().width(), svg.viewBoxF().height());
    for (int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        svg.render(&p);
        p.end();
        int opaque = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb c = image.pixel(x, y);
                if (qAlpha(c) == 255)
                    ++opaque;
                colours.insert(c);
            }
        EXPECT_GT(opaque, size * size * 3 / 4) << "the tile should fill most of the square";
        EXPECT_GE(colours.size(), 6);
    }
}

}  // namespace
