// GOTO, GOSUB, RETURN, IF, REM and STOP/END.
#include "interp/jumps.h"

#include "expr/eval.h"
#include "interp/dispatch.h"

namespace atb {

namespace {

void gotoLine(Interpreter& in, int32_t number)
{
    countJump(in);
    int32_t index = in.store.lineIndexByNumber.find(number);
    if (index == 0) raiseError(ErrorKind::How);
    placeCursor(in, index, 1);
}

} // namespace

void doGoto(Interpreter& in) { gotoLine(in, evalJumpTarget(in)); }

void doGosub(Interpreter& in)
{
    int32_t target = evalJumpTarget(in);
    // The frame goes on before the target is looked up.
    in.returnStack.push(in.cursor.pos);
    in.returnStack.push(in.cursor.lineIndex);
    gotoLine(in, target);
}

void doReturn(Interpreter& in)
{
    if (in.returnStack.count < 2) raiseError(ErrorKind::How);
    countJump(in);
    int32_t line = in.returnStack.pop();
    int32_t pos = in.returnStack.pop();
    placeCursor(in, line, pos);
}

void doIf(Interpreter& in)
{
    Cursor& c = in.cursor;
    if (evalExpression(in) != 0) {
        if (c.here() == ';') ++c.pos;
        in.continueList = true;
    } else {
        c.pos = c.length + 1;
    }
}

void doRem(Interpreter& in) { in.cursor.pos = in.cursor.length + 1; }

// Only the line index moves: the rest of this line's list still runs.
void doStop(Interpreter& in) { in.cursor.lineIndex = in.store.lineCount + 1; }

} // namespace atb
