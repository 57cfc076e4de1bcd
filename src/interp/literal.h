// Literal texts in quotes, as PRINT and INPUT show them.
#pragma once

#include "shared/reading.h"

#include <optional>
#include <string_view>

namespace atb {

struct Literal {
    std::string_view text;  // between the quotes
    TextPos end;               // just past the closing quote, or the line's end
};

// A text between two equal quotes (double or single) at p; a quote never
// closed takes the rest of the line. Nothing when no quote stands there.
std::optional<Literal> readStringLiteral(TextPos p);

} // namespace atb
