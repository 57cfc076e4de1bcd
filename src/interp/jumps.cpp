// Jumps look their line up by number every time; a GOSUB frame holds where
// RETURN goes back to.
#include "interp/jumps.h"

#include "expr/eval.h"

namespace atb {

Text gotoLine(Interpreter& in, int32_t number, Text p)
{
    int32_t index = in.store.lineIndexByNumber.find(number);
    if (index == 0) failAt(in, p, ErrorKind::How);
    return jumpTo(in, index, 1);
}

namespace {

// Past the end of the cursor's line.
Text lineEnd(const Cursor& c) { return c.text + c.length; }

} // namespace

Text doGoto(Interpreter& in, Text p)
{
    Read target = evalJumpTargetAt(in, p);
    return gotoLine(in, target.value, target.end);
}

Text doReturn(Interpreter& in, Text p)
{
    ReturnStack& stack = in.returnStack;
    if (stack.count() == 0) failAt(in, p, ErrorKind::How);
    ReturnFrame frame = stack.top();
    stack.pop();
    return jumpTo(in, frame.returnLine, frame.returnPos);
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
