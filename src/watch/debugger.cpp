// Where to stop: before any statement after a pause or a step, and before a
// breakpoint's line when the run comes to it (from another line, or to its
// start). Time stopped is taken out of the run's time.
#include "watch/debugger.h"

#include <algorithm>

namespace atb {

namespace {

// Pairs the line's number (0 when it has none) with its index, the form in which the view, the
// calls, the loops and the history name lines.
LinePlace placeOf(const Interpreter& in, int32_t lineIndex) { return {in.store.numberOf(lineIndex), lineIndex}; }

} // namespace

void Debugger::setBreakpoints(std::vector<int32_t> lineNumbers)
{
    // Replaces the whole set, and duplicate numbers collapse into one. An empty list clears it, so
    // wantsWatching then depends only on a pending pause.
    breakpoints_ = std::set<int32_t>(lineNumbers.begin(), lineNumbers.end());
}

RunWatcher* Debugger::watcherFor(const Interpreter& in)
{
    bool wanted = wantsWatching();
    // Watching starts afresh here, so the state is reset. before_ makes the first stop's changed
    // flags count from now. lastLine_ keeps the current line from counting as new, and the history
    // restarts with just this line.
    if (wanted && !watching_) {
        before_ = in.variables;
        lastLine_ = in.cursor.lineIndex;
        history_.assign(1, placeOf(in, lastLine_));
    }
    // watching_ remembers what the run was given, so the reset above happens only when watching
    // turns back on.
    watching_ = wanted;
    return wanted ? this : nullptr;
}

void Debugger::showCells(int32_t from, int32_t count)
{
    // from is clamped to 0..AtCells-1 and count so that from+count never passes AtCells; from
    // AtCells-6 with count 100 keeps 6 cells.
    cellsFrom_ = std::clamp(from, 0, AtCells - 1);
    cellsCount_ = std::clamp(count, 0, AtCells - cellsFrom_);
}

DebugView Debugger::view(const Interpreter& in, TextPos p) const
{
    DebugView v;
    const Cursor& c = in.cursor;
    v.line = placeOf(in, c.lineIndex);
    // This is the 1-based offset of the statement's start in the line's text.
    v.position = static_cast<int32_t>(p - c.text) + 1;
    for (int32_t slot = 1; slot <= VariableCount; ++slot) {
        auto i = static_cast<size_t>(slot - 1);
        // The interpreter's variables run from slot 1 (slot 0 unused), and the view's arrays from
        // 0.
        v.variables[i] = in.variables[i + 1];
        v.changed[i] = in.variables[i + 1] != before_[i + 1];
    }
    const DataStack& s = in.dataStack;
    // The cells run from 1 (bottom) to count (top), so walking down gives the top first.
    for (int32_t d = s.count; d >= 1; --d) v.stack.push_back(s.cells[static_cast<size_t>(d)]);
    for (int32_t n = in.returnStack.count(); n >= 1; --n) v.calls.push_back(placeOf(in, in.returnStack.at(n).returnLine));
    for (int32_t n = in.loopStack.count(); n >= 1; --n) {
        const LoopFrame& f = in.loopStack.at(n);
        v.loops.push_back({variableLetter(f.variable), placeOf(in, f.loopLine)});
    }
    v.timeMs = runMs(in);
    fillCells(in, v);
    // history_ holds the newest entry last, so it is reversed for the view.
    v.history.assign(history_.rbegin(), history_.rend());
    return v;
}

void Debugger::fillCells(const Interpreter& in, DebugView& v) const
{
    v.cellsFrom = cellsFrom_;
    v.cells.assign(in.atArray.begin() + cellsFrom_, in.atArray.begin() + cellsFrom_ + cellsCount_);
}

void Debugger::beforeStatement(Interpreter& in, TextPos p)
{
    const Cursor& c = in.cursor;
    // The line is new only when it differs from the previous statement's line.
    bool newLine = c.lineIndex != lastLine_;
    lastLine_ = c.lineIndex;
    LinePlace here = placeOf(in, c.lineIndex);
    if (newLine) {
        history_.push_back(here);
        // The oldest entry is dropped to keep at most HistoryLength (20).
        if (history_.size() > HistoryLength) history_.erase(history_.begin());
    }
    // Only numbered lines can stop. A line of "A=1:B=2" stops before A=1, whether the run arrives
    // from another line or jumps back to its start, but never before B=2.
    bool atBreakpoint = here.number >= 1 && breakpoints_.count(here.number) != 0 && (newLine || p == c.text);
    if (stopNext_ || atBreakpoint) {
        stopNext_ = false;
        DebugView v = view(in, p);
        // The time stopped counts neither in TIME nor in the time report.
        int64_t stoppedAt = in.platform.clock.elapsedMs();
        Command next = front_.stopped(in, v);
        // Moves startMs later by the span spent stopped; a 5000 ms stop adds 5000.
        in.startMs += in.platform.clock.elapsedMs() - stoppedAt;
        // Step stops again before the next statement. Continue runs until a breakpoint or a pause.
        stopNext_ = next == Command::Step;
    }
    // Taken before every statement, so the next stop's changed flags reflect only the statement
    // run last.
    before_ = in.variables;
}

} // namespace atb
