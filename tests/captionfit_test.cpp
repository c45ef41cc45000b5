// SPDX-License-Identifier: MIT
// Captions in whatever face the machine draws them with: each label takes the size of its
// caption in that face (short of the windowed control beside it, where the caption is drawn
// narrowed), and a check box widens to hold its caption. The lesson screen runs in a child
// under a font configuration that hides the faces a machine may lack, so that another face
// stands in, and reports each caption as whole, cut or covered.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "child.h"

namespace {

struct Faces {
    const char* name;
    const char* hidden;  // fontconfig globs of the font files to hide
};

void PrintTo(const Faces& f, std::ostream* os) {
    *os << f.name;
}

// A configuration that reads the machine's own and then hides some font files.
QString configHiding(const QTemporaryDir& dir, const QString& globs) {
    QString rejects;
    for (const QString& glob : globs.split(' ', Qt::SkipEmptyParts))
        rejects += "<glob>" + glob + "</glob>";
    const QString path = dir.filePath("fonts.conf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(
            ("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
             "<fontconfig><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
             "<selectfont><rejectfont>" +
             rejects + "</rejectfont></selectfont></fontconfig>")
                .toUtf8());
    return path;
}

class CaptionsInAFace : public ::testing::TestWithParam<Faces> {};

TEST_P(CaptionsInAFace, ShowWholeAndUncovered) {
    const Faces& faces = GetParam();
    QTemporaryDir dir;
    // fontconfig prefers the faces of the locale's language, so the caller's would change
    // which face stands in.
    std::vector<std::string> env = kToolLocale;
    if (*faces.hidden)
        env.push_back("FONTCONFIG_FILE=" + configHiding(dir, faces.hidden).toStdString());
    const ChildRun child = runChild(besideThisProgram("caption_fit"), {}, env, 60000);
    ASSERT_TRUE(child.ok()) << child.report();
    const QString out = QString::fromStdString(child.out);
    const QString face = QRegularExpression("^face (.*)$", QRegularExpression::MultilineOption)
                             .match(out)
                             .captured(1);
    if (*faces.hidden) {
        EXPECT_FALSE(face.startsWith("IPA")) << "the font configuration hid nothing";
    }
    int captions = 0;
    for (const auto& m :
         QRegularExpression("^(\\w+) (\\w+) (.*)$", QRegularExpression::MultilineOption)
             .globalMatch(out)) {
        if (m.captured(1) == "face")
            continue;
        ++captions;
        EXPECT_EQ(m.captured(2), "whole")
            << m.captured(1).toStdString() << " in " << face.toStdString()
            << " (ink drawn, ink free, box): " << m.captured(3).toStdString();
    }
    EXPECT_EQ(captions, 10) << out.toStdString();  // seven labels and three check boxes
}

INSTANTIATE_TEST_SUITE_P(
    Machines, CaptionsInAFace,
    ::testing::Values(Faces{"TheInstalledFaces", ""},
                      // Noto Sans CJK JP stands in, where installed.
                      // fonts-japanese-gothic.ttf is Debian's link to the Japanese Gothic face.
                      Faces{"WithoutIPA", "*ipag* *ipaexg* *fonts-japanese-gothic*"},
                      // Droid Sans Fallback stands in for the Japanese characters.
                      Faces{
                          "WithoutIPAOrNotoCJK",
                          "*ipag* *ipaexg* *fonts-japanese-gothic* *NotoSansCJK* *NotoSerifCJK*"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
