// Columns of a program's lines as written, counted in characters: UTF-8 when
// the whole file is well-formed UTF-8, else Shift-JIS (code page 932), as the
// consoles show a program's text.
#pragma once

#include <cstdint>
#include <string_view>

namespace atb {

class TextColumns {
public:
    // Decides the encoding from the whole file.
    explicit TextColumns(std::string_view fileBytes);
    // The 1-based column of the character that holds the byte at 1-based
    // byte column b of a line as written; past its last byte, the column just
    // past its last character.
    int32_t columnOf(std::string_view line, int32_t b) const;

private:
    // The bytes of the character that begins at i.
    size_t characterLength(std::string_view line, size_t i) const;

    bool utf8_;
};

} // namespace atb
