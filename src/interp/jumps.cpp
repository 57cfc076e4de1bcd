// Jumps look their line up by number every time; a GOSUB frame holds where
// RETURN goes back to.
#include "interp/jumps.h"

#include "expr/eval.h"

namespace atb {

TextPos gotoLine(Interpreter& in, int32_t number, TextPos p)
{
    int32_t index = in.store.lineIndexByNumber.find(number);
    if (index == 0) failAt(in, p, ErrorKind::How);
    return jumpTo(in, index, 1);
}

TextPos doGoto(Interpreter& in, TextPos p)
{
    Read target = evalJumpTargetAt(in, p);
    return gotoLine(in, target.value, target.end);
}

TextPos doReturn(Interpreter& in, TextPos p)
{
    ReturnStack& stack = in.returnStack;
    if (stack.count() == 0) failAt(in, p, ErrorKind::How);
    ReturnFrame frame = stack.top();
    stack.pop();
    return jumpTo(in, frame.returnLine, frame.returnPos);
}

} // namespace atb
