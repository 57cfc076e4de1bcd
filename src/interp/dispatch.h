// The run loop: every line from the first, each line a list of statements;
// and the same statement list read by a check.
#pragma once

#include "interp/checker.h"
#include "interp/interpreter.h"

namespace atb {

// Puts the cursor at the program's first line.
void startLines(Interpreter& in);
// Runs the lines from the cursor until the line index passes the last
// (true), or until the host's turn is due (false: the cursor holds where the
// run goes on). Never inlined, so that each turn enters it afresh: a
// WebAssembly engine runs it as optimised code from its second entry.
[[gnu::noinline]] bool runLines(Interpreter& in);

// A check's reading of the statements of a line from p, as a run's
// statement list reads them; returns where it stopped: the line's end, a
// place where a run's list would stop and the run loop go on, or, after
// an error found, a used-up text.
TextPos readStatements(Checker& c, TextPos p);

} // namespace atb
