// Every reason's text, with the number it names filled in, and the limits
// of the dialect taken from where they are set.
#include "interp/explain.h"

#include "expr/expr_state.h"
#include "interp/frames.h"
#include "loader/program_store.h"
#include "shared/vocabulary.h"
#include "words/console_words.h"
#include "words/data_stack.h"

#include <array>

namespace atb {

namespace {

// Decimal text of n with its sign, so -19 becomes "-19".
std::string number(int32_t n) { return std::to_string(n); }

// The built-in words as written in full, with their codes: taken from the
// word list while compiling, into a table that holds no pointers (the list
// itself is not kept in the program).
struct FullWord {
    // The code the word list gives this word, which wordOf matches against.
    int32_t code = 0;
    // At most 7 characters: the copy stops while one byte is left, and that byte stays 0, so a
    // longer word is cut to its first 7 characters and still ends with a 0 byte.
    char text[8] = {};
};

// Only built-in entries whose text holds no '.' are kept, so entries written with a dot never
// reach the table.
constexpr bool isFullWord(const WordEntry& e)
{
    return e.kind == WordKind::Builtin && e.text.find('.') == std::string_view::npos;
}

// Counted while compiling with the same test as the fill below, so the array has exactly one slot
// for each accepted entry.
constexpr size_t fullWordCount()
{
    size_t n = 0;
    for (const WordEntry& e : WordList) n += isFullWord(e) ? 1 : 0;
    return n;
}

// The array starts all 0 and n moves on only for accepted entries, so the slots are filled in
// word-list order with no gaps and each text keeps a terminating 0.
constexpr auto FullWords = [] {
    std::array<FullWord, fullWordCount()> words{};
    size_t n = 0;
    for (const WordEntry& e : WordList) {
        if (!isFullWord(e)) continue;
        words[n].code = e.code;
        for (size_t i = 0; i < e.text.size() && i + 1 < sizeof words[n].text; ++i) words[n].text[i] = e.text[i];
        ++n;
    }
    return words;
}();

// A built-in word by its code, as written in full.
std::string wordOf(int32_t code)
{
    // A linear search in word-list order: if two full words share a code, the first one is named.
    for (const FullWord& w : FullWords)
        if (w.code == code) return w.text;
    // A code that no full word has still gives readable text.
    return "the word";
}

// Slots 1 to VariableCount name their letter; 0, a negative slot or one past the last gives "the
// variable".
std::string letterOf(int32_t slot)
{
    return slot >= 1 && slot <= VariableCount ? std::string(1, variableLetter(slot)) : "the variable";
}

// "from 1 to 19 or from -19 to -1": the slots a media word names by its sign and magnitude.
std::string slots(int32_t code)
{
    // Play's code takes MediaSlotCount and every other code takes SoundSlotCount; a last of 8, for
    // example, gives "from 1 to 8 or from -8 to -1".
    int32_t last = code == static_cast<int32_t>(BuiltinCode::Play) ? MediaSlotCount : SoundSlotCount;
    return "from 1 to " + number(last) + " or from " + number(-last) + " to -1";
}

} // namespace

std::string explain(const ErrorCause& cause)
{
    // The detail means something different for each reason: a line number for NoLine, a cell index
    // for NoCell, a variable slot for AssignEquals, a word code for WordParenthesis and
    // SlotArgument, a count for StackShort, and a highest start for DigitsStart; the other reasons
    // ignore it.
    int32_t d = cause.detail;
    switch (cause.reason) {
    case Reason::None: return "";
    case Reason::Statement: return "a statement word or an assignment";
    case Reason::AssignEquals: return "an equals sign after " + letterOf(d) + ", or a statement word";
    case Reason::CellEquals: return "an equals sign after the @ cell";
    case Reason::Value: return "a value: a number, a variable, an @ cell, a built-in word or a parenthesis";
    case Reason::AtParenthesis: return "an opening parenthesis after @";
    case Reason::WordParenthesis: return "an opening parenthesis after " + wordOf(d);
    case Reason::ClosingParenthesis: return "a closing parenthesis";
    case Reason::ForVariable: return "a variable after FOR";
    case Reason::ForEquals: return "an equals sign after FOR's variable";
    case Reason::ForTo: return "TO after FOR's first value";
    case Reason::NextVariable: return "a variable after NEXT";
    case Reason::InputTarget: return "a variable or an @ cell to input";
    case Reason::NoLine: return "no line " + number(d);
    case Reason::NoCell: return "no cell @(" + number(d) + ")";
    case Reason::DivisionByZero: return "a division by zero";
    case Reason::PrintWidth: return "a width of 1 or more after #";
    case Reason::NoCall: return "RETURN without a GOSUB";
    case Reason::NoLoop: return "no FOR loop open of this NEXT's variable";
    case Reason::StackEmpty: return "the data stack is empty";
    case Reason::StackShort: return "fewer than " + number(d) + " values on the data stack";
    case Reason::StackFull: return "the data stack is full (" + number(DataStackLimit) + " values)";
    case Reason::RndArgument: return "an argument of 1 or more for RND";
    case Reason::StptArgument: return "an argument from 0 to " + number(DataStackLimit) + " for STPT";
    case Reason::PickArgument: return "an argument from 1 to the data stack's depth for PICK";
    case Reason::DigiArgument: return "an argument from 1 to " + number(DigiPlaces) + " for DIGI";
    case Reason::PutcArgument: return "an argument from 0 to " + number(LastCharCode) + " for PUTC";
    case Reason::CurhArgument: return "an argument from 0 to " + number(MaxCursorHeight) + " for CURH";
    // The one detail does two jobs: slots picks the range by the code, and wordOf names the word.
    case Reason::SlotArgument: return "an argument " + slots(d) + " for " + wordOf(d);
    case Reason::ShufCount: return "an argument of 1 or more for SHUF";
    case Reason::SortCount: return "an argument other than 0 for SORT";
    case Reason::FullCount: return "an argument other than 0 or -2147483648 for FULL";
    case Reason::Block:
        // The highest start is two below AtCells, the count of cells.
        return "a block within @(0) to @(" + number(AtCells - 2) + ") from the start on top of the data stack";
    case Reason::DigitsStart: return "a start from 0 to " + number(d) + " on top of the data stack";
    case Reason::FindEnds:
        return "two different ends from 1 to " + number(AtCells - 1) + " on top of the data stack";
    case Reason::TooManyCalls: return "more than " + number(MaxOpenCalls) + " GOSUB calls open";
    case Reason::TooDeep: return "parentheses nested more than " + number(NestingLimit) + " deep";
    case Reason::TooManyLines: return "more than " + number(MaxLines) + " lines, which a run refuses";
    }
    // Reached only by a reason value that none of the cases names.
    return "";
}

} // namespace atb
