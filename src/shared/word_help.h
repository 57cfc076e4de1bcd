// What each statement and built-in word does, described once, keyed by its
// code: the manual's word reference, the man page's word list and the
// page's help are all printed from this table, with a word's names and its
// form as the helpers below give them. Text between backquotes is program
// text (`@(4094)`); each printer shows it as code its own way.
#pragma once

#include "shared/vocabulary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace atb {

// The groups the words are shown in, in this order.
enum class WordGroup : uint8_t { Statements, Numbers, Stack, Blocks, Screen, Media };

// A group's heading and the introduction shown before its words; the intro text follows the same
// backquote convention as the word descriptions.
struct WordGroupHelp {
    // Which group this heading belongs to; WordGroups lists the groups in the order of the enum
    // (Statements, Numbers, Stack, Blocks, Screen, Media), and a new group needs both an
    // enumerator and an entry here.
    WordGroup group;
    // The group's heading, plain text without backquotes.
    std::string_view title;
    // One paragraph of rules shared by every word of the group, such as how stack words are
    // chained in a scratch assignment.
    std::string_view intro;
};

// These intros state run limits as text alone (a stack of 1000 values, blocks ending at `@(4094)`
// or `@(4095)`, 100 open calls, sound slots 1 to 19), so a change to such a limit in the run needs
// the matching sentence here and in the word entries below changed too.
inline constexpr WordGroupHelp WordGroups[] = {
    {WordGroup::Statements, "Statements",
     "A line holds statements separated by `:` (or `;`), and `THEN` outside quotes works as `:` does. "
     "Statement words may be written in any case, with blanks in them (`F OR` is `FOR`), and shortened as "
     "shown. A statement that starts with no statement word is an assignment, as with `LET`."},
    {WordGroup::Numbers, "Numbers",
     "Built-in words stand inside expressions. A word with an argument takes exactly one, in parentheses: "
     "`ABS(X)`. A word that cannot use its argument ends the run with `HOW?` before it changes anything."},
    {WordGroup::Stack, "The data stack",
     "One stack of up to 1000 numbers, which the words below push, combine, rearrange and read. The top is "
     "the value pushed last; the second is the one below it. Most of these words give 0 and are used for "
     "their effect, chained in a scratch assignment such as `X=PUSH(7)+PUSH(2)+SUB`: they act left to right, "
     "the words inside an argument first. A word that needs more values than the stack holds, or a push "
     "onto 1000 values, ends the run with `HOW?`."},
    {WordGroup::Blocks, "Blocks of the array",
     "These words work on a block of the `@` array that starts at the index on top of the data stack: push "
     "the start first. The blocks of SHUF, SORT and FULL must end at `@(4094)`; PUTO, PUTQ and PUTT may "
     "write up to `@(4095)`. A block that does not fit, or a stack without the values a word needs, ends "
     "the run with `HOW?` before anything changes."},
    {WordGroup::Screen, "Screen, keyboard and time",
     "On a terminal these words draw, ring and read keys as they say. When the output is a file or a pipe, "
     "CLS, LOC, COL and CURH write nothing and the others write just their bytes, so programs stay "
     "scriptable."},
    {WordGroup::Media, "Sound and movies",
     "Sounds and movies play from numbered slots, filled when atbasic starts from files in the working "
     "directory: `wav1.wav` to `wav15.wav` for sound slots 1 to 15, four system sounds in slots 16 to 19, and "
     "`mov1` to `mov9` (no extension) for movie slots 1 to 9. A slot whose file is missing is empty, and the "
     "words then do nothing. A positive argument starts its slot, a negative one stops it; no word waits "
     "for a sound or a movie to end."},
};

// One described word; its kind and code tie it to that word's entries in WordList, so that every
// spelling there (PRINT, P., ?) finds this one description, which the static_asserts at the end of
// the file keep to exactly one per statement or built-in word.
struct WordHelp {
    // Only the two help overloads below fill this, so it is never Relation or For.
    WordKind kind;  // Statement or Builtin
    // Compared as a plain int16_t with WordEntry::code, together with kind, because codes overlap
    // between kinds: 3 is both GOTO and SIZE.
    int16_t code;   // its StatementCode or BuiltinCode
    // Statements always get Statements, set by their overload; built-in words choose their group
    // per entry.
    WordGroup group;
    // Empty for a word written alone (RETURN, SIZE, POP), which wordForm then prints as the bare
    // name.
    std::string_view operands;  // what follows a statement's word; the name of a built-in word's argument
    // Empty too where operands is empty, as for RETURN and SIZE.
    std::string_view accepts;   // what the operands or the argument may be; empty for none
    // The statement overload passes an empty value, so this is empty for every statement.
    std::string_view gives;     // the value a built-in word gives; empty for a statement
    std::string_view does;      // what it does
    // May span several program lines joined by newlines, as the GOTO and GOSUB examples do.
    std::string_view example;   // a line or a few of a program
    // Empty when the example prints nothing (`D=RND(6)`); without a final newline when the line
    // stays open, as after PRINT's trailing comma in the FOR example or INPUT's prompt "HOW MANY
    // ".
    std::string_view prints;    // exactly what the example prints when run on its own
};

// A statement's entry: the group is fixed to Statements and gives left empty, so the parameters
// are the five remaining texts in field order.
constexpr WordHelp help(StatementCode c, std::string_view operands, std::string_view accepts, std::string_view does,
                        std::string_view example, std::string_view prints)
{
    // The braces fill the fields in their declaration order, so reordering WordHelp's fields means
    // reordering this list and the one below.
    return {WordKind::Statement, int16_t(c), WordGroup::Statements, operands, accepts, {}, does, example, prints};
}

// A built-in word's entry: the argument's name goes into operands, which wordForm wraps in
// parentheses.
constexpr WordHelp help(BuiltinCode c, WordGroup g, std::string_view argument, std::string_view accepts,
                        std::string_view gives, std::string_view does, std::string_view example,
                        std::string_view prints)
{
    // Same field order as WordHelp's declaration, with g in place of the fixed Statements group.
    return {WordKind::Builtin, int16_t(c), g, argument, accepts, gives, does, example, prints};
}

// Built as a constexpr function so the list and its size are known while compiling, where the
// static_asserts below can check it against WordList.
constexpr auto makeWordHelpList()
{
    using enum StatementCode;
    using enum BuiltinCode;
    using G = WordGroup;
    // std::array deduces its element type and count from the entries, so adding a description
    // needs no size changed; the two enums share no enumerator name, which lets both be brought in
    // with using enum.
    return std::array{
        help(Rem, "remark", "",
             "A remark: the rest of the line is ignored, `:` and all.",
             "PRINT 1:REM PRINT 2", "       1\n"),
        help(For, "V=first TO last STEP step",
             "V a variable `A` to `Z`; first, last and step any values. `STEP step` may be left out (a step of "
             "1), and STEP written `S.`, `ST.` or `STE.`; TO is written whole.",
             "Counts V from first to last: sets V to first, then the statements up to `NEXT V` run, and NEXT "
             "adds the step to V and goes back to just after the FOR until V has passed last. The body always "
             "runs at least once, as the test is made by NEXT. The limit and the step are worked out once, by FOR. "
             "Running FOR again for a variable that already loops starts its loop afresh.",
             "FOR I=1 TO 9 STEP 4:PRINT I,:NEXT I", "       1       5       9"),
        help(Goto, "line",
             "line any sum, the number of a line of the program; a number that no line bears ends the run "
             "with `HOW?`.",
             "Jumps to the line with that number; the rest of the GOTO's line is not run.",
             "10 GOTO 30\n20 PRINT 1\n30 PRINT 2", "       2\n"),
        help(Gosub, "line",
             "line as for GOTO. At most 100 calls may be open at once: the 101st ends the run with `SORRY`.",
             "Calls the subroutine at that line: its RETURN comes back to just after the GOSUB, and the "
             "statements after it on its line run next.",
             "10 GOSUB 100:PRINT 2\n20 END\n100 PRINT 1:RETURN", "       1\n       2\n"),
        help(If, "condition THEN statements",
             "condition any expression, with at most one relation (`=`, `<>` or `#`, `<`, `>`, `<=`, `>=`), "
             "which gives 1 or 0. `THEN` may be left out or written `:`.",
             "Runs the rest of the line when the condition is not 0, and skips it otherwise. `IF 1 THEN 100` is "
             "no jump (it ends the run with `WHAT?`): write `IF 1 GOTO 100`.",
             "A=7:IF A>5 THEN PRINT \"BIG\"", "BIG\n"),
        help(Input, "\"prompt\" V, ...",
             "V a variable or an `@` cell; a prompt in double or single quotes before it, or none.",
             "Reads one typed line for each V and stores the number typed: with a sign or none, `$` before "
             "hexadecimal and `%` before binary digits (`$1F`, `-%101`); what follows the number is ignored, "
             "and a line without one gives 0. A typed word that starts with a letter `A` to `Y`, or `Z` alone, "
             "gives that variable's value (`YES` gives Y's). Before each V it shows the prompt, or V's own name "
             "when there is none, and a blank.",
             "INPUT \"HOW MANY\"N", "HOW MANY "),
        help(Let, "V=value, ...",
             "V a variable `A` to `Z` or an `@` cell `@(index)`, index 0 to 4095; value any expression. The "
             "word LET may be left out.",
             "Assigns each value to its V, one after the other, left to right.",
             "LET A=1,B=A+1:PRINT B", "       2\n"),
        help(Next, "V",
             "V the variable of an open FOR loop: without a variable NEXT ends the run with `WHAT?`, with one "
             "that has no loop open with `HOW?`.",
             "Adds the loop's step to V and goes back to just after its FOR, until V has passed the limit; "
             "then the run goes on after the NEXT, and V keeps the value that passed it. NEXT of an outer "
             "loop's variable closes the loops inside it.",
             "FOR I=1 TO 3:NEXT I:PRINT I", "       4\n"),
        help(Print, "items",
             "items literals in double or single quotes, values, `#n` (n 1 or more) and commas.",
             "Prints a literal as it is and a value right-aligned in a field of 8 columns (a longer number "
             "whole); `#n` makes the field n columns wide for the values after it in the statement. Items need "
             "no separator between them. The line ends after the last item unless that is a comma, which keeps "
             "it open.",
             "PRINT \"X=\" 7, #3, 1, 22", "X=       7  1 22\n"),
        help(Return, "", "",
             "Goes back to just after the GOSUB of the last call still open; with none open, the run ends "
             "with `HOW?`. The statements after RETURN on its line never run.",
             "10 GOSUB 100:PRINT 2:END\n100 PRINT 1:RETURN:PRINT 3", "       1\n       2\n"),
        help(Stop, "", "",
             "Ends the run, as running off the last line does, once the statements after it on its line have "
             "run: the run time is reported.",
             "10 PRINT 1\n20 END\n30 PRINT 2", "       1\n"),

        help(Abs, G::Numbers, "x", "any value", "the magnitude of x (`ABS(-2147483648)` is itself)",
             "Gives x without its sign.", "PRINT ABS(-5)", "       5\n"),
        help(Rnd, G::Numbers, "x", "1 or more", "a random number from 1 to x",
             "Draws a number, each as likely: `RND(6)` rolls a die. The numbers come from one source per run, "
             "seeded from the time (SHUF draws from it too), so every run differs.",
             "D=RND(6)", ""),
        help(Sgn, G::Numbers, "x", "any value", "1, 0 or -1", "Gives the sign of x.", "PRINT SGN(-7)",
             "      -1\n"),
        help(Size, G::Numbers, "", "", "8192", "Always gives 8192.", "PRINT SIZE", "    8192\n"),

        help(Push, G::Stack, "value", "any value", "0", "Pushes the value.", "X=PUSH(7):PRINT POP",
             "       7\n"),
        help(Poke, G::Stack, "value", "any value", "the value", "Pushes the value, as PUSH does.",
             "PRINT POKE(7),STPT(0)", "       7       1\n"),
        help(Pop, G::Stack, "", "", "the top", "Removes the top and gives it.",
             "X=PUSH(1)+PUSH(2):PRINT POP,POP", "       2       1\n"),
        help(Peek, G::Stack, "", "", "the top, or 0 when the stack is empty", "Reads the top, leaving it.",
             "X=PUSH(5):PRINT PEEK,PEEK", "       5       5\n"),
        help(Stpt, G::Stack, "i", "0 to 1000", "the stack's cell i: `STPT(0)` is the depth, 1 the bottom",
             "Reads any cell of the stack. A cell above the top keeps the value last written there.",
             "X=PUSH(10)+PUSH(20):PRINT STPT(0),STPT(1)", "       2      10\n"),
        help(Swap, G::Stack, "", "", "0", "Exchanges the top and the second.",
             "X=PUSH(1)+PUSH(2)+SWAP:PRINT POP", "       1\n"),
        help(Dup, G::Stack, "", "", "0", "Pushes a copy of the top.", "X=PUSH(3)+DUP+MUL:PRINT POP",
             "       9\n"),
        help(Drop, G::Stack, "", "", "0", "Removes the top.", "X=PUSH(1)+PUSH(2)+DROP:PRINT POP",
             "       1\n"),
        help(Over, G::Stack, "", "", "0", "Pushes a copy of the second.", "X=PUSH(1)+PUSH(2)+OVER:PRINT POP",
             "       1\n"),
        help(Rot, G::Stack, "", "", "0",
             "Moves the top down to third place: a b c, with c on top, become c a b.",
             "X=PUSH(1)+PUSH(2)+PUSH(3)+ROT:PRINT POP,POP,POP", "       2       1       3\n"),
        help(Pick, G::Stack, "n", "1 to the depth", "0",
             "Pushes a copy of the n-th value from the top: `PICK(1)` is DUP, `PICK(2)` OVER.",
             "X=PUSH(10)+PUSH(20)+PUSH(30)+PICK(3):PRINT POP", "      10\n"),
        help(Add, G::Stack, "", "", "0", "Replaces the second and the top by their sum.",
             "X=PUSH(7)+PUSH(2)+ADD:PRINT POP", "       9\n"),
        help(Sub, G::Stack, "", "", "0", "Replaces the second and the top by the second minus the top.",
             "X=PUSH(7)+PUSH(2)+SUB:PRINT POP", "       5\n"),
        help(Mul, G::Stack, "", "", "0", "Replaces the second and the top by their product.",
             "X=PUSH(7)+PUSH(2)+MUL:PRINT POP", "      14\n"),
        help(Div, G::Stack, "", "", "0",
             "Replaces the second and the top by the second divided by the top, cut toward zero; a top of 0 "
             "ends the run with `HOW?`.",
             "X=PUSH(7)+PUSH(2)+DIV:PRINT POP", "       3\n"),
        help(Mod, G::Stack, "", "", "0",
             "Replaces the second and the top by the remainder of the second divided by the top, which has "
             "the second's sign; a top of 0 ends the run with `HOW?`.",
             "X=PUSH(-7)+PUSH(2)+MOD:PRINT POP", "      -1\n"),
        help(Stcl, G::Stack, "", "", "0", "Empties the stack.", "X=PUSH(1)+PUSH(2)+STCL:PRINT STPT(0)",
             "       0\n"),
        help(List, G::Stack, "", "", "0",
             "Prints the stack, top first, under a heading, after ending the line in progress (or leaving one "
             "blank). An empty stack prints `NULL       NULL` under the heading.",
             "X=PUSH(10)+PUSH(-5)+PUSH(300)+LIST",
             "\n  SP      VALUE\n   3        300\n   2         -5\n   1         10\n"),
        help(Digi, G::Stack, "n", "1 to 9",
             "the n-th decimal digit of the top, counted from the right (negative for a negative top; 0 for "
             "an empty stack)",
             "Reads a digit of the top, leaving it.", "X=PUSH(385):PRINT DIGI(2)", "       8\n"),

        help(Shuf, G::Blocks, "length", "1 or more", "0",
             "Puts the block's cells in a random order, and pops the start.",
             "@(0)=1:X=PUSH(0)+FULL(-52)+SHUF(52)", ""),
        help(Sort, G::Blocks, "length", "not 0; negative for descending order", "0",
             "Sorts the block of that many cells, and pops the start.",
             "@(0)=2:@(1)=3:@(2)=1:X=PUSH(0)+SORT(-3):PRINT @(0),@(1),@(2)", "       3       2       1\n"),
        help(Find, G::Blocks, "value", "any value",
             "the first index between the two values on top of the stack whose cell holds the value, or 0",
             "Searches the cells from the lower to the higher of the two values on top (either order, both 1 "
             "to 4095 and not equal), and leaves the stack as it was.",
             "@(5)=7:X=PUSH(1)+PUSH(100):PRINT FIND(7)", "       5\n"),
        help(Full, G::Blocks, "length", "not 0; negative continues a run", "0",
             "Fills the block of that many cells with 0, or for a negative length with a rising run that "
             "starts from the value already in its first cell. The stack stays as it was.",
             "@(10)=5:X=PUSH(10)+FULL(-4):PRINT @(11),@(13)", "       6       8\n"),
        help(Puto, G::Blocks, "number", "any value", "0",
             "Writes the number's last 8 decimal digits into 8 cells, the highest first (each 0 or negative "
             "for a negative number), and moves the start on top of the stack past them, so that the next "
             "PUTO goes on from there.",
             "X=PUSH(100)+PUTO(42):PRINT @(106),@(107),POP", "       4       2     108\n"),
        help(Putq, G::Blocks, "number", "any value", "0",
             "Writes the number's last 8 digits into 4 cells as groups of two, the highest first (each 0 or "
             "negative for a negative number), and moves the start on top of the stack past them.",
             "X=PUSH(100)+PUTQ(8192):PRINT @(102),@(103)", "      81      92\n"),
        help(Putt, G::Blocks, "number", "any value", "0",
             "Writes the number's last 9 digits into 3 cells as groups of three, the highest first (each 0 or "
             "negative for a negative number), and moves the start on top of the stack past them.",
             "X=PUSH(100)+PUTT(-1234):PRINT @(101),@(102)", "      -1    -234\n"),

        help(Cls, G::Screen, "", "", "0", "Clears the screen in the current colours and puts the cursor at "
             "the top-left corner.",
             "X=COL(31)+CLS", ""),
        help(Loc, G::Screen, "place", "column × 100 + row, both from 0", "0",
             "Moves the cursor there: `LOC(1005)` is column 10, row 5. A place outside the screen leaves the "
             "cursor where it is.",
             "X=LOC(1005):PRINT \"*\"", "*\n"),
        help(Col, G::Screen, "colours", "background × 16 + foreground, 0 to 255", "0",
             "Sets the colours of what is printed next: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, "
             "6 dark yellow, 7 grey, and 8 more for the bright ones (15 white): `COL(31)` is white on blue. 256 "
             "or more changes nothing.",
             "X=COL(31)", ""),
        help(Putc, G::Screen, "code", "0 to 254", "0",
             "Prints the one byte with that code, in the program's own encoding; 7 rings the bell, 10 starts "
             "a new line, 13 goes back to the line's start, 0 prints nothing.",
             "X=PUTC(65)", "A"),
        help(Tab, G::Screen, "count", "any value", "0",
             "Prints that many blanks (none for 0 or less); it does not go to a column.",
             "X=TAB(3):PRINT \"*\"", "   *\n"),
        help(Curh, G::Screen, "height", "0 to 10", "0",
             "Hides the cursor (0) or shows it, from a thin line (1) to a whole cell (10): on a terminal 1 to "
             "4 show an underline and 5 to 10 a block.",
             "X=CURH(0)", ""),
        help(Beep, G::Screen, "", "", "0", "Rings the bell.", "X=BEEP", "\a"),
        help(Wait, G::Screen, "ms", "any value", "0",
             "Pauses for that many milliseconds; 0 or less waits until a key is down (a key tapped since the "
             "last look counts).",
             "X=WAIT(500)", ""),
        help(Vkey, G::Screen, "key", "a virtual-key code, as listed under The keys of VKEY",
             "1 while that key is down, else 0",
             "Asks whether a key is held, by its Windows virtual-key code: 37 is the left arrow, 27 Esc, 32 "
             "Space. A code that names no key gives 0, never an error.",
             "IF VKEY(27) END", ""),
        help(Time, G::Screen, "", "", "the milliseconds since the run began",
             "Reads the run's clock; time spent paused in the page's debugger does not count.",
             "T=TIME:X=WAIT(100):PRINT TIME-T>=100", "       1\n"),

        help(Wav, G::Media, "slot", "1 to 19, or -19 to -1", "0",
             "Plays the slot's sound once, at full volume, over whatever plays; `WAV(-n)` stops every "
             "playback of slot n.",
             "X=WAV(1)", ""),
        help(Bgm, G::Media, "slot", "1 to 19, or -19 to -1", "0",
             "Loops the slot's sound as background music, at volume 30 (about 10.5 dB lower), from its "
             "beginning even when it loops already; `BGM(-n)` stops only that loop.",
             "X=BGM(2)", ""),
        help(Play, G::Media, "slot", "1 to 9, or -9 to -1", "0",
             "Plays the slot's movie once from its beginning, its picture at the screen's top-left corner at "
             "its own size; `PLAY(-n)` stops it and rewinds it.",
             "X=PLAY(1)", ""),
    };
}

// A compile-time constant, so findWordHelp and descriptionCount can run inside static_assert.
inline constexpr auto WordHelpList = makeWordHelpList();

// True only for text of one or more bytes that are all upper-case A to Z: "REM" and "END" pass,
// "P.", "?", "_" and the empty text do not.
constexpr bool isLetters(std::string_view s)
{
    // Lower case does not count, matching WordList, whose texts are all upper case or symbols.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether an entry of the word list is a name of its word (PRINT; STOP and
// END) rather than a short form (P.) or a longer spelling (REMARK for REM).
constexpr bool isWordName(const WordEntry& entry)
{
    // Short forms with a dot and single symbols such as "'" or "?" are no names.
    if (!isLetters(entry.text)) return false;
    // A letters-only entry is a name unless another letters-only spelling of the same word is a
    // prefix of it: REMARK starts with REM, so only REM is a name, while STOP and END share no
    // prefix and both count as names.
    return std::none_of(WordList.begin(), WordList.end(), [&entry](const WordEntry& e) {
        // The word's other spellings are those with equal kind and code; GOTO and SIZE share code
        // 3 but differ in kind, so neither affects the other.
        return e.kind == entry.kind && e.code == entry.code && e.text != entry.text && isLetters(e.text) &&
               entry.text.starts_with(e.text);
    });
}

// How a name of a described word is written with what follows it:
// "FOR V=first TO last STEP step", "ABS(x)".
inline std::string wordForm(const WordHelp& h, std::string_view name)
{
    // name comes from the caller, so a word with two names (STOP, END) can be shown in each form.
    std::string form(name);
    // RETURN or SIZE stays as its bare name.
    if (h.operands.empty()) return form;
    // ABS with operands "x" gives "ABS(x)".
    if (h.kind == WordKind::Builtin) return form + "(" + std::string(h.operands) + ")";
    // FOR with its operands gives "FOR V=first TO last STEP step".
    return form + " " + std::string(h.operands);
}

// The description of a word of the word list; nullptr for relations and FOR's words.
constexpr const WordHelp* findWordHelp(WordKind kind, int16_t code)
{
    // A linear scan of about 60 entries; the pointer is into the static WordHelpList, so it stays
    // valid for the whole run, and the first static_assert ensures at most one entry can match a
    // word of the list.
    for (const WordHelp& h : WordHelpList)
        if (h.kind == kind && h.code == code) return &h;
    // Also the result for any kind and code pair that WordList does not hold.
    return nullptr;
}

// How many descriptions a word has.
constexpr auto descriptionCount(WordKind kind, int16_t code)
{
    // Counts every match rather than stopping at the first, so the assertion below can tell a
    // missing description from a doubled one.
    return std::count_if(WordHelpList.begin(), WordHelpList.end(),
                         [&](const WordHelp& h) { return h.kind == kind && h.code == code; });
}

// Every statement and built-in word of the word list has one description,
// and each description is of a word of the list with a name of letters.
static_assert(std::all_of(WordList.begin(), WordList.end(), [](const WordEntry& e) {
    // Checked once per WordList entry, so PRINT's six spellings each demand a count of 1; a
    // relation or one of FOR's words must have a count of 0.
    return descriptionCount(e.kind, e.code) == (e.kind == WordKind::Statement || e.kind == WordKind::Builtin ? 1 : 0);
}), "a word of the word list has no description in WordHelpList, or two");
// The reverse check: each description must match some list entry that is a name of letters alone,
// which catches a stale code or a word listed only by short forms.
static_assert(std::all_of(WordHelpList.begin(), WordHelpList.end(), [](const WordHelp& h) {
    // Scans the whole word list for each description; this runs while compiling only.
    return std::any_of(WordList.begin(), WordList.end(), [&h](const WordEntry& e) {
        // isWordName rejects REMARK but REM still matches, so a word passes as long as one of its
        // spellings is a name.
        return e.kind == h.kind && e.code == h.code && isWordName(e);
    });
}), "WordHelpList describes a word that is not in the word list, or that has no name of letters alone there");

} // namespace atb
