// What the evaluator works on besides the words' tables: the cursor in the
// line being run, the variables A to Z, and how deep expressions nest; and
// what reading the text does with it in a run, where a check
// (expr/check_state.h) does something else under the same names.
#pragma once

#include "shared/cursor.h"
#include "shared/letters.h"
#include "words/word_state.h"

#include <array>
#include <cstdint>

namespace atb {

constexpr int32_t NestingLimit = 500;

struct ExprState : WordState {
    using WordState::WordState;
    using Value = int32_t;  // a run computes every value
    static constexpr bool Checking = false;

    Cursor cursor;
    std::array<int32_t, VariableCount + 1> variables{};  // slots 1 to 26: A to Z
    int32_t nesting = 0;                  // open parentheses, word arguments and @ indexes
};

// Moves the cursor to p, records why, and raises the error there, so that
// its report shows the line up to p. Never returns; the position it is
// declared to give is a check's. The reason is a template argument: each
// reader's error is its own small piece of code, and the readers compile as
// they did before errors had reasons.
template <Reason R>
[[noreturn, gnu::noinline]] TextPos failAt(ExprState& e, TextPos p, int32_t detail = 0)
{
    e.cursor.moveTo(p);
    e.raised = {R, detail};
    raiseError(kindOf(R));
}

inline int32_t variableValue(const ExprState& e, int32_t slot) { return e.variables[static_cast<size_t>(slot)]; }
inline int32_t cellValue(const ExprState& e, int32_t index) { return e.atArray[static_cast<size_t>(index)]; }
inline void setVariable(ExprState& e, int32_t slot, int32_t value) { e.variables[static_cast<size_t>(slot)] = value; }
inline void setCell(ExprState& e, int32_t index, int32_t value) { e.atArray[static_cast<size_t>(index)] = value; }

} // namespace atb
