// FOR and NEXT, on the loop stack's frames.
#pragma once

#include "expr/eval.h"
#include "interp/checker.h"
#include "interp/interpreter.h"
#include "shared/arith.h"

namespace atb {

// The text just past FOR; returns where the statement ended.
template <typename S>
TextPos doFor(S& in, TextPos p);

// The text just past NEXT; returns where the statement ended, or where the
// loop goes round again. Inlined into the statement list: a loop on one line
// runs it every pass, and NEXT of the innermost loop, the common case, finds
// its frame on top. A check reads the letter only.
template <typename S>
[[gnu::always_inline]] inline TextPos doNext(S& in, TextPos p)
{
    auto letter = static_cast<uint8_t>(*p);
    if (!isLetter(letter)) return failAt<Reason::NextVariable>(in, p);
    if constexpr (S::Checking) notePiece(in, PieceKind::Variable, p, p + 1);
    ++p;
    if constexpr (S::Checking) {
        return p;
    } else {
        int32_t var = variableSlot(letter);
        LoopStack& s = in.loopStack;
        const LoopFrame* top = &s.top();
        if (top->variable != var) {
            // The frames from the top down; those above the variable's go.
            int32_t k = s.count() - 1;
            while (k >= 1 && s.at(k).variable != var) --k;
            if (k < 1) failAt<Reason::NoLoop>(in, p);
            s.keep(k);
            top = &s.top();
        }
        // The frame's fields are read before the variable is written.
        const LoopFrame frame = *top;
        int32_t value = wrapAdd(in.variables[var], frame.step);
        in.variables[var] = value;
        int32_t beyond = wrapSub(value, frame.limit);
        if (frame.step < 0) beyond = wrapNeg(beyond);
        if (beyond > 0) {
            s.pop();
            return p;
        }
        return jumpTo(in, frame.loopLine, frame.loopPos);
    }
}

} // namespace atb
