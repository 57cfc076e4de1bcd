// The expression evaluator: recursive descent straight over the line text,
// each form read by one reader that takes a pointer into the text and gives
// back where it ended; the cursor's readers below only move the cursor.
#pragma once

#include "expr/expr_state.h"
#include "shared/error.h"
#include "shared/letters.h"

namespace atb {

// readAtIndex and readVariableLetter when there is none at the cursor.
constexpr int32_t NoIndex = -1;
constexpr int32_t NoVariable = -1;

// A value read from the text, and where its reading ended.
struct Read {
    int32_t value;
    Text end;
};

// Moves the cursor to p and raises the error there, so that its report
// shows the line up to p.
[[noreturn]] inline void failAt(ExprState& e, Text p, ErrorKind kind)
{
    e.cursor.moveTo(p);
    raiseError(kind);
}

// An expression with at most one relation, read at p in the cursor's line.
// The caller goes on from the end returned: the cursor's position is left
// wherever the reading last needed it (an error moves it to where the error
// is found).
Read evalExpressionAt(ExprState& e, Text p);
// A signed sum at p, without any relation.
Read evalSumAt(ExprState& e, Text p);
// The index of the "(" sum ")" at p, just after an "@", tested to be a cell.
Read indexInParensAt(ExprState& e, Text p);

// A number literal from its first digit, wrapping in 32 bits.
[[gnu::always_inline]] inline Read readNumber(Text p)
{
    uint32_t value = 0;
    uint32_t digit = static_cast<uint8_t>(*p) - uint32_t{'0'};
    do {
        value = value * 10u + digit;
        digit = static_cast<uint8_t>(*++p) - uint32_t{'0'};
    } while (digit < 10);
    return {static_cast<int32_t>(value), p};
}

// A jump's target at p: a sum, read at once when it is a plain number that
// ends the statement, as nearly every target is.
[[gnu::always_inline]] inline Read evalJumpTargetAt(ExprState& e, Text p)
{
    if (isDigit(static_cast<uint8_t>(*p))) {
        Read number = readNumber(p);
        if (*number.end == ';' || *number.end == 0) return number;
    }
    return evalSumAt(e, p);
}

// The same readers for statements that read at the cursor: each reads at
// the cursor's position and moves the cursor past what it read.
inline int32_t readAtCursor(ExprState& e, Read (*reader)(ExprState&, Text))
{
    Read r = reader(e, e.cursor.reading());
    e.cursor.moveTo(r.end);
    return r.value;
}
inline int32_t evalExpression(ExprState& e) { return readAtCursor(e, evalExpressionAt); }
inline int32_t evalSum(ExprState& e) { return readAtCursor(e, evalSumAt); }
// The index of an "@(" sum ")" target, or NoIndex when the cursor is not at "@".
inline int32_t readAtIndex(ExprState& e)
{
    if (e.cursor.here() != '@') return NoIndex;
    ++e.cursor.pos;
    return readAtCursor(e, indexInParensAt);
}
// 1 to 26 for a letter at the cursor, or NoVariable.
inline int32_t readVariableLetter(ExprState& e)
{
    uint8_t ch = e.cursor.here();
    if (!isLetter(ch)) return NoVariable;
    ++e.cursor.pos;
    return variableSlot(ch);
}
// Consumes c or raises What with the cursor at the character found.
inline void expectChar(ExprState& e, uint8_t c)
{
    if (e.cursor.here() != c) raiseError(ErrorKind::What);
    ++e.cursor.pos;
}

} // namespace atb
