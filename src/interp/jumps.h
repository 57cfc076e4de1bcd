// GOTO, GOSUB and RETURN: the statements that move the run to a line.
#pragma once

#include "expr/eval.h"
#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended, or where a jump landed.
TextPos doGoto(Interpreter& in, TextPos p);
TextPos doReturn(Interpreter& in, TextPos p);

// Position 1 of the line numbered number; How, reported at p, when there
// is none.
TextPos gotoLine(Interpreter& in, int32_t number, TextPos p);

// Inlined into the run loop: the WebAssembly build's optimiser left it a
// call of its own, some 30 instructions more for each GOSUB.
[[gnu::always_inline]] inline TextPos doGosub(Interpreter& in, TextPos p)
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
