// A false IF and a REM end their line; STOP ends the program once its line
// is done.
#include "interp/if_rem_stop.h"

#include "expr/eval.h"

namespace atb {

namespace {

// Past the end of the cursor's line.
TextPos lineEnd(const Cursor& c) { return c.text + c.length; }

} // namespace

// A check reads on as after a true condition: what a false one runs is the
// next line, which a check reads anyway.
template <typename S>
TextPos doIf(S& in, TextPos p)
{
    auto condition = evalExpressionAt(in, p);
    if constexpr (!S::Checking)
        if (condition.value == 0) return lineEnd(in.cursor);
    // True: the rest of the line runs on in this same list. After a ";" the
    // list goes on by itself; without one it is told to.
    if (*condition.end != ';') in.continueList = true;
    return condition.end;
}

template <typename S>
TextPos doRem(S& in, TextPos p)
{
    if constexpr (S::Checking) notePiece(in, PieceKind::Remark, p, lineEnd(in.cursor));
    return lineEnd(in.cursor);
}

// Only the line index moves: the rest of this line's list still runs.
template <typename S>
TextPos doStop(S& in, TextPos p)
{
    if constexpr (!S::Checking) in.cursor.lineIndex = in.store.lineCount + 1;
    return p;
}

template TextPos doIf(Interpreter&, TextPos);
template TextPos doIf(Checker&, TextPos);
template TextPos doRem(Interpreter&, TextPos);
template TextPos doRem(Checker&, TextPos);
template TextPos doStop(Interpreter&, TextPos);
template TextPos doStop(Checker&, TextPos);

} // namespace atb
