// What the evaluator works on besides the words' tables: the cursor in the
// line being run, the variables A to Z, and how deep expressions nest.
#pragma once

#include "shared/cursor.h"
#include "words/word_state.h"

#include <array>
#include <cstdint>

namespace atb {

constexpr int32_t NestingLimit = 500;

// The variable a letter A to Z names: 1 to 26.
constexpr int32_t variableSlot(uint8_t letter) { return letter - ('A' - 1); }

struct ExprState : WordState {
    using WordState::WordState;

    Cursor cursor;
    std::array<int32_t, 27> variables{};  // 1 to 26: A to Z
    int32_t nesting = 0;                  // open parentheses, word arguments and @ indexes
};

} // namespace atb
