// Byte classes of program text and typed text: digits, the letters A to Z,
// and lower case made upper, as the loader and INPUT see them.
#pragma once

#include <cstdint>

namespace atb {

constexpr bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }
// Only a to z change: bytes of other scripts stay as they are.
constexpr uint8_t upperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

} // namespace atb
