// Stepping through a run: breakpoints on lines, a pause, one statement at a
// time, and a view of the run's state each time it stops. The user's side
// (the page) shows the view and says what to do next.
#pragma once

#include "interp/interpreter.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace atb {

// A line of the program as the user knows it: its number, or for a line
// without one (or numbered 0) its place in the file.
struct LinePlace {
    int32_t number = 0;  // 0: the line has none
    int32_t index = 0;   // 1 for the file's first line
};

// What the run looks like where it stopped.
struct DebugView {
    LinePlace line;          // the line of the statement about to run
    int32_t position = 0;    // where the statement begins in the stored line
    std::array<int32_t, VariableCount> variables{};  // A to Z
    std::array<bool, VariableCount> changed{};       // by the statement run last
    std::vector<int32_t> stack;        // the data stack, top first
    std::vector<LinePlace> calls;      // open GOSUB calls, the innermost first
    struct Loop {
        char variable;
        LinePlace line;
    };
    std::vector<Loop> loops;           // open FOR loops, the innermost first
    int32_t timeMs = 0;                // what TIME gives now
    int32_t cellsFrom = 0;             // the @ cells asked for (Debugger::showCells)
    std::vector<int32_t> cells;
    std::vector<LinePlace> history;    // the lines of the last statements run, newest first
};

class Debugger : public RunWatcher {
public:
    enum class Command { Step, Continue };

    class Front {
    public:
        virtual ~Front() = default;
        // The run stopped before a statement: show the view, and give what to
        // do next. The debugger may be told more meanwhile (breakpoints,
        // cells to show, a pause).
        virtual Command stopped(Interpreter& in, const DebugView& view) = 0;
    };

    static constexpr size_t HistoryLength = 20;
    // The most lines a front may ask the run to stop at, and the greatest
    // number a line can be stopped at by (line numbers go from 1).
    static constexpr int32_t MaxBreakpoints = 4096;
    static constexpr int32_t MaxLineNumber = INT32_MAX;

    explicit Debugger(Front& front) : front_(front) {}

    // The lines to stop at, by number; numbers no line has are kept, and
    // stop nothing.
    void setBreakpoints(std::vector<int32_t> lineNumbers);
    const std::set<int32_t>& breakpoints() const { return breakpoints_; }
    // Stop before the next statement.
    void pause() { stopNext_ = true; }
    // The @ cells the view shows (at most 4096 from 0 to 4095).
    void showCells(int32_t from, int32_t count);
    // The cells asked for, as they are now, into a view.
    void fillCells(const Interpreter& in, DebugView& view) const;
    // Whether the run should be watched: breakpoints are set, or a stop is due.
    bool wantsWatching() const { return stopNext_ || !breakpoints_.empty(); }
    // The watcher a run should have now: this debugger while it wants
    // watching, else none. Where watching begins, what the run is then is
    // what the next statement's changes and the lines run are counted from.
    RunWatcher* watcherFor(const Interpreter& in);

    void beforeStatement(Interpreter& in, TextPos p) override;
    void runEnded(Interpreter&) override {}
    void errorRaised(Interpreter&, ErrorKind) override {}

private:
    DebugView view(const Interpreter& in, TextPos p) const;

    Front& front_;
    std::set<int32_t> breakpoints_;
    bool stopNext_ = false;
    bool watching_ = false;  // given to the run by watcherFor
    int32_t lastLine_ = -1;  // the line index of the statement run last
    std::array<int32_t, VariableCount + 1> before_{};  // the variables as the last statement found them
    std::vector<LinePlace> history_;    // newest last
    int32_t cellsFrom_ = 0, cellsCount_ = 0;
};

} // namespace atb
