// PRINT.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// The text just past PRINT; returns where the statement ended.
TextPos doPrint(Interpreter& in, TextPos p);

} // namespace atb
