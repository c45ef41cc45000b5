// SPDX-License-Identifier: MIT
#pragma once
// The speed box's text read as the pause per step in milliseconds.

#include <cstdint>
#include <string_view>

// Reads the number at the start of text (UTF-8): blanks, tabs and line feeds anywhere are
// skipped; then a sign, digits, a fraction after ".", an exponent after E or e, as far as they
// go. Full-width digits, signs, point, E and the ideographic space, as an input method types
// them, read like their ASCII forms; U+2212 is a minus too. No number reads as 0. The value is
// read exactly, whatever its length, rounded half to even and clamped to the 32-bit range; the
// locale plays no part.
std::int32_t SpeedValue(std::string_view text);
