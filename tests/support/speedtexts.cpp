// SPDX-License-Identifier: MIT
#include "speedtexts.h"

#include <vector>

namespace soak {

QString speedText(std::mt19937& rng) {
    auto pick = [&](const std::vector<QString>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    static const std::vector<QString> numbers = {"0",
                                                 "1",
                                                 "2",
                                                 "3",
                                                 "4",
                                                 "5",
                                                 "01",
                                                 "005",
                                                 "2.5",
                                                 "3.5",
                                                 "4.49",
                                                 "0.5",
                                                 ".5",
                                                 "5.",
                                                 "+3",
                                                 "-4",
                                                 "-0",
                                                 "5e0",
                                                 "0.5e1",
                                                 "50e-1",
                                                 "5E-0",
                                                 "1e-9",
                                                 "0e99",
                                                 "+.4e1",
                                                 "-3000000000",
                                                 "-99999999999999999999999",
                                                 "1e-400",
                                                 "４",
                                                 "０３",
                                                 "＋２",
                                                 "－１",
                                                 "４．５",
                                                 "２ｅ０",
                                                 QString::fromUtf8("\u22123"),
                                                 QString(300, '0') + "2",
                                                 "1" + QString(300, '0') + "e-300",
                                                 "0." + QString(200, '0') + "3e201"};
    static const std::vector<QString> noNumbers = {"",   "abc",  "ms",  "e5",   ".", "+",
                                                   "-",  "+-3",  "--5", ".e1",  "e", "E",
                                                   "分", "１次", "ｘ",  "Ｅ１", "ｅ"};
    static const std::vector<QString> blanks = {" ", "\t", "\n", QString::fromUtf8("\u3000"), "  "};
    // Characters that end a number wherever they come, and what may follow them.
    static const std::vector<QString> enders = {"ms",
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
                                                QString(QChar(0xDC00))};
    static const std::vector<QString> junk = {"1",  "9", "e",   "E",  ".",
                                              "+",  "-", "0x1", "ab", "５",
                                              "ｅ", " ", "\t",  "§",  QString(QChar(0xD83D))};
    QString text = chance(80) ? pick(numbers) : pick(noNumbers);
    if (chance(40)) {
        text += pick(enders);
        const int more = chance(5) ? 5000 : std::uniform_int_distribution<int>(0, 6)(rng);
        for (int i = 0; i < more; ++i) text += pick(junk);
    }
    for (int n = std::uniform_int_distribution<int>(0, chance(5) ? 2000 : 3)(rng); n > 0; --n) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, text.size())(rng);
        text.insert(at, pick(blanks));
    }
    return text;
}

}  // namespace soak
