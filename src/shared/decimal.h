// The decimal text of a value, as PRINT, LIST and the reports show it.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace atb {

// Into a buffer of at least 12 bytes.
inline std::string_view decimalText(int32_t value, char (&buffer)[12])
{
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

// Onto the end of a string.
inline void appendDecimal(std::string& s, int32_t value)
{
    char buffer[12];
    s += decimalText(value, buffer);
}

} // namespace atb
