// What a check reads a program's text with instead of running it: the line
// being read, how deep expressions nest, the first error found in the
// statement being read, and the pieces met on the way. The readers call
// the same operations on it as on a run's state (expr/expr_state.h): they
// evaluate nothing, change nothing and raise nothing here.
#pragma once

#include "expr/known.h"
#include "loader/program_store.h"
#include "shared/cursor.h"
#include "shared/error.h"

#include <cstdint>
#include <vector>

namespace atb {

// A piece of a line, as stored: its kind, and its bytes from to to (1-based
// positions in the line's stored text, to excluded).
struct StoredPiece {
    PieceKind kind;
    int32_t lineIndex;
    int32_t from;
    int32_t to;
};

struct CheckState {
    using Value = Known;  // only the text's constants are known
    static constexpr bool Checking = true;

    Cursor cursor;         // the line being read; its position is not kept up
    int32_t nesting = 0;
    TextPos statement = nullptr;  // where the statement being read begins
    // The first error found in the statement: where reading stopped, and why.
    bool failed = false;
    TextPos failedAt = nullptr;
    ErrorCause cause;
    std::vector<StoredPiece>* pieces = nullptr;  // where the pieces met go, if anywhere
};

// Where reading goes on once a check has found an error: a text that every
// reader finds used up at once, so that the statement ends by plain
// returns, as a check may not throw (the page is built without exceptions).
inline constexpr char UsedUp[LineReadAhead] = {};

// The first error of a statement is kept; reading then goes on from UsedUp.
template <Reason R>
TextPos failAt(CheckState& c, TextPos p, int32_t detail = 0)
{
    if (!c.failed) {
        c.failed = true;
        c.failedAt = p;
        c.cause = {R, detail};
    }
    return UsedUp;
}

inline Known variableValue(const CheckState&, int32_t) { return {}; }
inline Known cellValue(const CheckState&, Known) { return {}; }
inline void setVariable(CheckState&, int32_t, Known) {}
inline void setCell(CheckState&, Known, Known) {}

// Out of line: the readers call it at every piece, and the frames of the
// recursive readers stay small enough for expressions nested 500 deep.
[[gnu::noinline]] inline void notePiece(CheckState& c, PieceKind kind, TextPos from, TextPos to)
{
    const Cursor& line = c.cursor;
    if (!c.pieces || from < line.text || to > line.text + line.length || from >= to) return;
    c.pieces->push_back({kind, line.lineIndex, static_cast<int32_t>(from - line.text) + 1,
                         static_cast<int32_t>(to - line.text) + 1});
}

} // namespace atb
