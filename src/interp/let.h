// Assignments: LET, its abbreviations, and statements with no word.
#pragma once

#include "expr/eval.h"
#include "interp/checker.h"
#include "interp/interpreter.h"

namespace atb {

// The commonest assignment: a variable and "=".
inline bool isVariableAssignment(TextPos p)
{
    return isLetter(static_cast<uint8_t>(*p)) && p[1] == '=';  // *p is no end, so p[1] is in the text
}

// A variable's assignment at p, as isVariableAssignment found it; returns
// where its expression ended.
template <typename S>
[[gnu::always_inline]] inline TextPos assignVariable(S& in, TextPos p)
{
    if constexpr (S::Checking) notePiece(in, PieceKind::Variable, p, p + 1);
    if constexpr (S::Checking) notePiece(in, PieceKind::Operator, p + 1, p + 2);
    auto value = evalExpressionAt(in, p + 2);
    setVariable(in, variableSlot(static_cast<uint8_t>(*p)), value.value);
    return value.end;
}

// The assignments at p from the first, any kind, and any after it,
// separated by ","; returns where they ended.
template <typename S>
TextPos assignRest(S& in, TextPos p);

// The assignments at p, separated by ","; returns where they ended. The
// commonest first assignment is read here in the statement list.
template <typename S>
[[gnu::always_inline]] inline TextPos doLet(S& in, TextPos p)
{
    if (isVariableAssignment(p)) {
        p = assignVariable(in, p);
        if (*p != ',') return p;
        ++p;
    }
    return assignRest(in, p);
}

} // namespace atb
