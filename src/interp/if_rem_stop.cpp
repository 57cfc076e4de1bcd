// A false IF and a REM end their line; STOP ends the program once its line
// is done.
#include "interp/if_rem_stop.h"

#include "expr/eval.h"

namespace atb {

namespace {

// Past the end of the cursor's line.
TextPos lineEnd(const Cursor& c) { return c.text + c.length; }

} // namespace

TextPos doIf(Interpreter& in, TextPos p)
{
    Read condition = evalExpressionAt(in, p);
    if (condition.value == 0) return lineEnd(in.cursor);
    // True: the rest of the line runs on in this same list. After a ";" the
    // list goes on by itself; without one it is told to.
    if (*condition.end != ';') in.continueList = true;
    return condition.end;
}

TextPos doRem(Interpreter& in, TextPos) { return lineEnd(in.cursor); }

// Only the line index moves: the rest of this line's list still runs.
TextPos doStop(Interpreter& in, TextPos p)
{
    in.cursor.lineIndex = in.store.lineCount + 1;
    return p;
}

} // namespace atb
