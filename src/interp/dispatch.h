// The run loop and the statement list: statements found by their words in the text every time they run.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// Every line from the first until the line index passes the last.
void runLines(Interpreter& in);

// Moves the cursor to a line and position, and gives that position in the
// text; a line index past the last line gives an empty text.
Text placeCursor(Interpreter& in, int32_t lineIndex, int32_t pos);

// Counts one jump against the budget.
inline void countJump(Interpreter& in)
{
    if (--in.jumpsLeft == 0) throw JumpBudgetSpent{};
}

} // namespace atb
