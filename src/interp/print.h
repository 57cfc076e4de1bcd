// PRINT.
#pragma once

#include "interp/interpreter.h"

namespace atb {

void doPrint(Interpreter& in);

} // namespace atb
