// SPDX-License-Identifier: MIT
#pragma once
// Readable names for parameterised tests: byName names each case after its `name` field, for
// the test's name, and a case type prints as its name when it has a PrintTo beside it:
//
//     void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
//     INSTANTIATE_TEST_SUITE_P(Layouts, RunEnd, ::testing::ValuesIn(kLayouts), byName);

#include <gtest/gtest.h>

#include <string>

// The case's name as a test name: the characters GoogleTest does not take become '_'.
inline std::string testName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

inline constexpr auto byName = [](const auto& info) { return testName(info.param.name); };
