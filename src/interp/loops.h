// FOR and NEXT.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// At the cursor, just past FOR.
void doFor(Interpreter& in);
// The text just past NEXT; returns where the statement ended, or where
// the loop goes round again.
Text doNext(Interpreter& in, Text p);

} // namespace atb
