// One interpreter: every table of a run, ready when constructed, owned by
// whoever runs the program (the driver, or a test that runs many in one
// process). The constant tables (word maps, key map) are shared by all.
#pragma once

#include "expr/expr_state.h"
#include "interp/frames.h"
#include "interp/watcher.h"
#include "loader/program_store.h"

#include <cstdint>

namespace atb {

// Jumps a run makes between two turns of its host.
constexpr uint64_t JumpsPerTurn = uint64_t{1} << 14;

struct Interpreter;

// Whoever drives a run, given a turn as the run begins and then every so
// many jumps, between two statements, with the cursor where the run goes on.
// Only jumps can make a run go on for ever, so turns keep coming while any
// run lasts.
class RunHost {
public:
    virtual ~RunHost() = default;
    // Gives the jumps the run makes before the next turn. May wait (the page
    // lets the browser take its turn) or end the run by throwing (a harness
    // that bounds how long a run may last).
    virtual uint64_t turn(Interpreter& in) = 0;
};

struct Interpreter : ExprState {
    using ExprState::ExprState;

    ProgramStore store;
    ReturnStack returnStack;
    LoopStack loopStack;
    bool continueList = false;  // a true IF hands the rest of its line back to the list
    // Jumps (GOTO, GOSUB, RETURN, NEXT going back) before the host's next turn.
    uint64_t jumpsLeft = JumpsPerTurn;
    RunHost* host = nullptr;  // none: a turn only leaves the run loop and enters it again
    // Told of every statement while set; it may be set or cleared at a turn.
    RunWatcher* watcher = nullptr;
};

// Moves the cursor to a line and position, and gives that position in the
// text; a line index past the last line gives an empty text, which every
// reader finds used up at once.
inline TextPos placeCursor(Interpreter& in, int32_t lineIndex, int32_t pos)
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

// Where a jump leaves the statement list when the host's turn is due: a byte
// that is neither a separator nor a line's end, so the list and the run loop
// stop there at once, and the run goes on from the cursor after the turn.
inline constexpr char HostsTurn[LineReadAhead] = "\x01";

// The host's turn is due at a jump: the cursor moves to the line and
// position, past a separator as the statement list would go on, and the list
// stops there.
[[gnu::cold, gnu::noinline]] TextPos jumpForHostsTurn(Interpreter& in, int32_t lineIndex, int32_t pos);

// A jump: the cursor moves to the line and position, and the run goes on
// there, or first leaves the run loop for the host's turn.
inline TextPos jumpTo(Interpreter& in, int32_t lineIndex, int32_t pos)
{
    if (--in.jumpsLeft == 0) return jumpForHostsTurn(in, lineIndex, pos);
    return placeCursor(in, lineIndex, pos);
}

} // namespace atb
