// SPDX-License-Identifier: MIT
#include "speedwords.h"

namespace soak {

// Defines the word lists that speedTextFrom() draws from and joins into speed-box texts. None may
// be empty, because the draw takes its upper bound from size() - 1. The header must stay included:
// its extern declarations give these const vectors external linkage. They are built at start-up,
// so another file's static initialiser must not count on them. An added number must read as 5 or
// less, as "0.5e1" (5), "+.4e1" (4) and the last entry (1 followed by 300 zeros, times 1e-300, so
// 1) do.
const std::vector<std::string> sharedNumbers = {"0",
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
                                                "\u22123",
                                                std::string(300, '0') + "2",
                                                "1" + std::string(300, '0') + "e-300"};

// Near misses matter most here: "e5" and ".e1" have an exponent but no digit before it, and "+-3"
// and "--5" carry two signs.
const std::vector<std::string> sharedNoNumbers = {"",   "abc",  "ms",  "e5",   ".", "+",
                                                  "-",  "+-3",  "--5", ".e1",  "e", "E",
                                                  "分", "１次", "ｘ",  "Ｅ１", "ｅ"};

const std::vector<std::string> sharedBlanks = {" ", "\t", "\n", "\u3000", "  "};

}  // namespace soak
