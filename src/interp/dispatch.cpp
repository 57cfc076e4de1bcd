// The run loop and the statement list: statements are found by their words
// in the text every time they run.
#include "interp/dispatch.h"

#include "interp/input.h"
#include "interp/jumps.h"
#include "interp/let.h"
#include "interp/loops.h"
#include "interp/print.h"
#include "shared/word_table.h"

namespace atb {

namespace {

void runStatement(Interpreter& in, StatementCode code)
{
    switch (code) {
    case StatementCode::Rem: return doRem(in);
    case StatementCode::For: return doFor(in);
    case StatementCode::Goto: return doGoto(in);
    case StatementCode::Gosub: return doGosub(in);
    case StatementCode::If: return doIf(in);
    case StatementCode::Input: return doInput(in);
    case StatementCode::Let: return doLet(in);
    case StatementCode::Next: return doNext(in);
    case StatementCode::Print: return doPrint(in);
    case StatementCode::Return: return doReturn(in);
    case StatementCode::Stop: return doStop(in);
    }
}

// Inlined into the statement list, the one place that runs statements.
[[gnu::always_inline]] inline void executeStatement(Interpreter& in)
{
    Cursor& c = in.cursor;
    const char* p = c.text + c.pos - 1;
    if (p[0] == 0) return;  // the end of the line
    ++in.statementsRun;
    // A second character "=" makes an assignment without any lookup.
    if (p[1] == '=') return doLet(in);
    // The shortest word wins, wherever it ends.
    int32_t length = 0;
    auto node = StatementWords.walk(p, length);
    if (node != StatementWords.NoWord) {
        c.pos += length;
        return runStatement(in, StatementWords.codeOf(node));
    }
    doLet(in);
}

} // namespace

void executeLine(Interpreter& in)
{
    Cursor& c = in.cursor;
    for (;;) {
        executeStatement(in);
        if (in.continueList) {
            // A true IF: its rest of line runs on in this same list.
            in.continueList = false;
            continue;
        }
        // The normaliser made every ":" outside quotes a ";", and no
        // statement ends inside quotes.
        if (c.here() != ';') return;
        ++c.pos;
    }
}

void placeCursor(Interpreter& in, int32_t lineIndex, int32_t pos)
{
    Cursor& c = in.cursor;
    if (static_cast<uint32_t>(lineIndex - 1) < static_cast<uint32_t>(in.store.lineCount)) {
        // A jump within the line already under the cursor moves only the position.
        if (lineIndex != c.lineIndex) {
            const StoredLine& line = in.store.lines[lineIndex];
            c.text = line.text;
            c.length = line.length;
            c.lineIndex = lineIndex;
        }
        c.pos = pos;
    } else {
        // No line: an empty text, which every reader finds used up at once,
        // wherever its position was meant to be.
        c.lineIndex = lineIndex;
        c.text = "";
        c.length = 0;
        c.pos = 1;
    }
}

// The cursor holds a line's text from the moment it moves to the line (by a
// jump or here), so a pass reloads nothing.
void runLines(Interpreter& in)
{
    Cursor& c = in.cursor;
    c.lineIndex = 0;
    placeCursor(in, 1, 1);
    while (c.lineIndex <= in.store.lineCount) {
        executeLine(in);
        if (c.pos > c.length) placeCursor(in, c.lineIndex + 1, 1);
    }
}

} // namespace atb
