// FOR: a frame pushed on the loop stack, after any of its variable's.
#include "interp/loops.h"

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

template <typename S>
TextPos doFor(S& in, TextPos p)
{
    auto letter = static_cast<uint8_t>(*p);
    if (!isLetter(letter)) return failAt<Reason::ForVariable>(in, p);
    if constexpr (S::Checking) notePiece(in, PieceKind::Variable, p, p + 1);
    LoopFrame frame;
    frame.variable = variableSlot(letter);
    if constexpr (!S::Checking) {
        LoopStack& s = in.loopStack;
        // A variable never owns two frames: its old one and all above it go.
        for (int32_t k = 1; k <= s.count(); ++k) {
            if (s.at(k).variable == frame.variable) {
                s.keep(k - 1);
                break;
            }
        }
    }
    auto first = evalAfterEqualsAt(in, p + 1);
    setVariable(in, frame.variable, first.value);
    ForWordAt to = forWordAt(first.end);
    if (to.end == nullptr || to.code != ForCode::To) return failAt<Reason::ForTo>(in, first.end);
    if constexpr (S::Checking) notePiece(in, PieceKind::StatementWord, first.end, to.end);
    auto limit = evalSumAt(in, to.end);
    p = limit.end;
    ForWordAt step = forWordAt(p);
    if (step.end != nullptr && step.code == ForCode::Step) {
        if constexpr (S::Checking) notePiece(in, PieceKind::StatementWord, p, step.end);
        auto value = evalSumAt(in, step.end);
        if constexpr (!S::Checking) frame.step = value.value;
        p = value.end;
    } else {
        frame.step = 1;
    }
    if constexpr (!S::Checking) {
        frame.limit = limit.value;
        Cursor& c = in.cursor;
        c.moveTo(p);
        frame.loopPos = c.pos;
        frame.loopLine = c.lineIndex;
        // No push finds the stack full: 26 variables own one frame at most.
        in.loopStack.push(frame);
    }
    return p;
}

template TextPos doFor(Interpreter&, TextPos);
template TextPos doFor(Checker&, TextPos);

} // namespace atb
