// Recognition of built-in words inside expressions, and dispatch by code.
#include "expr/function_words.h"

#include "expr/eval.h"
#include "shared/word_table.h"
#include "words/blocks.h"
#include "words/console_words.h"
#include "words/data_stack.h"
#include "words/media_words.h"
#include "words/numeric_words.h"

namespace atb {

// The shortest word wins. A word of two bytes ends in ".", and one that runs
// past the end of the line matches nothing, as its final 0 byte is in no word.
std::optional<FunctionCode> matchFunctionWord(ExprState& e)
{
    Cursor& c = e.cursor;
    int32_t length = 0;
    auto node = FunctionWords.walk(c.text + c.pos - 1, length);
    if (node == FunctionWords.NoWord) return std::nullopt;
    c.pos += length;
    return FunctionWords.codeOf(node);
}

int32_t evalFunctionWord(ExprState& e, FunctionCode code)
{
    int32_t x = 0;
    if (takesArgument(code)) {
        // The whole argument is evaluated before the word acts.
        expectChar(e, '(');
        {
            NestingGuard guard(e);
            x = evalSum(e);
        }
        expectChar(e, ')');
    }
    switch (code) {
    case FunctionCode::Abs: return wordAbs(x);
    case FunctionCode::Rnd: return wordRnd(e, x);
    case FunctionCode::Size: return 8192;
    case FunctionCode::Sgn: return wordSgn(x);

    case FunctionCode::Push: return wordPush(e, x);
    case FunctionCode::Poke: return wordPoke(e, x);
    case FunctionCode::Pop: return wordPop(e);
    case FunctionCode::Peek: return wordPeek(e);
    case FunctionCode::Stpt: return wordStpt(e, x);
    case FunctionCode::Swap: return wordSwap(e);
    case FunctionCode::Dup: return wordDup(e);
    case FunctionCode::Drop: return wordDrop(e);
    case FunctionCode::Over: return wordOver(e);
    case FunctionCode::Rot: return wordRot(e);
    case FunctionCode::Pick: return wordPick(e, x);
    case FunctionCode::Add: return wordAdd(e);
    case FunctionCode::Sub: return wordSub(e);
    case FunctionCode::Mul: return wordMul(e);
    case FunctionCode::Div: return wordDiv(e);
    case FunctionCode::Mod: return wordMod(e);
    case FunctionCode::Stcl: return wordStcl(e);
    case FunctionCode::List: return wordList(e);
    case FunctionCode::Digi: return wordDigi(e, x);

    case FunctionCode::Shuf: return wordShuf(e, x);
    case FunctionCode::Sort: return wordSort(e, x);
    case FunctionCode::Find: return wordFind(e, x);
    case FunctionCode::Full: return wordFull(e, x);
    case FunctionCode::Puto: return wordPuto(e, x);
    case FunctionCode::Putq: return wordPutq(e, x);
    case FunctionCode::Putt: return wordPutt(e, x);

    case FunctionCode::Cls: return wordCls(e);
    case FunctionCode::Loc: return wordLoc(e, x);
    case FunctionCode::Col: return wordCol(e, x);
    case FunctionCode::Putc: return wordPutc(e, x);
    case FunctionCode::Tab: return wordTab(e, x);
    case FunctionCode::Curh: return wordCurh(e, x);
    case FunctionCode::Beep: return wordBeep(e);
    case FunctionCode::Wait: return wordWait(e, x);
    case FunctionCode::Vkey: return wordVkey(e, x);
    case FunctionCode::Time: return wordTime(e);

    case FunctionCode::Wav: return wordWav(e, x);
    case FunctionCode::Bgm: return wordBgm(e, x);
    case FunctionCode::Play: return wordPlay(e, x);
    }
    return 0;  // every code of the word list is handled above
}

} // namespace atb
