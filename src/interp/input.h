// INPUT, and typed text made a number.
#pragma once

#include "interp/checker.h"
#include "interp/interpreter.h"

#include <string_view>

namespace atb {

// The text just past INPUT; returns where the statement ended.
template <typename S>
TextPos doInput(S& in, TextPos p);
// Typed text to a number: blanks, one sign, then $hex, %binary or decimal
// digits; whatever does not fit ends it, and the value wraps to 32 bits.
int32_t convertTypedNumber(std::string_view typed);

} // namespace atb
