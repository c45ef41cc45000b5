// SPDX-License-Identifier: MIT
#pragma once
// The pieces the soak stream builds speed-box texts from, and the generator that joins them,
// for any text type (UTF-8 std::string, or a toolkit's own string): a number or a text that
// holds none, then at times a character that ends the number and junk after it, then blanks
// anywhere. Each backend adds the characters only its text type can hold.

#include <random>
#include <string>
#include <vector>

namespace soak {

template <class Text>
struct SpeedWords {
    std::vector<Text> numbers;    // each reads as at most 5 ms, or as no pause
    std::vector<Text> noNumbers;  // hold no number
    std::vector<Text> blanks;     // skipped wherever they come
    std::vector<Text> enders;     // end a number wherever they come
    std::vector<Text> junk;       // what may follow an ender
};

// The pieces every backend's texts have, in UTF-8: numbers in ASCII and full-width forms,
// signs, points and exponents; texts with no number; blanks of all kinds.
extern const std::vector<std::string> sharedNumbers, sharedNoNumbers, sharedBlanks;

// A text drawn from words; blanks go in at a place that boundary(text, at) moves, if need be,
// to the start of a whole character.
template <class Text, class Boundary>
Text speedTextFrom(std::mt19937& rng, const SpeedWords<Text>& words, Boundary boundary) {
    using Index = decltype(Text().size());
    auto pick = [&](const std::vector<Text>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
    };
    Text text = chance(80) ? pick(words.numbers) : pick(words.noNumbers);
    if (chance(40)) {
        text += pick(words.enders);
        const int more = chance(5) ? 5000 : std::uniform_int_distribution<int>(0, 6)(rng);
        for (int i = 0; i < more; ++i) text += pick(words.junk);
    }
    for (int n = std::uniform_int_distribution<int>(0, chance(5) ? 2000 : 3)(rng); n > 0; --n) {
        const Index at = std::uniform_int_distribution<Index>(0, text.size())(rng);
        text.insert(boundary(text, at), pick(words.blanks));
    }
    return text;
}

}  // namespace soak
