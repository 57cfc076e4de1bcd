// IF, REM and STOP/END: the statements that decide how much of their line,
// and of the program, runs on.
#pragma once

#include "interp/checker.h"
#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended.
template <typename S>
TextPos doIf(S& in, TextPos p);
template <typename S>
TextPos doRem(S& in, TextPos p);
template <typename S>
TextPos doStop(S& in, TextPos p);

} // namespace atb
