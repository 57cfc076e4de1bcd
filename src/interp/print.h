// PRINT.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// The text just past PRINT; returns where the statement ended.
Text doPrint(Interpreter& in, Text p);

} // namespace atb
