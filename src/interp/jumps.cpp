// Jumps look their line up by number every time; a GOSUB frame holds the
// position after the call and its line.
#include "interp/jumps.h"

#include "expr/eval.h"

namespace atb {

namespace {

// Position 1 of the line numbered number; How, reported at p, when there
// is none.
Text gotoLine(Interpreter& in, int32_t number, Text p)
{
    int32_t index = in.store.lineIndexByNumber.find(number);
    if (index == 0) failAt(in, p, ErrorKind::How);
    return jumpTo(in, index, 1);
}

// Past the end of the cursor's line.
Text lineEnd(const Cursor& c) { return c.text + c.length; }

} // namespace

Text doGoto(Interpreter& in, Text p)
{
    Read target = evalJumpTargetAt(in, p);
    return gotoLine(in, target.value, target.end);
}

Text doGosub(Interpreter& in, Text p)
{
    Read target = evalJumpTargetAt(in, p);
    // The frame goes on before the target is looked up; a full stack is
    // reported after the target.
    Cursor& c = in.cursor;
    c.moveTo(target.end);
    in.returnStack.pushTwo(c.pos, c.lineIndex);
    return gotoLine(in, target.value, target.end);
}

Text doReturn(Interpreter& in, Text p)
{
    if (in.returnStack.count < 2) failAt(in, p, ErrorKind::How);
    ReturnStack& stack = in.returnStack;
    int32_t line = stack.top();
    int32_t pos = stack.cells[static_cast<size_t>(stack.count - 1)];
    stack.count -= 2;
    return jumpTo(in, line, pos);
}

Text doIf(Interpreter& in, Text p)
{
    Read condition = evalExpressionAt(in, p);
    if (condition.value == 0) return lineEnd(in.cursor);
    // True: the rest of the line runs on in this same list. After a ";" the
    // list goes on by itself; without one it is told to.
    if (*condition.end != ';') in.continueList = true;
    return condition.end;
}

Text doRem(Interpreter& in, Text) { return lineEnd(in.cursor); }

// Only the line index moves: the rest of this line's list still runs.
Text doStop(Interpreter& in, Text p)
{
    in.cursor.lineIndex = in.store.lineCount + 1;
    return p;
}

} // namespace atb
