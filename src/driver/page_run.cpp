// The page's run: its host gives the browser a turn at most every 25 ms of
// running, takes the debugger's requests, and watches the run only while
// breakpoints are set or a stop is due; stopped, it shows the page a view as
// JSON and waits for what to do next.
#include "driver/page_run.h"

#include "loader/load.h"
#include "platform/web/page_host.h"
#include "shared/decimal.h"

namespace atb {

namespace {

// The browser's turn, for the page's messages (a pause) to come in, at most
// this often while a run computes without waiting.
constexpr double BrowserTurnMs = 25;

// Twelve chars hold "-2147483648", the longest int32_t in decimal, with one char to spare.
void appendNumber(std::string& s, int32_t n)
{
    char buffer[12];
    s += decimalText(n, buffer);
}

// Writes an object such as {"line":100,"index":3}, which is the shape of the gosub and history
// entries.
void appendPlace(std::string& s, const LinePlace& line)
{
    s += "{\"line\":";
    appendNumber(s, line.number);
    s += ",\"index\":";
    appendNumber(s, line.index);
    s += '}';
}

// Commas go only between items. Each item is written into the same s by the callback, and an empty
// range gives "[]".
template <typename Items, typename Each>
void appendArray(std::string& s, const Items& items, Each each)
{
    s += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) s += ',';
        first = false;
        each(item);
    }
    s += ']';
}

} // namespace

PageRun::PageRun(std::string programName) : name_(std::move(programName)) {}

// The same setup that atb_page_start builds, except that host is this object. The session's run
// loop therefore calls turn here between runs of jumps. The result is false when loadSession gave
// nothing to run.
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
    // A negative n leaves the breakpoints as they were. An n of 0 sets an empty list, so every
    // breakpoint is cleared. At most 4096 lines are taken.
    int32_t lines[4096];
    int n = atb_page_take_breakpoints(lines, 4096);
    if (n >= 0) debugger_.setBreakpoints({lines, lines + n});
    int32_t from = 0, count = 0;
    if (atb_page_take_cells(&from, &count) != 0) {
        debugger_.showCells(from, count);
        if (cellsAsked) *cellsAsked = true;
    }
    int last = PageNoCommand;
    // Every queued command is drained and only the last one counts: Pause followed by Resume gives
    // Resume.
    for (int command; (command = atb_page_take_command()) != PageNoCommand;) last = command;
    return last;
}

uint64_t PageRun::turn(Interpreter& in)
{
    double now = atb_page_now_ms();
    if (now - lastBrowserTurn_ >= BrowserTurnMs) {
        atb_page_wait_ms(0);
        // The clock is read again after the wait, so the time spent in the browser's turn does not
        // count toward the next 25 ms.
        lastBrowserTurn_ = atb_page_now_ms();
    }
    int command = takeRequests();
    if (command == PagePause || command == PageStep) debugger_.pause();
    // The watcher is chosen anew on each turn, so new breakpoints or a pause take effect from the
    // next run of jumps. The return value becomes in.jumpsLeft.
    in.watcher = debugger_.watcherFor(in);
    return JumpsPerTurn;
}

int32_t PageRun::columnOf(int32_t lineIndex, int32_t pos)
{
    // The source is read and split only once, on the first call, and is then kept in source_ and
    // lines_.
    if (source_.empty() && lines_.empty()) {
        system_.platform().files.readWhole(SystemPlatform::workingDirectory() + name_, source_);
        lines_ = splitLines(source_);
    }
    // lineIndex counts from 1, so index 1 is lines_[0]. An index of 0 or one past the end gives
    // column 1.
    if (lineIndex < 1 || static_cast<size_t>(lineIndex) > lines_.size()) return 1;
    return sourceColumn(lines_[static_cast<size_t>(lineIndex - 1)], pos);
}

std::string PageRun::viewJson(Interpreter& in, const DebugView& v)
{
    std::string s = "{\"line\":";
    appendNumber(s, v.line.number);
    s += ",\"index\":";
    appendNumber(s, v.line.index);
    s += ",\"position\":";
    appendNumber(s, v.position);
    // The statement's columns in the line as written, from its start to its end.
    TextPos text = v.line.index >= 1 && v.line.index <= in.store.lineCount
                    ? in.store.lines[static_cast<size_t>(v.line.index)].text
                    : "";
    TextPos start = text + (v.line.index <= in.store.lineCount ? v.position - 1 : 0);
    s += ",\"column\":";
    appendNumber(s, columnOf(v.line.index, v.position));
    s += ",\"endColumn\":";
    // statementEnd(start) - text is a 0-based offset, and the +1 makes it a 1-based position like
    // v.position. A statement ending 7 chars into the line therefore gives position 8.
    appendNumber(s, columnOf(v.line.index, static_cast<int32_t>(statementEnd(start) - text) + 1));
    s += ",\"variables\":{";
    // Each variable is named by its index from 'A': variables[0] is "A" and variables[2] is "C".
    // This gives, for example, {"A":5,"B":0}.
    for (size_t i = 0; i < v.variables.size(); ++i) {
        if (i > 0) s += ',';
        s += '"';
        s += static_cast<char>('A' + i);
        s += "\":";
        appendNumber(s, v.variables[i]);
    }
    s += "},\"changed\":[";
    bool first = true;
    // Only names whose flag is set are listed: flags {false,true,true} give ["B","C"].
    for (size_t i = 0; i < v.changed.size(); ++i) {
        if (!v.changed[i]) continue;
        if (!first) s += ',';
        first = false;
        s += '"';
        s += static_cast<char>('A' + i);
        s += '"';
    }
    s += "],\"stack\":";
    appendArray(s, v.stack, [&](int32_t n) { appendNumber(s, n); });
    s += ",\"gosub\":";
    appendArray(s, v.calls, [&](const LinePlace& p) { appendPlace(s, p); });
    s += ",\"loops\":";
    appendArray(s, v.loops, [&](const DebugView::Loop& l) {
        s += "{\"variable\":\"";
        s += l.variable;
        s += "\",\"line\":";
        appendNumber(s, l.line.number);
        s += ",\"index\":";
        appendNumber(s, l.line.index);
        s += '}';
    });
    s += ",\"time\":";
    appendNumber(s, v.timeMs);
    s += ",\"cells\":{\"from\":";
    appendNumber(s, v.cellsFrom);
    s += ",\"values\":";
    appendArray(s, v.cells, [&](int32_t n) { appendNumber(s, n); });
    s += "},\"history\":";
    appendArray(s, v.history, [&](const LinePlace& p) { appendPlace(s, p); });
    s += '}';
    return s;
}

Debugger::Command PageRun::stopped(Interpreter& in, const DebugView& view)
{
    DebugView shown = view;
    for (;;) {
        atb_page_stopped(viewJson(in, shown).c_str());
        bool cellsAsked = false;
        int command = PageNoCommand;
        // The loop waits until a command or a cells request comes in. A change of breakpoints
        // alone only updates the debugger, and the wait goes on.
        while (command == PageNoCommand && !cellsAsked) {
            atb_page_wait_request();
            command = takeRequests(&cellsAsked);
        }
        // Step returns without atb_page_resumed, so the page is told of the stop again at the next
        // statement. Only Resume tells it the run goes on.
        if (command == PageStep) return Debugger::Command::Step;
        if (command == PageResume) {
            atb_page_resumed();
            return Debugger::Command::Continue;
        }
        // Other cells asked for (or a pause, which changes nothing while
        // stopped): the same stop, shown again.
        debugger_.fillCells(in, shown);
    }
}

void PageRun::reportError(ErrorKind kind)
{
    Interpreter& in = *in_;
    const Cursor& c = in.cursor;
    int32_t number = c.lineIndex >= 1 && c.lineIndex <= in.store.lineCount
                         ? in.store.lineNumber[static_cast<size_t>(c.lineIndex)]
                         : 0;
    // The line number is sent as 0 when the index is out of range or the stored number is below 1.
    // The page also gets the index and the column.
    atb_page_run_error(static_cast<int>(kind), number >= 1 ? number : 0, c.lineIndex, columnOf(c.lineIndex, c.pos));
    // The atb:: qualifier is needed: unqualified, the name would find this one-argument member and
    // the call would not compile.
    atb::reportError(in, kind);
}

} // namespace atb
