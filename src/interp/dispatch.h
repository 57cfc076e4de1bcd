// The run loop: every line from the first, each line a list of statements.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Puts the cursor at the program's first line.
void startLines(Interpreter& in);
// Runs the lines from the cursor until the line index passes the last
// (true), or until the host's turn is due (false: the cursor holds where the
// run goes on). Never inlined, so that each turn enters it afresh: a
// WebAssembly engine runs it as optimised code from its second entry.
[[gnu::noinline]] bool runLines(Interpreter& in);

} // namespace atb
