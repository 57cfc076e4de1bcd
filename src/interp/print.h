// PRINT.
#pragma once

#include "interp/checker.h"
#include "interp/interpreter.h"

namespace atb {

// The text just past PRINT; returns where the statement ended.
template <typename S>
TextPos doPrint(S& in, TextPos p);

} // namespace atb
