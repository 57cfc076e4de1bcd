// Every error of a running program is final: raiseError leaves the run where
// the error is found, and its report ends the run. Each place that raises
// one names its reason, which decides the error's kind and explains it.
#pragma once

#include <cstdint>

namespace atb {

enum class ErrorKind { What = 1, How = 2, Sorry = 3 };

// Why an error is raised: what was expected where the text is not of the
// form a reader wants (What), what cannot be used (How), what is too much
// (Sorry). The reasons of each kind stand together, in that order; their
// texts are in interp/explain.cpp.
enum class Reason : uint8_t {
    None,
    // What
    Statement,           // no statement word, and no variable or @ to assign to
    AssignEquals,        // a variable (detail: its slot) not followed by "="
    CellEquals,          // an @ cell to assign to not followed by "="
    Value,               // no number, variable, @, word or "(" where a value begins
    AtParenthesis,       // no "(" after "@"
    WordParenthesis,     // no "(" after a word that takes an argument (detail: its code)
    ClosingParenthesis,
    ForVariable,
    ForEquals,
    ForTo,
    NextVariable,
    InputTarget,
    // How
    NoLine,              // a jump's target (detail: the number)
    NoCell,              // an @ index (detail: the index)
    DivisionByZero,
    PrintWidth,
    NoCall,              // RETURN with no GOSUB open
    NoLoop,              // NEXT of a variable with no FOR open
    StackEmpty,
    StackShort,          // detail: the values the word needs
    StackFull,
    RndArgument,
    StptArgument,
    PickArgument,
    DigiArgument,
    PutcArgument,
    CurhArgument,
    SlotArgument,        // WAV, BGM, PLAY (detail: the word's code)
    ShufCount,
    SortCount,
    FullCount,
    Block,               // SHUF, SORT, FULL: the block from the stack's top
    DigitsStart,         // PUTO, PUTQ, PUTT (detail: the highest start)
    FindEnds,
    // Sorry
    TooManyCalls,
    TooDeep,
    TooManyLines,        // the loader's limit: a run refuses the program
};

// Each reason's kind, by where it stands in the list above.
constexpr ErrorKind kindOf(Reason reason)
{
    if (reason >= Reason::TooManyCalls) return ErrorKind::Sorry;
    if (reason >= Reason::NoLine) return ErrorKind::How;
    return ErrorKind::What;
}

// An error's reason and the number its explanation names, where it names
// one (a line, a cell, a variable's slot, a word's code).
struct ErrorCause {
    Reason reason = Reason::None;
    int32_t detail = 0;
};

struct BasicError {
    ErrorKind kind;
};

// Leaves the run: by throwing BasicError, which runLoaded catches to print
// the report, or, where a system links its own, in that system's way (the
// page abandons the run's stack and reports from a fresh start). Nothing
// raised is ever resumed, so nothing on the way out needs cleaning up.
[[noreturn]] void raiseError(ErrorKind kind);

// "WHAT?", "HOW?" or "SORRY".
const char* errorWord(ErrorKind kind);

} // namespace atb
