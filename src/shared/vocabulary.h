// The dialect's vocabulary: every statement word, built-in word, relation
// word and word read inside a statement with its abbreviations, in the order
// of the dialect's word list, each with its code. The maps the run reads
// words with are built from this one table; adding a word is one entry here
// plus its action.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace atb {

// Statement codes, 1 to 11, one per handler.
enum class StatementCode : uint8_t { Rem = 1, For, Goto, Gosub, If, Input, Let, Next, Print, Return, Stop };

// Built-in word codes; those of 500 and more take one argument in parentheses.
enum class BuiltinCode : int16_t {
    Size = 3, Cls = 5, Pop = 15, Swap = 16, Beep = 18, Dup = 20, Drop = 21, Over = 22, Rot = 23,
    Add = 25, Sub = 26, Mul = 27, Div = 28, Mod = 29, List = 30, Stcl = 32, Peek = 34, Time = 35,
    Abs = 501, Rnd = 502, Shuf = 504, Putc = 506, Loc = 507, Col = 508, Tab = 509, Sort = 510,
    Sgn = 512, Wait = 513, Push = 514, Stpt = 517, Wav = 519, Digi = 524, Find = 531, Poke = 533,
    Puto = 535, Putq = 536, Putt = 537, Bgm = 538, Curh = 539, Full = 540, Pick = 541, Vkey = 542,
    Play = 543,
};

constexpr bool takesArgument(BuiltinCode code) { return static_cast<int16_t>(code) >= 500; }

// Relation codes; "#" is "<>".
enum class RelationCode : uint8_t { Greater = 1, Less, Equal, GreaterOrEqual, LessOrEqual, NotEqual };

// The words FOR reads after its values: TO exactly, STEP or its
// abbreviations. STEP. is STEP followed by a dot.
enum class ForCode : uint8_t { To = 1, Step };

enum class WordKind : uint8_t { Statement, Builtin, Relation, For };

struct WordEntry {
    WordKind kind;
    int16_t code;  // the StatementCode, BuiltinCode or RelationCode of its kind
    std::string_view text;
};

constexpr WordEntry word(StatementCode c, std::string_view t) { return {WordKind::Statement, int16_t(c), t}; }
constexpr WordEntry word(BuiltinCode c, std::string_view t) { return {WordKind::Builtin, int16_t(c), t}; }
constexpr WordEntry word(RelationCode c, std::string_view t) { return {WordKind::Relation, int16_t(c), t}; }
constexpr WordEntry word(ForCode c, std::string_view t) { return {WordKind::For, int16_t(c), t}; }

// The word list, in its own order: statements (a map takes the shortest
// match, so an abbreviation never hides a longer word), built-in words,
// relations, FOR's words. Where two entries share a text the later one wins.
constexpr auto makeWordList()
{
    using enum StatementCode;
    using enum BuiltinCode;
    using enum RelationCode;
    using enum ForCode;
    return std::array{
        word(Rem, "'"),     word(Rem, "REMARK"), word(Rem, "REM"),
        word(For, "F."),    word(For, "FO."),    word(For, "FOR"),
        word(Goto, "G."),   word(Goto, "GO."),   word(Goto, "GOT."),   word(Goto, "GOTO"),
        word(Gosub, "GOS."), word(Gosub, "GOSU."), word(Gosub, "GOSUB"),
        word(If, "I."),     word(If, "IF"),
        word(Input, "IN."), word(Input, "INP."), word(Input, "INPU."), word(Input, "INPUT"),
        word(Let, "L."),    word(Let, "LE."),    word(Let, "LET"),     word(Let, "_"),
        word(Next, "."),    word(Next, "N."),    word(Next, "NE."),    word(Next, "NEX."),  word(Next, "NEXT"),
        word(Print, "?"),   word(Print, "P."),   word(Print, "PR."),   word(Print, "PRI."), word(Print, "PRIN."),
        word(Print, "PRINT"),
        word(Return, "R."), word(Return, "RE."), word(Return, "RET."), word(Return, "RETU."),
        word(Return, "RETUR."), word(Return, "RETURN"),
        word(Stop, "S."),   word(Stop, "ST."),   word(Stop, "STO."),   word(Stop, "STOP"),
        word(Stop, "E."),   word(Stop, "EN."),   word(Stop, "END"),

        word(Abs, "ABS"),   word(Abs, "A."),     word(Abs, "AB."),     word(Rnd, "RND"),    word(Rnd, "R."),
        word(Rnd, "RN."),   word(Size, "SIZE"),  word(Size, "S."),     word(Size, "SI."),   word(Size, "SIZ."),
        word(Shuf, "SHUF"), word(Cls, "CLS"),    word(Putc, "PUTC"),   word(Loc, "LOC"),    word(Col, "COL"),
        word(Tab, "TAB"),   word(Sort, "SORT"),  word(Vkey, "VKEY"),   word(Sgn, "SGN"),    word(Wait, "WAIT"),
        word(Push, "PUSH"), word(Pop, "POP"),    word(Swap, "SWAP"),   word(Stpt, "STPT"),  word(Beep, "BEEP"),
        word(Wav, "WAV"),   word(Dup, "DUP"),    word(Drop, "DROP"),   word(Over, "OVER"),  word(Rot, "ROT"),
        word(Digi, "DIGI"), word(Add, "ADD"),    word(Sub, "SUB"),     word(Mul, "MUL"),    word(Div, "DIV"),
        word(Mod, "MOD"),   word(List, "LIST"),  word(Find, "FIND"),   word(Stcl, "STCL"),  word(Poke, "POKE"),
        word(Peek, "PEEK"), word(Puto, "PUTO"),  word(Putq, "PUTQ"),   word(Putt, "PUTT"),  word(Bgm, "BGM"),
        word(Curh, "CURH"), word(Full, "FULL"),  word(Pick, "PICK"),   word(Play, "PLAY"),  word(Time, "TIME"),

        word(Greater, ">"), word(Less, "<"), word(Equal, "="), word(GreaterOrEqual, ">="),
        word(LessOrEqual, "<="), word(NotEqual, "<>"), word(NotEqual, "#"),

        word(To, "TO"),     word(Step, "STEP"),  word(Step, "S."),     word(Step, "ST."),   word(Step, "STE."),
    };
}

inline constexpr auto WordList = makeWordList();

// THEN is in no map: the loader turns it into ";" wherever it stands outside
// quotes, in any letter case and inside longer words too, before any word is
// read, so that IF's statement follows a ";" however it was written.
inline constexpr std::string_view ThenWord = "THEN";

} // namespace atb
