// The assignments that let.h does not inline: @ cells, and any after a ",".
#include "interp/let.h"

namespace atb {

namespace {

// Out of line, so that assignRest is small enough to inline into each
// statement list.
template <typename S>
[[gnu::noinline]] TextPos assignAt(S& in, TextPos p)
{
    if (isVariableAssignment(p)) return assignVariable(in, p);
    auto target = static_cast<uint8_t>(*p);
    // An @ cell: the index is evaluated, and tested, before the value.
    if (target == '@') {
        if constexpr (S::Checking) notePiece(in, PieceKind::At, p, p + 1);
        auto index = indexInParensAt(in, p + 1);
        if (*index.end != '=') return failAt<Reason::CellEquals>(in, index.end);
        if constexpr (S::Checking) notePiece(in, PieceKind::Operator, index.end, index.end + 1);
        auto value = evalExpressionAt(in, index.end + 1);
        setCell(in, index.value, value.value);
        return value.end;
    }
    // Anything else is no assignment: What at the first byte that makes it
    // none, a letter's "=" missing or no letter at all.
    if (isLetter(target)) return failAt<Reason::AssignEquals>(in, p + 1, variableSlot(target));
    return failAt<Reason::Statement>(in, p);
}

} // namespace

template <typename S>
TextPos assignRest(S& in, TextPos p)
{
    p = assignAt(in, p);
    while (*p == ',') p = assignAt(in, p + 1);
    return p;
}

template TextPos assignRest(Interpreter&, TextPos);
template TextPos assignRest(Checker&, TextPos);

} // namespace atb
