// One interpreter: every table of a run, ready when constructed, owned by
// whoever runs the program (the driver, or a test that runs many in one
// process). The constant tables (word maps, key map) are shared by all.
#pragma once

#include "expr/expr_state.h"
#include "loader/program_store.h"
#include "shared/cell_stack.h"

#include <cstdint>

namespace atb {

constexpr int32_t MaxOpenCalls = 100;  // GOSUB frames: return line and position
constexpr int32_t MaxOpenLoops = 26;   // FOR frames: one per variable at most
constexpr int32_t ReturnFrameCells = 2;
constexpr int32_t LoopFrameCells = 5;

using ReturnStack = CellStack<MaxOpenCalls * ReturnFrameCells>;
using LoopStack = CellStack<MaxOpenLoops * LoopFrameCells>;

// A copy of the top frame of the loop stack, in the frames' own cell order.
struct LoopFrame {
    int32_t variable = 0;
    int32_t limit = 0;
    int32_t step = 0;
    int32_t loopPos = 0;
    int32_t loopLine = 0;
};

// Thrown when a run has used up its jump budget (see Interpreter::jumpsLeft).
struct JumpBudgetSpent {};

struct Interpreter : ExprState {
    using ExprState::ExprState;

    ProgramStore store;
    ReturnStack returnStack;
    LoopStack loopStack;
    LoopFrame topLoopFrame;
    bool continueList = false;  // a true IF hands the rest of its line back to the list
    // Jumps (GOTO, GOSUB, RETURN, NEXT going back) a run may still make; a
    // harness that must see every program end sets it. Only jumps can make a
    // run go on for ever, so this one count bounds its time.
    uint64_t jumpsLeft = UINT64_MAX;
    // Statements run so far, for measuring what a statement costs.
    uint64_t statementsRun = 0;
};

// Moves the cursor to a line and position, and gives that position in the
// text; a line index past the last line gives an empty text, which every
// reader finds used up at once.
inline Text placeCursor(Interpreter& in, int32_t lineIndex, int32_t pos)
{
    Cursor& c = in.cursor;
    if (static_cast<uint32_t>(lineIndex - 1) < static_cast<uint32_t>(in.store.lineCount)) {
        // A jump within the line already under the cursor moves only the position.
        if (lineIndex != c.lineIndex) {
            const StoredLine& line = in.store.lines[static_cast<size_t>(lineIndex)];
            c.text = line.text;
            c.length = line.length;
            c.lineIndex = lineIndex;
        }
        c.pos = pos;
    } else {
        c.lineIndex = lineIndex;
        c.point("", 0);
    }
    return c.reading();
}

// Counts one jump against the budget.
inline void countJump(Interpreter& in)
{
    if (--in.jumpsLeft == 0) throw JumpBudgetSpent{};
}

} // namespace atb
