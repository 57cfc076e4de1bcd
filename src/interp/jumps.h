// GOTO, GOSUB, RETURN, IF, REM and STOP/END.
#pragma once

#include "interp/interpreter.h"

namespace atb {

void doGoto(Interpreter& in);
void doGosub(Interpreter& in);
void doReturn(Interpreter& in);
void doIf(Interpreter& in);
void doRem(Interpreter& in);
void doStop(Interpreter& in);

} // namespace atb
