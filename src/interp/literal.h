// Literal texts in quotes, as PRINT and INPUT show them.
#pragma once

#include "interp/interpreter.h"

#include <optional>
#include <string_view>

namespace atb {

// A text between two equal quotes (double or single) at the cursor; a quote
// never closed takes the rest of the line. Nothing when no quote stands there.
std::optional<std::string_view> readStringLiteral(Interpreter& in);

} // namespace atb
