// SPDX-License-Identifier: MIT
#pragma once
// Speed-box texts for the soak stream, drawn from a seeded generator.

#include <QString>
#include <random>

namespace soak {

// A speed-box text that reads as at most 5 ms; negative values, and texts that hold no number,
// read as no pause. Numbers in ASCII and full-width forms, signs, points and exponents; blanks
// of all kinds anywhere (they are skipped, so they never change the value); letters, symbols,
// invalid characters and very long runs of them after the number, starting with a character
// that cannot continue it; texts with no number at all.
QString speedText(std::mt19937& rng);

}  // namespace soak
