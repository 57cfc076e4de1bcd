// The run loop and the statement list: statements found by their words in the text every time they run.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Every line from the first until the line index passes the last.
void runLines(Interpreter& in);

} // namespace atb
