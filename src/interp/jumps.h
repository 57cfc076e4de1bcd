// GOTO, GOSUB, RETURN, IF, REM and STOP/END.
#pragma once

#include "expr/eval.h"
#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended, or where a jump landed.
Text doGoto(Interpreter& in, Text p);
Text doReturn(Interpreter& in, Text p);
Text doIf(Interpreter& in, Text p);
Text doRem(Interpreter& in, Text p);
Text doStop(Interpreter& in, Text p);

// Position 1 of the line numbered number; How, reported at p, when there
// is none.
Text gotoLine(Interpreter& in, int32_t number, Text p);

// Inlined into the run loop: the WebAssembly build's optimiser left it a
// call of its own, some 30 instructions more for each GOSUB.
[[gnu::always_inline]] inline Text doGosub(Interpreter& in, Text p)
{
    Read target = evalJumpTargetAt(in, p);
    // The frame goes on before the target is looked up; a full stack is
    // reported after the target.
    Cursor& c = in.cursor;
    c.moveTo(target.end);
    in.returnStack.push({c.pos, c.lineIndex});
    return gotoLine(in, target.value, target.end);
}

} // namespace atb
