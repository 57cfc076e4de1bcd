// The expression evaluator: recursive descent straight over the line text,
// each form read by one reader that takes a pointer into the text and gives
// back its value and where it ended.
#pragma once

#include "expr/expr_state.h"
#include "shared/error.h"
#include "shared/letters.h"

namespace atb {

// Moves the cursor to p and raises the error there, so that its report
// shows the line up to p.
[[noreturn]] inline void failAt(ExprState& e, TextPos p, ErrorKind kind)
{
    e.cursor.moveTo(p);
    raiseError(kind);
}

// An expression with at most one relation, read at p in the cursor's line.
// The caller goes on from the end returned. The cursor's position records
// only where an error report would show the line read to: it moves where an
// error is found, and before a built-in word acts (a failing word is
// reported just after its text).
Read evalExpressionAt(ExprState& e, TextPos p);
// A signed sum at p, without any relation.
Read evalSumAt(ExprState& e, TextPos p);
// The index of the "(" sum ")" at p, just after an "@", tested to be a cell.
Read indexInParensAt(ExprState& e, TextPos p);

// A jump's target at p: a sum, read at once when it is a plain number that
// ends the statement, as nearly every target is.
[[gnu::always_inline]] inline Read evalJumpTargetAt(ExprState& e, TextPos p)
{
    Read number = readDigits(p);
    if (number.end != p && (*number.end == ';' || *number.end == 0)) return number;
    return evalSumAt(e, p);
}

// "=" and an expression at p, as FOR's first value is read.
inline Read evalAfterEqualsAt(ExprState& e, TextPos p)
{
    if (*p != '=') failAt(e, p, ErrorKind::What);
    return evalExpressionAt(e, p + 1);
}

} // namespace atb
