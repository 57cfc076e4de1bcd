// The trace's events made by comparing the state each statement leaves with
// the state it found, and written whole at each statement's start.
#include "watch/trace.h"

#include "interp/explain.h"
#include "shared/decimal.h"

#include <algorithm>
#include <cstring>

namespace atb {

namespace {

// "10" for the line numbered 10; "#3" for the third line of the file when
// it has no number (or 0), which an error report names by its place too.
void appendLine(std::string& s, const Interpreter& in, int32_t lineIndex)
{
    int32_t number = in.store.numberOf(lineIndex);
    if (number != 0) {
        appendDecimal(s, number);
    } else {
        s += '#';
        appendDecimal(s, lineIndex);
    }
}

// "10:5": position 5 of the line.
void appendPlace(std::string& s, const Interpreter& in, int32_t lineIndex, int32_t pos)
{
    appendLine(s, in, lineIndex);
    s += ':';
    appendDecimal(s, pos);
}

template <typename Frame, int32_t Capacity>
std::vector<Frame> framesOf(const FrameStack<Frame, Capacity>& stack)
{
    std::vector<Frame> frames;
    for (int32_t n = 1; n <= stack.count(); ++n) frames.push_back(stack.at(n));
    return frames;
}

bool sameLoop(const LoopFrame& a, const LoopFrame& b)
{
    return a.variable == b.variable && a.limit == b.limit && a.step == b.step && a.loopPos == b.loopPos &&
           a.loopLine == b.loopLine;
}

bool sameCall(const ReturnFrame& a, const ReturnFrame& b)
{
    return a.returnPos == b.returnPos && a.returnLine == b.returnLine;
}

// How many frames from the bottom two stacks share.
template <typename Frame, typename Same>
size_t sharedFrames(const std::vector<Frame>& before, const std::vector<Frame>& after, Same same)
{
    size_t n = 0;
    while (n < before.size() && n < after.size() && same(before[n], after[n])) ++n;
    return n;
}

} // namespace

void Trace::noteChanges(Interpreter& in, std::string& events)
{
    for (int32_t v = 1; v <= VariableCount; ++v) {
        if (in.variables[static_cast<size_t>(v)] == variables_[static_cast<size_t>(v)]) continue;
        variables_[static_cast<size_t>(v)] = in.variables[static_cast<size_t>(v)];
        events += ' ';
        events += variableLetter(v);
        events += '=';
        appendDecimal(events, variables_[static_cast<size_t>(v)]);
        events += '\n';
    }
    const DataStack& s = in.dataStack;
    int32_t top = s.count >= 1 ? s.top() : 0;
    if (s.count != depth_ || top != top_) {
        depth_ = s.count;
        top_ = top;
        events += " stack ";
        appendDecimal(events, depth_);
        if (depth_ >= 1) {
            events += ' ';
            appendDecimal(events, top_);
        }
        events += '\n';
    }
    noteCells(in, events);
    noteLoops(in, events);
    noteCalls(in, events);
}

// The cells from the first to the last that differ, and any block a block
// word wrote, as one range with the values of all the cells in it.
void Trace::noteCells(Interpreter& in, std::string& events)
{
    const AtArray& now = in.atArray;
    int32_t first = AtCells, last = -1;
    if (std::memcmp(now.data(), cells_.data(), sizeof cells_) != 0) {
        first = 0;
        last = AtCells - 1;
        while (now[static_cast<size_t>(first)] == cells_[static_cast<size_t>(first)]) ++first;
        while (now[static_cast<size_t>(last)] == cells_[static_cast<size_t>(last)]) --last;
    }
    BlockWritten& block = in.blockWritten;
    if (block.length > 0) {
        first = std::min(first, block.first);
        last = std::max(last, block.first + block.length - 1);
        block = {};
    }
    if (last < first) return;
    events += " @(";
    appendDecimal(events, first);
    if (last > first) {
        events += "..";
        appendDecimal(events, last);
    }
    events += ")=";
    for (int32_t i = first; i <= last; ++i) {
        if (i > first) events += ' ';
        appendDecimal(events, now[static_cast<size_t>(i)]);
    }
    events += '\n';
    std::copy(now.begin() + first, now.begin() + last + 1, cells_.begin() + first);
}

// Loops closed, from the top down, then loops opened.
void Trace::noteLoops(const Interpreter& in, std::string& events)
{
    std::vector<LoopFrame> now = framesOf(in.loopStack);
    size_t shared = sharedFrames(loops_, now, sameLoop);
    for (size_t i = loops_.size(); i > shared; --i) {
        events += " for- ";
        events += variableLetter(loops_[i - 1].variable);
        events += '\n';
    }
    for (size_t i = shared; i < now.size(); ++i) {
        events += " for+ ";
        events += variableLetter(now[i].variable);
        events += ' ';
        appendLine(events, in, now[i].loopLine);
        events += '\n';
    }
    loops_ = std::move(now);
}

// Calls returned from, from the top down, then calls made: each by the
// line of its GOSUB.
void Trace::noteCalls(const Interpreter& in, std::string& events)
{
    std::vector<ReturnFrame> now = framesOf(in.returnStack);
    size_t shared = sharedFrames(calls_, now, sameCall);
    for (size_t i = calls_.size(); i > shared; --i) {
        events += " gosub- ";
        appendLine(events, in, calls_[i - 1].returnLine);
        events += '\n';
    }
    for (size_t i = shared; i < now.size(); ++i) {
        events += " gosub+ ";
        appendLine(events, in, now[i].returnLine);
        events += '\n';
    }
    calls_ = std::move(now);
}

void Trace::write(const std::string& events)
{
    if (writing_) writing_ = out_.write(events);
}

void Trace::beforeStatement(Interpreter& in, TextPos p)
{
    std::string events;
    noteChanges(in, events);
    const Cursor& c = in.cursor;
    appendPlace(events, in, c.lineIndex, static_cast<int32_t>(p - c.text) + 1);
    events += ' ';
    events += std::string_view(p, static_cast<size_t>(statementEnd(p) - p));
    events += '\n';
    write(events);
}

void Trace::runEnded(Interpreter& in)
{
    std::string events;
    noteChanges(in, events);
    events += "end\n";
    write(events);
}

void Trace::errorRaised(Interpreter& in, ErrorKind kind)
{
    std::string events;
    noteChanges(in, events);
    events += "error ";
    events += errorWord(kind);
    events += ' ';
    appendPlace(events, in, in.cursor.lineIndex, in.cursor.pos);
    std::string why = explain(in.raised);
    if (!why.empty()) {
        events += ' ';
        events += why;
    }
    events += '\n';
    write(events);
}

} // namespace atb
