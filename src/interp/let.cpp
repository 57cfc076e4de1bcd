// The assignments that let.h does not inline: @ cells, and any after a ",".
#include "interp/let.h"

#include "expr/eval.h"

namespace atb {

namespace {

// Out of line, so that assignRest is small enough to inline into each
// statement list.
[[gnu::noinline]] TextPos assignAt(Interpreter& in, TextPos p)
{
    if (isVariableAssignment(p)) return assignVariable(in, p);
    auto target = static_cast<uint8_t>(*p);
    // An @ cell: the index is evaluated, and tested, before the value.
    if (target == '@') {
        Read index = indexInParensAt(in, p + 1);
        if (*index.end != '=') failAt(in, index.end, ErrorKind::What);
        Read value = evalExpressionAt(in, index.end + 1);
        in.atArray[index.value] = value.value;
        return value.end;
    }
    // Anything else is no assignment: What at the first byte that makes it none.
    failAt(in, isLetter(target) ? p + 1 : p, ErrorKind::What);
}

} // namespace

TextPos assignRest(Interpreter& in, TextPos p)
{
    p = assignAt(in, p);
    while (*p == ',') p = assignAt(in, p + 1);
    return p;
}

} // namespace atb
