// The trace of a run: every statement run and what it changed, one event per
// line, written as the run goes.
//
//   10:1 FORI=1TO3        a statement begins: its line's number (#INDEX for
//                         a line without one) and its position in the
//                         stored line, then its text
//    I=1                  what the statement before changed, each on a line
//    stack 2 -7           of its own that begins with a blank: a variable,
//    @(5)=1               the data stack's depth and top (when either moved),
//    @(100..107)=0 0 4 2  the @ cells from the first to the last it changed
//                         (and the whole block a block word wrote),
//    for+ I 10            a FOR loop opened (its variable and line), closed
//    for- I               (for-), a GOSUB call opened (the GOSUB's line) or
//    gosub+ 20            closed by RETURN (gosub-)
//    gosub- 20
//   end                   the run ran off its last line or stopped
//   error HOW? 30:14 no line 500
//                         or an error ended it, where its report shows the
//                         line read to, and why
#pragma once

#include "interp/interpreter.h"

#include <array>
#include <string>
#include <vector>

namespace atb {

class Trace : public RunWatcher {
public:
    explicit Trace(TraceOutput& out) : out_(out) {}
    void beforeStatement(Interpreter& in, TextPos p) override;
    void runEnded(Interpreter& in) override;
    void errorRaised(Interpreter& in, ErrorKind kind) override;

private:
    // What the last statement changed, from the state the one before left.
    void noteChanges(Interpreter& in, std::string& events);
    void noteCells(Interpreter& in, std::string& events);
    void noteLoops(const Interpreter& in, std::string& events);
    void noteCalls(const Interpreter& in, std::string& events);
    void write(const std::string& events);

    TraceOutput& out_;
    bool writing_ = true;  // until the output fails
    // The state as the last statement found it: all 0 before the first.
    std::array<int32_t, 27> variables_{};
    int32_t depth_ = 0, top_ = 0;
    AtArray cells_{};
    std::vector<LoopFrame> loops_;
    std::vector<ReturnFrame> calls_;
};

} // namespace atb
