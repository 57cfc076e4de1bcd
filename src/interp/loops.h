// FOR and NEXT.
#pragma once

#include "interp/interpreter.h"

namespace atb {

void doFor(Interpreter& in);
void doNext(Interpreter& in);

} // namespace atb
