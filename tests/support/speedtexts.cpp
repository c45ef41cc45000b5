// SPDX-License-Identifier: MIT
#include "speedtexts.h"

#include <vector>

#include "tests/shared/speedwords.h"

namespace soak {

namespace {

std::vector<QString> fromUtf8(const std::vector<std::string>& texts) {
    std::vector<QString> out;
    for (const std::string& t : texts) out.push_back(QString::fromStdString(t));
    return out;
}

SpeedWords<QString> qtWords() {
    SpeedWords<QString> words = {
        .numbers = fromUtf8(sharedNumbers),
        .noNumbers = fromUtf8(sharedNoNumbers),
        .blanks = fromUtf8(sharedBlanks),
        // Characters that end a number wherever they come, and what may follow them: lone
        // surrogates, which only UTF-16 holds, among them.
        .enders = {"ms",
                   "ｍｓ",
                   ",",
                   ",000",
                   "x",
                   "/",
                   "分",
                   "#",
                   "!",
                   "a",
                   "z",
                   "?",
                   "%",
                   "'",
                   "(",
                   "_",
                   QString(QChar(0xD800)),
                   QString(QChar(0xFFFD)),
                   QString(QChar(0)),
                   QString(QChar(0xDC00))},
        .junk = {"1", "9", "e", "E", ".", "+", "-", "0x1", "ab", "５", "ｅ", " ", "\t", "§",
                 QString(QChar(0xD83D))}};
    words.numbers.push_back("0." + QString(200, '0') + "3e201");
    return words;
}

}  // namespace

QString speedText(std::mt19937& rng) {
    static const SpeedWords<QString> words = qtWords();
    // Blanks go in anywhere, between the halves of a surrogate pair too.
    return speedTextFrom(rng, words, [](const QString&, qsizetype at) { return at; });
}

}  // namespace soak
