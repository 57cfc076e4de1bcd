// What the evaluator works on besides the words' tables: the cursor in the
// line being run, the variables A to Z, and how deep expressions nest.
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

    Cursor cursor;
    std::array<int32_t, VariableCount + 1> variables{};  // slots 1 to 26: A to Z
    int32_t nesting = 0;                  // open parentheses, word arguments and @ indexes
};

} // namespace atb
