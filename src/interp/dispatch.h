// The run loop: every line from the first, each line a list of statements.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Every line from the first until the line index passes the last.
void runLines(Interpreter& in);

} // namespace atb
