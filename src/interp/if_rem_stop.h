// IF, REM and STOP/END: the statements that decide how much of their line,
// and of the program, runs on.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended.
TextPos doIf(Interpreter& in, TextPos p);
TextPos doRem(Interpreter& in, TextPos p);
TextPos doStop(Interpreter& in, TextPos p);

} // namespace atb
