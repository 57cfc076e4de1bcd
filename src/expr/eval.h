// The expression evaluator: recursive descent straight over the line text.
#pragma once

#include "expr/expr_state.h"
#include "shared/error.h"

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

// An expression with at most one relation.
int32_t evalExpression(ExprState& e);
// The same read at p in the cursor's line. The caller goes on from the end
// returned: the cursor's position is left wherever the reading last needed
// it (an error moves it to where the error is found).
Read evalExpressionAt(ExprState& e, Text p);
// A signed sum, without any relation.
int32_t evalSum(ExprState& e);
// A signed sum at p, without any relation, read as evalExpressionAt reads.
Read evalSumAt(ExprState& e, Text p);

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
    if (static_cast<uint8_t>(*p) - uint32_t{'0'} < 10) {
        Read number = readNumber(p);
        if (*number.end == ';' || *number.end == 0) return number;
    }
    return evalSumAt(e, p);
}

// Consumes c or raises What with the cursor at the character found.
inline void expectChar(ExprState& e, uint8_t c)
{
    if (e.cursor.here() != c) raiseError(ErrorKind::What);
    ++e.cursor.pos;
}
// The index of the "(" sum ")" after an "@" just read.
int32_t readIndexInParens(ExprState& e);
// The same at p, read as evalExpressionAt reads.
Read indexInParensAt(ExprState& e, Text p);
// The index of an "@(" sum ")" target, or NoIndex when the cursor is not at "@".
inline int32_t readAtIndex(ExprState& e)
{
    if (e.cursor.here() != '@') return NoIndex;
    ++e.cursor.pos;
    return readIndexInParens(e);
}
// 1 to 26 for a letter at the cursor, or NoVariable.
inline int32_t readVariableLetter(ExprState& e)
{
    uint8_t ch = e.cursor.here();
    if (ch < 'A' || ch > 'Z') return NoVariable;
    ++e.cursor.pos;
    return ch - 64;
}

// Bounds the nesting of parentheses, word arguments and @ indexes; deeper
// than NestingLimit ends the run with Sorry instead of exhausting the stack.
class NestingGuard {
public:
    explicit NestingGuard(ExprState& e) : e_(e)
    {
        if (++e_.nesting > NestingLimit) raiseError(ErrorKind::Sorry);
    }
    ~NestingGuard() { --e_.nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    ExprState& e_;
};

} // namespace atb
