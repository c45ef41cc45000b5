// SPDX-License-Identifier: MIT
#pragma once
// Switches the process's C locale to German, whose decimal point is a comma, for as long as the
// object lives: the tests that show that the program's texts and readings do not follow the
// locale use it. A fresh machine has no such locale installed, so the build makes one into a
// folder of its own (CATCHUP_TEST_LOCALES), which is looked in only while it is switched on.

#include <clocale>
#include <cstdlib>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
#ifdef CATCHUP_TEST_LOCALES
        const char* path = std::getenv("LOCPATH");
        const std::string savedPath = path ? path : "";
        setenv("LOCPATH", CATCHUP_TEST_LOCALES, 1);
#endif
        switched_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#ifdef CATCHUP_TEST_LOCALES
        if (path)
            setenv("LOCPATH", savedPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
#endif
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Whether the locale is on and its decimal point really is a comma.
    bool active() const {
        return switched_ && std::string(std::localeconv()->decimal_point) == ",";
    }

private:
    std::string saved_;
    bool switched_ = false;
};
