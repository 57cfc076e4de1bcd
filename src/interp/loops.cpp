// FOR: a frame pushed on the loop stack, after any of its variable's.
#include "interp/loops.h"

#include "expr/eval.h"
#include "shared/word_table.h"

namespace atb {

namespace {

// FOR's word at p: its code and where it ends, or a null end for none.
struct ForWordAt {
    ForCode code;
    TextPos end;
};
ForWordAt forWordAt(TextPos p)
{
    int32_t length = 0;
    auto node = ForWords.walk(p, length);
    if (node == ForWords.NoWord) return {ForCode{}, nullptr};
    return {ForWords.codeOf(node), p + length};
}

} // namespace

TextPos doFor(Interpreter& in, TextPos p)
{
    auto letter = static_cast<uint8_t>(*p);
    if (!isLetter(letter)) failAt(in, p, ErrorKind::What);
    LoopFrame frame;
    frame.variable = variableSlot(letter);
    LoopStack& s = in.loopStack;
    // A variable never owns two frames: its old one and all above it go.
    for (int32_t k = 1; k <= s.count(); ++k) {
        if (s.at(k).variable == frame.variable) {
            s.keep(k - 1);
            break;
        }
    }
    Read first = evalAfterEqualsAt(in, p + 1);
    in.variables[frame.variable] = first.value;
    ForWordAt to = forWordAt(first.end);
    if (to.end == nullptr || to.code != ForCode::To) failAt(in, first.end, ErrorKind::What);
    Read limit = evalSumAt(in, to.end);
    frame.limit = limit.value;
    frame.step = 1;
    p = limit.end;
    ForWordAt step = forWordAt(p);
    if (step.end != nullptr && step.code == ForCode::Step) {
        Read value = evalSumAt(in, step.end);
        frame.step = value.value;
        p = value.end;
    }
    Cursor& c = in.cursor;
    c.moveTo(p);
    frame.loopPos = c.pos;
    frame.loopLine = c.lineIndex;
    s.push(frame);
    return p;
}

} // namespace atb
