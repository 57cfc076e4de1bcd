// Byte classes of program text and typed text: digits, the letters A to Z,
// and lower case made upper, as the loader and INPUT see them; and the
// variables the letters name.
#pragma once

#include <cstdint>

namespace atb {

constexpr bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }
// Only a to z change: bytes of other scripts stay as they are.
constexpr uint8_t upperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

// The variables A to Z, in slots 1 to 26.
constexpr int32_t VariableCount = 26;
// The slot of the variable a letter A to Z names.
constexpr int32_t variableSlot(uint8_t letter) { return letter - ('A' - 1); }
// The letter of the variable in a slot 1 to 26.
constexpr char variableLetter(int32_t slot) { return static_cast<char>('A' - 1 + slot); }

} // namespace atb
