// GOTO, GOSUB and RETURN: the statements that move the run to a line. A
// check reads them and takes no jump; it looks a constant target up.
#pragma once

#include "expr/eval.h"
#include "interp/checker.h"
#include "interp/interpreter.h"

namespace atb {

// Each takes the text just past its statement word and returns where the
// statement ended, or where a jump landed.
template <typename S>
TextPos doGoto(S& in, TextPos p);
template <typename S>
TextPos doReturn(S& in, TextPos p);

// Position 1 of the line numbered number; How, reported at p, when there
// is none.
TextPos gotoLine(Interpreter& in, int32_t number, TextPos p);
// A check's jump: How where a run would find no line, when the target is
// known; otherwise the statement goes on at p.
TextPos gotoLine(Checker& c, Known number, TextPos p);

// Inlined into the run loop: the WebAssembly build's optimiser left it a
// call of its own, some 30 instructions more for each GOSUB.
template <typename S>
[[gnu::always_inline]] inline TextPos doGosub(S& in, TextPos p)
{
    auto target = evalJumpTargetAt(in, p);
    if constexpr (!S::Checking) {
        // The frame goes on before the target is looked up; a full stack is
        // reported after the target.
        Cursor& c = in.cursor;
        c.moveTo(target.end);
        if (in.returnStack.full()) raiseFor(in, {Reason::TooManyCalls});
        in.returnStack.push({c.pos, c.lineIndex});
    }
    return gotoLine(in, target.value, target.end);
}

} // namespace atb
