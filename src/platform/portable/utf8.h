// UTF-8 as typed and shown on a terminal: which bytes form a character, a
// character's code point and back, and how many columns a character takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace atb::utf8 {

// The length a lead byte announces, 0 for a byte that cannot lead.
inline size_t sequenceLength(unsigned char b)
{
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Whether b may follow the `have` bytes so far: continuation bytes, with the
// narrower second-byte ranges that keep out overlong forms and surrogates.
inline bool continues(const unsigned char* sofar, size_t have, unsigned char b)
{
    if (b < 0x80 || b > 0xBF) return false;
    if (have != 1) return true;
    switch (sofar[0]) {
    case 0xE0: return b >= 0xA0;
    case 0xED: return b <= 0x9F;
    case 0xF0: return b >= 0x90;
    case 0xF4: return b <= 0x8F;
    default: return true;
    }
}

// Whether the whole text is well-formed UTF-8.
inline bool isValid(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[i]);
        size_t n = sequenceLength(b);
        if (n == 0 || i + n > bytes.size()) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        for (size_t k = 1; k < n; ++k)
            if (!continues(p, k, p[k])) return false;
        i += n;
    }
    return true;
}

// The code point of one well-formed character.
inline uint32_t decode(std::string_view ch)
{
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// A code point (below 0x110000) onto the end of a string.
inline void append(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Columns a code point takes: two for the wide East Asian blocks, else one.
inline int columns(uint32_t c)
{
    bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// Columns a well-formed UTF-8 text takes.
inline int textColumns(std::string_view s)
{
    int width = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceLength(static_cast<unsigned char>(s[i]));
        if (n == 0 || i + n > s.size()) n = 1;
        width += columns(decode(s.substr(i, n)));
        i += n;
    }
    return width;
}

} // namespace atb::utf8
