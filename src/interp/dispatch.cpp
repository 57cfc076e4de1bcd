// The statement list: a statement found by its word in the text every time it
// runs, and handed to its handler; the run loop over the lines.
#include "interp/dispatch.h"

#include "interp/if_rem_stop.h"
#include "interp/input.h"
#include "interp/jumps.h"
#include "interp/let.h"
#include "interp/loops.h"
#include "interp/print.h"
#include "interp/statement_words.h"

namespace atb {

namespace {

// p is just past the statement's word; every handler returns where its
// statement ended, or where a jump landed, so that the reading position goes
// from statement to statement in a register. Inlined into each statement
// list, watched or not, run or checked.
template <typename S>
[[gnu::always_inline]] inline TextPos runStatement(S& in, StatementCode code, TextPos p)
{
    switch (code) {
    case StatementCode::Rem: return doRem(in, p);
    case StatementCode::For: return doFor(in, p);
    case StatementCode::Goto: return doGoto(in, p);
    case StatementCode::Gosub: return doGosub(in, p);
    case StatementCode::If: return doIf(in, p);
    case StatementCode::Input: return doInput(in, p);
    case StatementCode::Let: return doLet(in, p);
    case StatementCode::Next: return doNext(in, p);
    case StatementCode::Print: return doPrint(in, p);
    case StatementCode::Return: return doReturn(in, p);
    case StatementCode::Stop: return doStop(in, p);
    }
    return p;
}

// Inlined into the statement list, the one place that runs statements. A
// watched list tells the watcher first.
template <typename S, bool Watched>
[[gnu::always_inline]] inline TextPos executeStatement(S& in, TextPos p)
{
    if (p[0] == 0) return p;  // the end of the line
    if constexpr (Watched) in.watcher->beforeStatement(in, p);
    if constexpr (S::Checking) in.statement = p;
    // A second character "=" makes an assignment without any lookup.
    if (p[1] == '=') return doLet(in, p);
    StatementMatch word = matchStatementWord(p);
    if (word.length == 0) return doLet(in, p);
    if constexpr (S::Checking) notePiece(in, PieceKind::StatementWord, p, p + word.length);
    return runStatement(in, word.code, p + word.length);
}

// The statements of the line from p, separated by ";": each one a
// statement word and its handler, or else an assignment. Returns where the
// list stopped.
template <typename S, bool Watched>
TextPos executeLine(S& in, TextPos p)
{
    for (;;) {
        p = executeStatement<S, Watched>(in, p);
        // The normaliser made every ":" outside quotes a ";", and no
        // statement ends inside quotes.
        if (*p == ';') {
            if constexpr (S::Checking) notePiece(in, PieceKind::Separator, p, p + 1);
            ++p;
            continue;
        }
        if (!in.continueList) return p;
        // A true IF with no ";" after it: the rest of its line runs on in
        // this same list.
        in.continueList = false;
    }
}

// The cursor holds a line's text from the moment it moves to the line (by a
// jump or here), so a pass reloads nothing. Between statements the reading
// position is p; a line is done when p reaches its final 0 byte.
template <bool Watched>
bool runLinesFromCursor(Interpreter& in)
{
    Cursor& c = in.cursor;
    TextPos p = c.reading();
    while (c.lineIndex <= in.store.lineCount) {
        p = executeLine<Interpreter, Watched>(in, p);
        if (*p == 0)
            p = placeCursor(in, c.lineIndex + 1, 1);
        else if (p == HostsTurn)
            return false;
    }
    return true;
}

} // namespace

TextPos jumpForHostsTurn(Interpreter& in, int32_t lineIndex, int32_t pos)
{
    TextPos p = placeCursor(in, lineIndex, pos);
    if (*p == ';') in.cursor.moveTo(p + 1);
    return HostsTurn;
}

void startLines(Interpreter& in)
{
    in.cursor.lineIndex = 0;
    placeCursor(in, 1, 1);
}

bool runLines(Interpreter& in) { return in.watcher ? runLinesFromCursor<true>(in) : runLinesFromCursor<false>(in); }

TextPos readStatements(Checker& c, TextPos p) { return executeLine<Checker, false>(c, p); }

} // namespace atb
