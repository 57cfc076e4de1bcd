// The expression evaluator: recursive descent straight over the line text,
// each form read by one reader that takes a pointer into the text and gives
// back its value and where it ended. The same readers serve a run (on an
// ExprState, computing) and a check (on a CheckState, reading only).
#pragma once

#include "expr/check_state.h"
#include "expr/expr_state.h"
#include "shared/error.h"
#include "shared/letters.h"

namespace atb {

// failAt for a reader that gives a value: in a run it never returns (and the
// compiler is told so, which keeps the readers' code as short as it can be).
template <Reason R>
[[noreturn]] inline Read failRead(ExprState& e, TextPos p, int32_t detail = 0)
{
    failAt<R>(e, p, detail);
}
template <Reason R>
inline ReadAs<Known> failRead(CheckState& c, TextPos p, int32_t detail = 0)
{
    return {Known(), failAt<R>(c, p, detail)};
}

// An expression with at most one relation, read at p in the cursor's line.
// The caller goes on from the end returned. The cursor's position records
// only where an error report would show the line read to: it moves where an
// error is found, and before a built-in word acts (a failing word is
// reported just after its text).
Read evalExpressionAt(ExprState& e, TextPos p);
ReadAs<Known> evalExpressionAt(CheckState& c, TextPos p);
// A signed sum at p, without any relation.
Read evalSumAt(ExprState& e, TextPos p);
ReadAs<Known> evalSumAt(CheckState& c, TextPos p);
// The index of the "(" sum ")" at p, just after an "@", tested to be a cell.
Read indexInParensAt(ExprState& e, TextPos p);
ReadAs<Known> indexInParensAt(CheckState& c, TextPos p);

// A jump's target at p: a sum, read at once when it is a plain number that
// ends the statement, as nearly every target is.
template <typename S>
[[gnu::always_inline]] inline ReadAs<typename S::Value> evalJumpTargetAt(S& s, TextPos p)
{
    Read number = readDigits(p);
    if (number.end != p && (*number.end == ';' || *number.end == 0)) {
        if constexpr (S::Checking) notePiece(s, PieceKind::Number, p, number.end);
        return {number.value, number.end};
    }
    return evalSumAt(s, p);
}

// "=" and an expression at p, as FOR's first value is read.
template <typename S>
inline ReadAs<typename S::Value> evalAfterEqualsAt(S& s, TextPos p)
{
    if (*p != '=') return failRead<Reason::ForEquals>(s, p);
    if constexpr (S::Checking) notePiece(s, PieceKind::Operator, p, p + 1);
    return evalExpressionAt(s, p + 1);
}

} // namespace atb
