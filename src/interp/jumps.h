// GOTO, GOSUB, RETURN, IF, REM and STOP/END.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended, or where a jump landed.
Text doGoto(Interpreter& in, Text p);
Text doGosub(Interpreter& in, Text p);
Text doReturn(Interpreter& in, Text p);
Text doIf(Interpreter& in, Text p);
Text doRem(Interpreter& in, Text p);
Text doStop(Interpreter& in, Text p);

} // namespace atb
