// SPDX-License-Identifier: MIT
#pragma once
// The walk's four numbers as a teacher types them into the set-up's boxes (or a page's address
// gives them): whole numbers in ASCII or full-width digits, blanks round them allowed, each in
// its range. A box that holds anything else gets a message in Japanese saying what it must hold;
// the numbers are taken only when every box reads. Pure; it knows no control.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/walkmodel.h"

namespace walk {

// The four boxes, in the set-up's order.
enum class Field { SpeedA, SpeedB, Delay, Lake };
constexpr std::array<Field, 4> kFields{Field::SpeedA, Field::SpeedB, Field::Delay, Field::Lake};

struct FieldInfo {
    const char* caption;  // the box's caption, unit included
    const char* unit;
    Range range;
    int Numbers::*member;
};
const FieldInfo& info(Field f);

// One box's text: its number, or the message saying what the box must hold.
struct Reading {
    std::optional<int> value;
    std::string message;
};
Reading readField(Field f, std::string_view text);

// All four boxes: the numbers when every box reads, and each box's message (empty for a box
// that reads).
struct NumbersReading {
    std::optional<Numbers> numbers;
    std::array<std::string, 4> messages;
};
NumbersReading readNumbers(const std::array<std::string, 4>& texts);

// A number as the set-up's box shows it.
std::string fieldText(const Numbers& n, Field f);

}  // namespace walk
