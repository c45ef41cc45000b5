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
    const char* caption;  // the box's caption
    const char* unit;
    const char* key;  // its name in a page's address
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

// The numbers of an address's query ("a=50&b=70&delay=3&lake=1000", percent-encoded; any
// subset, in any order, other keys ignored): the defaults' where a key is missing or its value
// does not read. Each box's text is the number taken, or the value as the address gave it where
// it does not read, whose message it has.
struct AddressReading {
    Numbers numbers;
    std::array<std::string, 4> texts, messages;
    bool allRead;
};
AddressReading readAddress(std::string_view query, const Numbers& defaults);
// The query that gives these numbers: none for the textbook's, else all four.
std::string addressOf(const Numbers& n);

}  // namespace walk
