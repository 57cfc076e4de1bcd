// The escape sequences by which a console drawn on a terminal emulator (a
// real terminal, or one in a page) clears, places the cursor, colours text
// and shapes the cursor.
#pragma once

#include <cstdint>
#include <string>

namespace atb::ansi {

// Home, erase the screen in the current colours, and drop the scroll-back.
inline constexpr char Clear[] = "\x1b[H\x1b[2J\x1b[3J";

// Moves the cursor to a 0-based column and row.
inline std::string locate(int32_t column, int32_t row)
{
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// The colours of a console attribute pair; empty when either is out of range.
// Console attributes number the colours blue-green-red from bit 0; the
// terminal numbers them red-green-blue. Bit 3 picks the bright set.
inline std::string colors(int32_t foreground, int32_t background)
{
    if (foreground < 0 || foreground >= 16 || background < 0 || background >= 16) return {};
    auto index = [](int32_t a) { return ((a & 1) << 2) | (a & 2) | ((a & 4) >> 2); };
    int fg = (foreground & 8 ? 90 : 30) + index(foreground);
    int bg = (background & 8 ? 100 : 40) + index(background);
    return "\x1b[" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
}

// Hidden at 0; a thin underline for a low cursor, a block for a tall one.
inline const char* cursorLook(int32_t tenths)
{
    return tenths <= 0 ? "\x1b[?25l" : tenths <= 4 ? "\x1b[?25h\x1b[4 q" : "\x1b[?25h\x1b[2 q";
}

} // namespace atb::ansi
