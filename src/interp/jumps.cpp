// Jumps look their line up by number every time; a GOSUB frame holds where
// RETURN goes back to.
#include "interp/jumps.h"

namespace atb {

TextPos gotoLine(Interpreter& in, int32_t number, TextPos p)
{
    // A find result of 0 means no line has this number.
    int32_t index = in.store.lineIndexByNumber.find(number);
    // Reported at p with the number as detail, which explain turns into "no line N".
    if (index == 0) failAt<Reason::NoLine>(in, p, number);
    // A jump always lands on position 1 of the found line.
    return jumpTo(in, index, 1);
}

TextPos gotoLine(Checker& c, Known number, TextPos p)
{
    // Only a target the check knows is looked up; an unknown target passes, and either way the
    // check goes on at p.
    if (number.known && !c.lineIndexByNumber.contains(number.value))
        return failAt<Reason::NoLine>(c, p, number.value);
    return p;
}

template <typename S>
TextPos doGoto(S& in, TextPos p)
{
    auto target = evalJumpTargetAt(in, p);
    return gotoLine(in, target.value, target.end);
}

template <typename S>
TextPos doReturn(S& in, TextPos p)
{
    // A check takes no jump and reads nothing more, so it goes on just past RETURN.
    if constexpr (S::Checking) {
        return p;
    } else {
        ReturnStack& stack = in.returnStack;
        // An empty return stack means no GOSUB is open.
        if (stack.count() == 0) failAt<Reason::NoCall>(in, p);
        ReturnFrame frame = stack.top();
        stack.pop();
        // The run goes back to just past the GOSUB's target, and this counts as a jump toward the
        // host's next turn.
        return jumpTo(in, frame.returnLine, frame.returnPos);
    }
}

template TextPos doGoto(Interpreter&, TextPos);
template TextPos doGoto(Checker&, TextPos);
template TextPos doReturn(Interpreter&, TextPos);
template TextPos doReturn(Checker&, TextPos);

} // namespace atb
