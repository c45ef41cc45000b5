// SPDX-License-Identifier: MIT
// The Debian package as a school's technician gets it: built by CPack from this build tree, then
// unpacked into a throwaway root. Its control fields, the files it carries and where, that every
// library the program links comes from a package it depends on, what lintian and the desktop
// validators say of it, its licence, changelog and manual pages, and that the desktop entry,
// the metainfo and the icons point at each other. Besides the package: the maintainer check of
// a release build, and the licence line at the top of every tracked source.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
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
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "child.h"

namespace {

// The AppStream id: the names of the desktop entry, the metainfo and the icon.
const QString kAppId = "org.catchup.catchup";
const int kIconSizes[] = {16, 32, 48, 64, 128, 256};
// Where a school's web server finds the browser edition: the site, whose index.html is the
// lesson's address, with the single page beside it.
const QString kWebDir = "/usr/share/catchup/web";
const QString kWebPagePath = kWebDir + "/catchup.html";
// What the school's nginx or Apache includes to serve that folder at /catchup/.
const QString kServerDir = "/usr/share/catchup/server";

QString failure_;  // why the package could not be built or unpacked

struct Result {
    int status = -1;  // -1 when it did not start, end in time or exit
    QString output;   // standard output, with standard error unless asked apart
    QString errors;   // standard error when asked apart
};

enum class Channels { Merged, Apart };

// Runs a tool in the locale whose output these tests read, whatever the caller's.
Result run(const QString& program, const QStringList& args, Channels channels = Channels::Merged) {
    ChildSetup setup;
    setup.env = kToolLocale;
    setup.errorsIntoOutput = channels == Channels::Merged;
    std::vector<std::string> argv;
    for (const QString& arg : args) argv.push_back(arg.toStdString());
    const ChildRun child = runChildWith(program.toStdString(), argv, setup, 120000);
    if (!child.started)
        return {-1, program + " did not start", {}};
    return {child.finished && child.exited ? child.status : -1, QString::fromStdString(child.out),
            QString::fromStdString(child.err)};
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The keys of a desktop file's main group (QSettings would take ';' for a comment).
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString& line : readText(path).split('\n')) {
        if (line.startsWith('['))
            inGroup = line.trimmed() == "[Desktop Entry]";
        else if (inGroup && line.contains('=') && !line.startsWith('#'))
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
    }
    return keys;
}

// The build tree these tests belong to: the test programs live in <build>/tests.
QString buildDir() {
    return QDir(QCoreApplication::applicationDirPath() + "/..").canonicalPath();
}

// A value from the build tree's CMake cache, empty when it is not there.
QString cacheValue(const QString& name) {
    const QRegularExpression row("^" + QRegularExpression::escape(name) + ":[A-Z]+=(.*)$",
                                 QRegularExpression::MultilineOption);
    return row.match(readText(buildDir() + "/CMakeCache.txt")).captured(1);
}

QString sourceDir() {
    return cacheValue("CMAKE_HOME_DIRECTORY");
}

// The browser page the package carries when it has been built (scripts/web builds it).
QString webPage() {
    return cacheValue("CATCHUP_WEB_PAGE");
}
bool webPageBuilt() {
    return QFileInfo(webPage()).isFile();
}
// The files of the browser site as scripts/web built them; none when it has not been built.
QString webSite() {
    return cacheValue("CATCHUP_WEB_SITE");
}
QStringList webSiteFiles() {
    return webSite().isEmpty() ? QStringList() : QDir(webSite()).entryList(QDir::Files);
}

// The newest modification time among the files that go into the package: the program, the
// install and CPack scripts, the packaging sources and what the build made of them.
QDateTime newestInput(const QString& build) {
    QStringList inputs = {build + "/app/catchup", build + "/CPackConfig.cmake",
                          build + "/cmake_install.cmake", build + "/app/cmake_install.cmake"};
    QDirIterator sources(sourceDir() + "/packaging", QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) inputs << sources.next();
    QDirIterator made(build + "/packaging", QDir::Files, QDirIterator::Subdirectories);
    while (made.hasNext()) inputs << made.next();
    inputs << webPage();
    for (const QString& name : webSiteFiles()) inputs << webSite() + "/" + name;
    QDateTime newest;
    for (const QString& path : inputs) newest = std::max(newest, QFileInfo(path).lastModified());
    return newest;
}

// Builds the package with CPack from the build tree these tests belong to, once for all the
// test processes: each test runs in a process of its own, in parallel, and two CPack runs in
// one build tree would race. A package newer than everything it is made of is reused.
QString buildPackage() {
    const QString build = buildDir();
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
    static QString iconPath(int size) {
        return inRoot(QString("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
    }
    static QString svgIconPath() {
        return inRoot("/usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg");
    }
    static QString metainfoPath() {
        return inRoot("/usr/share/metainfo/" + kAppId + ".metainfo.xml");
    }
    static bool isPlaceholderMaintainer() {
        return field("Maintainer") == cacheValue("CATCHUP_MAINTAINER_PLACEHOLDER");
    }

    static inline QTemporaryDir* work_ = nullptr;
    static inline QString deb_, root_;
};

TEST_F(Package, ControlFieldsNameTheProgramAndItsRuntime) {
    EXPECT_EQ(field("Package"), "catchup");
    // The program's version, then the commit's time where the build comes from a checkout.
    EXPECT_TRUE(QRegularExpression(R"(^\d+\.\d+(\.\d+)?(\+git\d{8}\.\d{6})?$)")
                    .match(field("Version"))
                    .hasMatch())
        << field("Version").toStdString();
    EXPECT_EQ(field("Architecture"), run("dpkg", {"--print-architecture"}).output.trimmed());
    EXPECT_EQ(field("Section"), "education");
    EXPECT_EQ(field("Maintainer"), cacheValue("CATCHUP_MAINTAINER"));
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

TEST_F(Package, CarriesTheProgramItsDesktopFilesAndDocumentsAndNothingElse) {
    QSet<QString> want = {
        "/usr/bin/catchup",
        "/usr/share/applications/" + kAppId + ".desktop",
        "/usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "/usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "/usr/share/doc/catchup/copyright",
        "/usr/share/doc/catchup/changelog.gz",
        "/usr/share/man/man1/catchup.1.gz",
        "/usr/share/man/ja/man1/catchup.1.gz",
        kServerDir + "/nginx.conf",
        kServerDir + "/apache.conf",
    };
    for (int size : kIconSizes) want.insert(iconPath(size).mid(root_.size()));
    if (webPageBuilt())
        want.insert(kWebPagePath);
    for (const QString& name : webSiteFiles()) want.insert(kWebDir + "/" + name);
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

// The page is the one scripts/web built, whole: one file that a static web server serves as it
// is, in Japanese, with the program inside it.
TEST_F(Package, CarriesTheBrowserPageForASchoolsWebServer) {
    if (!webPageBuilt())
        GTEST_SKIP() << "the browser page is not built (scripts/web builds it)";
    QFile built(webPage()), carried(inRoot(kWebPagePath));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(carried.open(QIODevice::ReadOnly)) << "no " << kWebPagePath.toStdString();
    const QByteArray page = carried.readAll();
    EXPECT_EQ(page, built.readAll());
    EXPECT_TRUE(page.left(200).toLower().contains("<!doctype html>"))
        << page.left(80).toStdString();
    EXPECT_TRUE(page.contains("<html lang=\"ja\">"));
    EXPECT_TRUE(page.contains("data:application/octet-stream;base64,")) << "no program inside";
    EXPECT_FALSE(QFileInfo(inRoot(kWebPagePath)).isExecutable());
}

// The site is the one scripts/web built, every file as it was made and none of them executable
// (the linker marks the .wasm so): a folder that a static web server serves as it is.
TEST_F(Package, CarriesTheBrowserSiteBesideThePage) {
    const QStringList names = webSiteFiles();
    if (names.isEmpty())
        GTEST_SKIP() << "the browser site is not built (scripts/web builds it)";
    for (const char* want : {"index.html", "sw.js", "catchup.js", "catchup.wasm"})
        EXPECT_TRUE(names.contains(want)) << want;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile built(webSite() + "/" + name), carried(inRoot(kWebDir + "/" + name));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        ASSERT_TRUE(carried.open(QIODevice::ReadOnly));
        EXPECT_TRUE(carried.readAll() == built.readAll());
        EXPECT_FALSE(QFileInfo(carried).isExecutable());
    }
    EXPECT_TRUE(readText(inRoot(kWebDir + "/index.html")).contains("<html lang=\"ja\">"));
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

// Debian's own checks, at their most demanding. No error and no warning passes but those
// listed here with their reason; of the informational tags, the ones about a stripped and a
// hardened program count too.
TEST_F(Package, LintianFindsNothingToFix) {
    Result lintian =
        run("lintian", {"-I", "-E", "--pedantic", "--fail-on", "none", deb_}, Channels::Apart);
    ASSERT_EQ(lintian.status, 0) << lintian.output.toStdString() << lintian.errors.toStdString();

    QMap<QString, QString> allowed;  // tag -> why it may stand
    if (isPlaceholderMaintainer()) {
        const QString why =
            "a local build names the placeholder maintainer, which a release build refuses";
        allowed.insert("bogus-mail-host", why);
        allowed.insert("bogus-mail-host-in-debian-changelog", why);
    }
    const bool hardened = cacheValue("CATCHUP_HARDEN") == "ON";
    const QRegularExpression tagLine(R"(^([A-Z]): \S+(?: \w+)?: (\S+))");
    for (const QString& line : lintian.output.split('\n', Qt::SkipEmptyParts)) {
        const auto tag = tagLine.match(line);
        ASSERT_TRUE(tag.hasMatch()) << "not a tag: " << line.toStdString();
        const QString severity = tag.captured(1), name = tag.captured(2);
        if (allowed.contains(name)) {
            std::cout << "allowed, " << allowed.value(name).toStdString() << ": "
                      << line.toStdString() << '\n';
            continue;
        }
        SCOPED_TRACE(line.toStdString());
        EXPECT_NE(severity.toStdString(), "E");
        EXPECT_NE(severity.toStdString(), "W");
        EXPECT_NE(name.toStdString(), "binary-has-unneeded-section");
        if (hardened) {  // the sanitizer builds go without the hardening flags
            EXPECT_FALSE(name.startsWith("hardening-"));
        }
    }
}

TEST_F(Package, DesktopEntryValidatesAndStartsTheProgramWithItsIcon) {
    const QString path = inRoot("/usr/share/applications/" + kAppId + ".desktop");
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
    EXPECT_EQ(entry.value("Icon"), kAppId);
}

TEST_F(Package, MetainfoPassesAppstreamcliStrictlyAndNamesTheEntryAndProgram) {
    Result check = run("appstreamcli", {"validate-tree", "--strict", "--no-net", root_});
    EXPECT_EQ(check.status, 0) << check.output.toStdString();

    const QString xml = readText(metainfoPath());
    EXPECT_TRUE(xml.contains("<id>" + kAppId + "</id>"));
    EXPECT_TRUE(
        xml.contains(R"(<launchable type="desktop-id">)" + kAppId + ".desktop</launchable>"));
    EXPECT_TRUE(xml.contains("<binary>catchup</binary>"));
    EXPECT_TRUE(xml.contains("<project_license>MIT</project_license>"));
    // The newest release is the packaged version.
    const auto release = QRegularExpression(R"re(<release version="([^"]+)")re").match(xml);
    ASSERT_TRUE(release.hasMatch());
    EXPECT_EQ(release.captured(1), field("Version"));
    EXPECT_TRUE(xml.contains(QString::fromUtf8(R"(<name xml:lang="ja">１次方程式の利用</name>)")));
}

// appstream-util asks for more than appstreamcli; what it may still miss is listed here with
// the reason, and nothing else may come up.
TEST_F(Package, MetainfoPassesAppstreamUtilStrictlyButForWhatTheProjectLacks) {
    const QMap<QString, QString> allowed = {
        {"<url> is not present", "the project has no homepage yet"},
        {"<update_contact> is not present", "the project has no address for metadata mail yet"},
    };
    Result check = run("appstream-util", {"validate-strict", "--nonet", metainfoPath()});
    ASSERT_NE(check.status, -1) << check.output.toStdString();
    const QRegularExpression complaint(R"(^• \S+\s+: (.+)$)", QRegularExpression::MultilineOption);
    int complaints = 0;
    for (auto m = complaint.globalMatch(check.output); m.hasNext();) {
        const QString what = m.next().captured(1).trimmed();
        ++complaints;
        EXPECT_TRUE(allowed.contains(what)) << what.toStdString();
        if (allowed.contains(what))
            std::cout << "allowed, " << allowed.value(what).toStdString() << ": "
                      << what.toStdString() << '\n';
    }
    // A failure that lists no complaint would pass the loop above unseen.
    if (check.status != 0) {
        EXPECT_GT(complaints, 0) << check.output.toStdString();
    }
}

// The copyright file in Debian's machine-readable form carries the licence of LICENSE word for
// word, with the same holder.
TEST_F(Package, CopyrightFileCarriesTheLicence) {
    const QString copyright = readText(inRoot("/usr/share/doc/catchup/copyright"));
    const QString licence = readText(sourceDir() + "/LICENSE");
    ASSERT_FALSE(licence.isEmpty());
    EXPECT_TRUE(copyright.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));

    const auto holder =
        QRegularExpression(R"(^Copyright \(c\) (\d{4} .+)$)", QRegularExpression::MultilineOption)
            .match(licence);
    ASSERT_TRUE(holder.hasMatch()) << licence.toStdString();
    const auto files =
        QRegularExpression(R"(\nFiles: \*\nCopyright: (.+)\nLicense: (\S+)\n)").match(copyright);
    ASSERT_TRUE(files.hasMatch()) << copyright.toStdString();
    EXPECT_EQ(files.captured(1), holder.captured(1));

    // The licence paragraph of that name: the text indented by one blank, " ." for a blank line.
    const auto paragraph =
        QRegularExpression("\n\nLicense: " + QRegularExpression::escape(files.captured(2)) +
                           R"(\n((?: .*\n)+))")
            .match(copyright);
    ASSERT_TRUE(paragraph.hasMatch()) << copyright.toStdString();
    QStringList text;
    for (const QString& line : paragraph.captured(1).split('\n', Qt::SkipEmptyParts))
        text << (line == " ." ? QString() : line.mid(1));
    const QString terms = licence.section("\n\n", 2).trimmed();  // after title and holder
    EXPECT_EQ(text.join('\n').toStdString(), terms.toStdString());
}

TEST_F(Package, ChangelogNamesThisVersionAndItsMaintainer) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("changelog");
    Result unzip = run("sh", {"-c", "gzip -dc \"$0\" > \"$1\"",
                              inRoot("/usr/share/doc/catchup/changelog.gz"), plain});
    ASSERT_EQ(unzip.status, 0) << unzip.output.toStdString();
    Result parsed = run("dpkg-parsechangelog", {"-l", plain}, Channels::Apart);
    ASSERT_EQ(parsed.status, 0) << parsed.errors.toStdString();
    EXPECT_TRUE(parsed.errors.isEmpty()) << parsed.errors.toStdString();
    auto value = [&](const QString& name) {
        return QRegularExpression("^" + name + ": (.*)$", QRegularExpression::MultilineOption)
            .match(parsed.output)
            .captured(1);
    };
    EXPECT_EQ(value("Version"), field("Version"));
    EXPECT_EQ(value("Maintainer"), field("Maintainer"));
}

// Each manual page reads without a warning from man and groff, in English and in Japanese,
// and says what the program is and which keys it takes.
TEST_F(Package, ManualPagesReadWithMan) {
    struct Page {
        const char* path;
        QStringList says;
    };
    const Page pages[] = {
        {"/usr/share/man/man1/catchup.1.gz",
         {"catchup - animated linear-equation word problem", "１次方程式の利用", "OPTIONS",
          "Left, Right", "Tab, Shift+Tab", "Space", "so Space there ends the program"}},
        {"/usr/share/man/ja/man1/catchup.1.gz",
         {"catchup - 追いつく問題を１次方程式で考える動く教材", "１次方程式の利用", "オプション",
          "←、→（左右の矢印キー）", "Tab、Shift+Tab", "スペース",
          "スペースキーでプログラムが終わります"}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.path);
        Result man = run("man", {"--warnings", "-l", inRoot(page.path)}, Channels::Apart);
        EXPECT_EQ(man.status, 0);
        EXPECT_TRUE(man.errors.isEmpty()) << man.errors.toStdString();
        // Japanese lines break between any two characters, English ones at hyphens (U+2010).
        const QRegularExpression breaks(QString::fromUtf8(R"([\s‐])"));
        const QString text = QString(man.output).remove(breaks);
        for (const QString& phrase : page.says)
            EXPECT_TRUE(text.contains(QString(phrase).remove(breaks))) << phrase.toStdString();
    }
}

// At every size the icons come in, the PNG is the SVG drawn at that size: a stale bitmap or one
// drawn at the wrong size shows as a difference. And the SVG draws something at each, not an
// empty or one-colour square: a broken file or a drawing outside the view box shows here.
TEST_F(Package, IconsAreTheSvgAtEverySize) {
    QSvgRenderer svg(svgIconPath());
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF().width(), svg.viewBoxF().height());
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        svg.render(&p);
        p.end();
        int opaque = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb c = drawn.pixel(x, y);
                if (qAlpha(c) == 255)
                    ++opaque;
                colours.insert(c);
            }
        EXPECT_GT(opaque, size * size * 3 / 4) << "the tile should fill most of the square";
        EXPECT_GE(colours.size(), 6);

        const QImage png = QImage(iconPath(size)).convertToFormat(drawn.format());
        ASSERT_EQ(png.size(), QSize(size, size));
        // Two renderers smooth edges a little differently (up to 10 here at 16 pixels, 5 from 64
        // on); the drawing moved by a sixteenth of its size or mirrored differs by 28 and more.
        qint64 difference = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = png.pixel(x, y), b = drawn.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        EXPECT_LT(double(difference) / (size * size * 4), 15.0);
    }
}

// ---- The server snippets ---------------------------------------------------------------------

// A port on the loopback that nothing listens on now.
int freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

struct Answer {
    int status = 0;
    QMap<QString, QString> headers;  // by lower-case name; a repeated one's values joined by ", "
    QByteArray body;                 // decompressed
};

// One request with curl as a browser makes it, taking compressed answers; the throwaway
// server's own certificate is taken as it is.
Answer fetch(const QString& url, const QString& dir, const QStringList& extra = {}) {
    const QString head = dir + "/answer-head", body = dir + "/answer-body";
    QFile::remove(body);
    Result curl = run("curl", QStringList{"-sk", "--compressed", "-D", head, "-o", body} + extra +
                                  QStringList{url});
    Answer answer;
    if (curl.status != 0)
        return answer;
    for (const QString& line : readText(head).split("\r\n", Qt::SkipEmptyParts)) {
        if (line.startsWith("HTTP/")) {
            answer.status = line.section(' ', 1, 1).toInt();
            continue;
        }
        const QString name = line.section(':', 0, 0).toLower(),
                      value = line.section(':', 1).trimmed();
        QString& into = answer.headers[name];
        into = into.isEmpty() ? value : into + ", " + value;
    }
    QFile file(body);
    if (file.open(QIODevice::ReadOnly))
        answer.body = file.readAll();
    return answer;
}

// Each server run as a school's Debian has it, from a configuration of the test's own around the
// package's snippet: @DIR@ is the test's folder, @HTTP@ and @HTTPS@ its two ports.
struct Server {
    const char* name;
    const char* program;
    const char* snippet;
    QStringList args;
    const char* config;
};
const Server kServers[] = {
    {"nginx",
     "/usr/sbin/nginx",
     "nginx.conf",
     {"-p", "@DIR@", "-c", "@DIR@/server.conf", "-e", "@DIR@/error.log"},
     R"(daemon off;
master_process off;
pid @DIR@/nginx.pid;
events {}
http {
    include /etc/nginx/mime.types;
    access_log off;
    client_body_temp_path @DIR@/body;
    proxy_temp_path @DIR@/proxy;
    fastcgi_temp_path @DIR@/fastcgi;
    uwsgi_temp_path @DIR@/uwsgi;
    scgi_temp_path @DIR@/scgi;
    server {
        listen 127.0.0.1:@HTTP@;
        listen 127.0.0.1:@HTTPS@ ssl;
        ssl_certificate @DIR@/cert.pem;
        ssl_certificate_key @DIR@/key.pem;
        include @DIR@/snippet.conf;
    }
}
)"},
    {"Apache",
     "/usr/sbin/apache2",
     "apache.conf",
     {"-f", "@DIR@/server.conf", "-DFOREGROUND"},
     R"(ServerRoot @DIR@
DefaultRuntimeDir @DIR@
PidFile @DIR@/apache.pid
ServerName 127.0.0.1
User www-data
Group www-data
ErrorLog @DIR@/error.log
LoadModule mpm_event_module /usr/lib/apache2/modules/mod_mpm_event.so
LoadModule authz_core_module /usr/lib/apache2/modules/mod_authz_core.so
LoadModule alias_module /usr/lib/apache2/modules/mod_alias.so
LoadModule dir_module /usr/lib/apache2/modules/mod_dir.so
LoadModule mime_module /usr/lib/apache2/modules/mod_mime.so
LoadModule filter_module /usr/lib/apache2/modules/mod_filter.so
LoadModule deflate_module /usr/lib/apache2/modules/mod_deflate.so
LoadModule headers_module /usr/lib/apache2/modules/mod_headers.so
LoadModule socache_shmcb_module /usr/lib/apache2/modules/mod_socache_shmcb.so
LoadModule ssl_module /usr/lib/apache2/modules/mod_ssl.so
TypesConfig /etc/mime.types
<Directory />
    AllowOverride None
    Require all denied
</Directory>
DocumentRoot @DIR@
Listen 127.0.0.1:@HTTP@
Listen 127.0.0.1:@HTTPS@
<VirtualHost 127.0.0.1:@HTTPS@>
    SSLEngine on
    SSLCertificateFile @DIR@/cert.pem
    SSLCertificateKeyFile @DIR@/key.pem
</VirtualHost>
Include @DIR@/snippet.conf
)"},
};

// What each kind of file is sent as, and whether it is sent compressed.
const QMap<QString, std::pair<QString, bool>> kServedAs = {
    {"html", {"text/html", true}},    {"js", {"text/javascript", true}},
    {"css", {"text/css", true}},      {"wasm", {"application/wasm", true}},
    {"svg", {"image/svg+xml", true}}, {"webmanifest", {"application/manifest+json", true}},
    {"png", {"image/png", false}},
};

// Served by Debian's nginx and Apache through the package's snippets, over http and https, the
// site's files come whole and of their types: every file the worker keeps (by the name it asks
// for), the single page and the folder's own address. The pages, the worker and the rest
// named without the build must be asked again (no-cache) and answer a 304 while unchanged,
// also when compressed; the files named with the build are kept a year, unasked. Texts and
// the program come compressed, and the address without its slash leads to the folder.
TEST_F(Package, ServerSnippetsServeTheSiteWithItsHeaders) {
    if (webSiteFiles().isEmpty())
        GTEST_SKIP() << "the browser site is not built (scripts/web builds it)";
    for (const Server& server : kServers)
        if (!QFileInfo(server.program).isExecutable())
            GTEST_SKIP() << server.program << " is missing (scripts/setup servers installs it)";
    const QString site = inRoot(kWebDir), worker = readText(site + "/sw.js");
    QStringList paths = {"", "catchup.html"};
    // Each file is a row [address, size, hash]: the address is a row's first string.
    const QRegularExpression listed(R"re(\[\s*"([^"]+)")re");
    const QString files = worker.section("var FILES = [", 1).section("];", 0, 0);
    for (auto m = listed.globalMatch(files); m.hasNext();) paths << m.next().captured(1);
    ASSERT_GT(paths.size(), 10) << worker.toStdString();
    // Apache's workers run as www-data, which must reach the unpacked folder.
    QFile(work_->path())
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther);

    for (const Server& server : kServers) {
        SCOPED_TRACE(server.name);
        QTemporaryDir dir;
        QFile(dir.path()).setPermissions(QFile(work_->path()).permissions());
        const int http = freePort(), https = freePort();
        auto fill = [&](QString text) {
            return text.replace("@DIR@", dir.path())
                .replace("@HTTPS@", QString::number(https))
                .replace("@HTTP@", QString::number(http));
        };
        QString snippet = readText(inRoot(kServerDir + "/" + server.snippet));
        ASSERT_TRUE(snippet.contains(kWebDir)) << "serves another folder";
        QFile out(dir.filePath("snippet.conf")), config(dir.filePath("server.conf"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && config.open(QIODevice::WriteOnly));
        out.write(snippet.replace(kWebDir, site).toUtf8());
        config.write(fill(server.config).toUtf8());
        out.close();
        config.close();
        Result cert = run(
            "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout",
                        dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        ASSERT_EQ(cert.status, 0) << cert.output.toStdString();

        std::vector<std::string> args;
        for (const QString& arg : server.args) args.push_back(fill(arg).toStdString());
        ChildSetup setup;
        setup.errorsIntoOutput = true;
        Child running(server.program, args, setup);
        const QString http0 = QString("http://127.0.0.1:%1/catchup").arg(http);
        for (int tries = 0; tries < 100 && fetch(http0 + "/", dir.path()).status != 200; ++tries)
            usleep(100000);
        if (fetch(http0 + "/", dir.path()).status != 200) {
            running.sendSignal(SIGTERM);
            FAIL() << "did not start: " << running.finish(10000).report()
                   << readText(dir.filePath("error.log")).toStdString();
        }
        const QString https0 = QString("https://127.0.0.1:%1/catchup").arg(https);
        for (const QString& base : {http0, https0}) {
            SCOPED_TRACE(base.toStdString());
            const Answer moved = fetch(base, dir.path());
            EXPECT_EQ(moved.status, 301);
            EXPECT_EQ(moved.headers.value("location").toStdString(), (base + "/").toStdString());
            for (const QString& path : paths) {
                SCOPED_TRACE(path.toStdString());
                const QString name = path.isEmpty() ? "index.html" : path.section('?', 0, 0);
                const auto [type, compressed] = kServedAs.value(name.section('.', -1));
                const Answer got = fetch(base + "/" + path, dir.path());
                ASSERT_EQ(got.status, 200) << readText(dir.filePath("error.log")).toStdString();
                QFile file(site + "/" + name);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(got.body == file.readAll()) << "not the package's file";
                EXPECT_EQ(got.headers.value("content-type").section(';', 0, 0).toStdString(),
                          type.toStdString());
                EXPECT_EQ(got.headers.value("content-encoding").toStdString(),
                          compressed ? "gzip" : "");
                const bool versioned = path.contains("?v=");
                EXPECT_EQ(got.headers.value("cache-control").toStdString(),
                          versioned ? "public, max-age=31536000, immutable" : "no-cache");
                const QString etag = got.headers.value("etag");
                EXPECT_FALSE(etag.isEmpty());
                EXPECT_EQ(
                    fetch(base + "/" + path, dir.path(), {"-H", "If-None-Match: " + etag}).status,
                    304);
            }
        }
        running.sendSignal(SIGTERM);
        const ChildRun ended = running.finish(10000);
        EXPECT_TRUE(ended.finished) << ended.report();
    }
}

// A release build stops at configure time unless it names a real maintainer; one that does
// puts that maintainer into the package. Configured in a throwaway tree from this one's source.
TEST(PackageRelease, RefusesThePlaceholderMaintainer) {
    struct Case {
        const char* what;
        QStringList settings;
        bool configures;
    };
    const Case cases[] = {
        {"no maintainer given", {"-DCATCHUP_RELEASE=ON"}, false},
        {"an address without a name",
         {"-DCATCHUP_RELEASE=ON", "-DCATCHUP_MAINTAINER=jane@example.org"},
         false},
        {"a host without a domain",
         {"-DCATCHUP_RELEASE=ON", "-DCATCHUP_MAINTAINER=Jane Doe <jane@school>"},
         false},
        {"a name and an address",
         {"-DCATCHUP_RELEASE=ON", "-DCATCHUP_MAINTAINER=Jane Doe <jane@example.org>"},
         true},
    };
    ASSERT_FALSE(sourceDir().isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tree;
        QStringList args = {"-S", sourceDir(), "-B", tree.path(), "-DBUILD_TESTING=OFF"};
        args << "-G" << cacheValue("CMAKE_GENERATOR") << c.settings;
        Result cmake = run("cmake", args);
        if (!c.configures) {
            EXPECT_NE(cmake.status, 0) << cmake.output.toStdString();
            EXPECT_TRUE(cmake.output.contains("CATCHUP_MAINTAINER")) << cmake.output.toStdString();
            continue;
        }
        ASSERT_EQ(cmake.status, 0) << cmake.output.toStdString();
        EXPECT_TRUE(
            readText(tree.filePath("CPackConfig.cmake"))
                .contains(R"(set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Jane Doe <jane@example.org>"))"));
        EXPECT_TRUE(readText(tree.filePath("packaging/changelog"))
                        .contains(" -- Jane Doe <jane@example.org>  "));
    }
}

// Each commit's package has a version of its own, taken from the commit's time in UTC: a later
// commit's is newer to dpkg (so apt upgrades to it, and from the plain 1.0 of earlier
// packages), a build tree takes the new version at its next build, and the same commit
// configured again gives the same version. Configured, in a time zone far from UTC, from a
// throwaway repository holding this checkout's files, committed at set times.
TEST(PackageVersion, EachCommitHasItsOwnIncreasingVersion) {
    QTemporaryDir work;
    const QString repo = work.filePath("repo");
    Result files =
        run("git", {"-C", sourceDir(), "ls-files", "--cached", "--others", "--exclude-standard"},
            Channels::Apart);
    if (files.status != 0)
        GTEST_SKIP() << "not a git checkout: " << files.errors.toStdString();
    for (const QString& path : files.output.split('\n', Qt::SkipEmptyParts)) {
        QDir().mkpath(QFileInfo(repo + "/" + path).path());
        QFile::copy(sourceDir() + "/" + path, repo + "/" + path);  // none if deleted here
    }
    auto commit = [&](const QString& when) {
        return run("env", {"GIT_COMMITTER_DATE=" + when, "sh", "-c",
                           "cd \"$0\" && git init -q && git add -A && git -c user.name=Test "
                           "-c user.email=test@example.org commit -q --allow-empty -m build",
                           repo});
    };
    auto configure = [&](const QString& tree) {
        return run("env", {"TZ=America/Los_Angeles", "cmake", "-S", repo, "-B", tree, "-G",
                           cacheValue("CMAKE_GENERATOR"), "-DBUILD_TESTING=OFF"});
    };
    // The version in each place of a configured tree: the package, its changelog, its metainfo.
    auto versions = [&](const QString& tree) {
        auto match = [&](const QString& file, const QString& pattern) {
            return QRegularExpression(pattern).match(readText(tree + "/" + file)).captured(1);
        };
        return QStringList{
            match("CPackConfig.cmake", R"re(set\(CPACK_PACKAGE_VERSION "([^"]+)"\))re"),
            match("packaging/changelog", R"(^catchup \(([^)]+)\))"),
            match("packaging/" + kAppId + ".metainfo.xml", R"re(<release version="([^"]+)")re")}
            .join(' ')
            .toStdString();
    };
    auto everywhere = [](const QString& version) {
        return QStringList(3, version).join(' ').toStdString();
    };
    const QString earlier = "1.0+git20261226.003005", later = "1.0+git20261226.230000";

    ASSERT_EQ(commit("2026-12-26T09:30:05+0900").status, 0);
    const QString tree = work.filePath("tree");
    Result first = configure(tree);
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    EXPECT_EQ(versions(tree), everywhere(earlier));

    // The next morning in Japan, the same evening in UTC.
    ASSERT_EQ(commit("2026-12-27T08:00:00+0900").status, 0);
    Result rebuilt = run("env", {"TZ=America/Los_Angeles", "cmake", "--build", tree, "--target",
                                 "packaging_documents"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.output.toStdString();
    EXPECT_EQ(versions(tree), everywhere(later)) << "the tree kept the earlier version";
    for (const auto& [newer, older] :
         {std::pair{later, earlier}, std::pair{earlier, QString("1.0")}}) {
        SCOPED_TRACE((newer + " after " + older).toStdString());
        EXPECT_EQ(run("dpkg", {"--compare-versions", newer, "gt", older}).status, 0);
    }

    const QString again = work.filePath("again");
    ASSERT_EQ(configure(again).status, 0);
    EXPECT_EQ(versions(again), everywhere(later));
}

// Every tracked source, script and asset starts with the licence line in its own comment
// syntax (after a #! line or an XML declaration). A kind of file that is not listed here fails,
// so that each new kind is given its syntax or named as exempt.
TEST(Sources, CarryTheLicenceLine) {
    const QString source = sourceDir();
    Result files = run("git", {"-C", source, "ls-files"}, Channels::Apart);
    if (files.status != 0)
        GTEST_SKIP() << "not a git checkout: " << files.errors.toStdString();
    const QString id = "SPDX-License-Identifier: MIT";
    // Documents, data read byte for byte, and pictures that have no comments.
    const QRegularExpression exempt(
        R"(^(LICENSE|.*\.md|.*\.png|packaging/copyright|packaging/changelog\.in|fuzz/corpus/.*|)"
        R"(web/manifest\.webmanifest)$)");
    const struct {
        QRegularExpression names;
        QString line;
    } syntaxes[] = {
        {QRegularExpression(R"(\.(cpp|h|js)$)"), "// " + id},
        {QRegularExpression(R"(\.css$)"), "/* " + id + " */"},
        {QRegularExpression(R"(\.(svg|xml|html)$)"), "<!-- " + id + " -->"},
        {QRegularExpression(R"(\.1$)"), R"(.\" )" + id},
        {QRegularExpression(R"((^|/)CMakeLists\.txt$|\.(cmake|desktop|dict|sh|py|ya?ml)$|)"
                            R"(\.conf$|^(scripts|\.ci)/|^\.clang-format$|^\.gitignore$)"),
         "# " + id},
    };
    for (const QString& path : files.output.split('\n', Qt::SkipEmptyParts)) {
        if (exempt.match(path).hasMatch())
            continue;
        SCOPED_TRACE(path.toStdString());
        QString want;
        for (const auto& syntax : syntaxes)
            if (want.isEmpty() && syntax.names.match(path).hasMatch())
                want = syntax.line;
        if (want.isEmpty()) {
            ADD_FAILURE() << "no licence line syntax for this kind of file";
            continue;
        }
        const QStringList lines = readText(source + "/" + path).split('\n');
        const int at = lines[0].startsWith("#!") || lines[0].startsWith("<?xml") ? 1 : 0;
        EXPECT_EQ(lines.value(at).toStdString(), want.toStdString());
    }
}

}  // namespace
