// Reading a stored line's text: a position in it, what a reader gives back,
// and the decimal digits that line numbers, widths and literals share.
#pragma once

#include <cstdint>

namespace atb {

// A reading position as a pointer into a line's text. The run loop, the
// statement handlers and the evaluator pass one along by value, so that it
// stays in a register from statement to statement.
using TextPos = const char*;

// A value read from the text, and where its reading ended: a run's value,
// or a check's (expr/known.h).
template <typename Value>
struct ReadAs {
    Value value;
    TextPos end;
};
using Read = ReadAs<int32_t>;

// What a piece of a line is, as a reader meets it: what a check tells an
// editor to colour the line by.
enum class PieceKind : uint8_t {
    LineNumber,
    StatementWord,  // also FOR's TO and STEP
    BuiltinWord,
    Operator,       // + - * / %, a relation, an assignment's =
    Number,
    String,
    Remark,         // what REM leaves unread
    Variable,
    At,
    Separator,      // ; as written: ";", ":" or THEN
};

// Decimal digits at p, wrapping in 32 bits: a number literal, a line's
// number, PRINT's "#" width. The text goes on with a byte that is no digit
// (a stored line's final 0), so no bound is tested. end is p when no digit
// stands there.
[[gnu::always_inline]] inline Read readDigits(TextPos p)
{
    uint32_t value = 0;
    uint32_t digit;
    while ((digit = static_cast<uint8_t>(*p) - uint32_t{'0'}) < 10) {
        value = value * 10u + digit;
        ++p;
    }
    return {static_cast<int32_t>(value), p};
}

// Where the statement that begins at p ends: at the ";" after it, or the
// line's final 0 (a ";" in quotes belongs to the statement).
inline TextPos statementEnd(TextPos p)
{
    while (*p != 0 && *p != ';') {
        char q = *p++;
        if (q == '"' || q == '\'') {
            while (*p != 0 && *p != q) ++p;
            if (*p == q) ++p;
        }
    }
    return p;
}

} // namespace atb
