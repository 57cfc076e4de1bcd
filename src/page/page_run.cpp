// The page's run: its host gives the browser a turn at most every 25 ms of
// running, takes the debugger's requests, and watches the run only while
// breakpoints are set or a stop is due; stopped, it shows the page a view
// and waits for what to do next.
#include "page/page_run.h"

#include "driver/session.h"
#include "page/page_host.h"

namespace atb {

namespace {

// The browser's turn, for the page's messages (a pause) to come in, at most
// this often while a run computes without waiting.
constexpr double BrowserTurnMs = 25;

} // namespace

PageRun::PageRun(std::string programName)
    : name_(std::move(programName)),
      columns_(system_.platform().files, SystemPlatform::workingDirectory() + name_)
{
}

bool PageRun::load()
{
    SessionSetup setup;
    setup.args = {"atbasic", name_};
    setup.workingDirectory = SystemPlatform::workingDirectory();
    setup.systemSoundPath = &SystemPlatform::systemSoundPath;
    setup.notice = [this](const std::string& line) { system_.notice(line); };
    setup.host = this;
    in_ = loadSession(system_.platform(), setup);
    return in_ != nullptr;
}

int PageRun::takeRequests(bool* cellsAsked)
{
    int32_t lines[Debugger::MaxBreakpoints];
    int n = atb_page_take_breakpoints(lines, Debugger::MaxBreakpoints);
    if (n >= 0) debugger_.setBreakpoints({lines, lines + n});
    int32_t from = 0, count = 0;
    if (atb_page_take_cells(&from, &count) != 0) {
        debugger_.showCells(from, count);
        if (cellsAsked) *cellsAsked = true;
    }
    int last = PageNoCommand;
    for (int command; (command = atb_page_take_command()) != PageNoCommand;) last = command;
    return last;
}

uint64_t PageRun::turn(Interpreter& in)
{
    double now = atb_page_now_ms();
    if (now - lastBrowserTurn_ >= BrowserTurnMs) {
        atb_page_wait_ms(0);
        lastBrowserTurn_ = atb_page_now_ms();
    }
    int command = takeRequests();
    if (command == PagePause || command == PageStep) debugger_.pause();
    in.watcher = debugger_.watcherFor(in);
    return JumpsPerTurn;
}

StatementColumns PageRun::statementColumns(const Interpreter& in, const DebugView& v)
{
    bool inProgram = v.line.index >= 1 && v.line.index <= in.store.lineCount;
    TextPos text = inProgram ? in.store.lines[static_cast<size_t>(v.line.index)].text : "";
    TextPos start = text + (inProgram ? v.position - 1 : 0);
    return {columnOf(v.line.index, v.position),
            columnOf(v.line.index, static_cast<int32_t>(statementEnd(start) - text) + 1)};
}

Debugger::Command PageRun::stopped(Interpreter& in, const DebugView& view)
{
    DebugView shown = view;
    StatementColumns columns = statementColumns(in, view);
    atb_page_stopped(viewJson(shown, columns).c_str());
    for (;;) {
        bool cellsAsked = false;
        int command = PageNoCommand;
        while (command == PageNoCommand && !cellsAsked) {
            atb_page_wait_request();
            command = takeRequests(&cellsAsked);
        }
        if (command == PageStep) return Debugger::Command::Step;
        if (command == PageResume) {
            atb_page_resumed();
            return Debugger::Command::Continue;
        }
        // Other cells asked for (or a pause, which changes nothing while
        // stopped): the same stop, shown again.
        debugger_.fillCells(in, shown);
        atb_page_view(viewJson(shown, columns).c_str());
    }
}

} // namespace atb
