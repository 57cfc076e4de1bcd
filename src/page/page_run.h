// One run in the page: the interpreter on the page's services, given its
// turns (the browser's turn, and the debugger's requests) and watched by the
// page's debugger when it is asked to.
#pragma once

#include "interp/interpreter.h"
#include "page/program_columns.h"
#include "page/view_json.h"
#include "platform/system_platform.h"
#include "watch/debugger.h"

#include <memory>
#include <string>

namespace atb {

class PageRun : public RunHost, public Debugger::Front {
public:
    explicit PageRun(std::string programName);
    // Loads the program; false when there is nothing to run.
    bool load();
    Interpreter& interpreter() { return *in_; }
    // The column of the program's own line that position pos of its stored
    // text comes from.
    int32_t columnOf(int32_t lineIndex, int32_t pos) { return columns_.column(lineIndex, pos); }

    uint64_t turn(Interpreter& in) override;
    Debugger::Command stopped(Interpreter& in, const DebugView& view) override;

private:
    // The requests the page sent the debugger; gives the last command, and
    // tells whether other cells were asked for.
    int takeRequests(bool* cellsAsked = nullptr);
    StatementColumns statementColumns(const Interpreter& in, const DebugView& view);

    std::string name_;
    SystemPlatform system_;
    ProgramColumns columns_;
    std::unique_ptr<Interpreter> in_;
    Debugger debugger_{*this};
    double lastBrowserTurn_ = 0;
};

} // namespace atb
