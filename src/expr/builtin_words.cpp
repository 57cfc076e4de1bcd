// The switch from a built-in word's code to its action in src/words.
#include "expr/builtin_words.h"

#include "words/blocks.h"
#include "words/console_words.h"
#include "words/data_stack.h"
#include "words/media_words.h"
#include "words/numeric_words.h"

namespace atb {

// Each case hands the word's result back unchanged; words that act on the data stack, the screen
// or sound get the shared WordState w, so what one word changes in it is seen by the next word
// that runs.
int32_t performBuiltin(WordState& w, BuiltinCode code, int32_t x)
{
    switch (code) {
    // Abs and Sgn get only x and not w, so they act on their argument alone.
    case BuiltinCode::Abs: return wordAbs(x);
    case BuiltinCode::Rnd: return wordRnd(w, x);
    // Size gets neither w nor x.
    case BuiltinCode::Size: return wordSize();
    case BuiltinCode::Sgn: return wordSgn(x);

    // Of the stack words, only Push, Poke, Stpt, Pick and Digi are passed x; the rest, the
    // arithmetic words Add to Mod among them, work on w alone and ignore any x.
    case BuiltinCode::Push: return wordPush(w, x);
    case BuiltinCode::Poke: return wordPoke(w, x);
    case BuiltinCode::Pop: return wordPop(w);
    case BuiltinCode::Peek: return wordPeek(w);
    case BuiltinCode::Stpt: return wordStpt(w, x);
    case BuiltinCode::Swap: return wordSwap(w);
    case BuiltinCode::Dup: return wordDup(w);
    case BuiltinCode::Drop: return wordDrop(w);
    case BuiltinCode::Over: return wordOver(w);
    case BuiltinCode::Rot: return wordRot(w);
    case BuiltinCode::Pick: return wordPick(w, x);
    case BuiltinCode::Add: return wordAdd(w);
    case BuiltinCode::Sub: return wordSub(w);
    case BuiltinCode::Mul: return wordMul(w);
    case BuiltinCode::Div: return wordDiv(w);
    case BuiltinCode::Mod: return wordMod(w);
    case BuiltinCode::Stcl: return wordStcl(w);
    case BuiltinCode::List: return wordList(w);
    case BuiltinCode::Digi: return wordDigi(w, x);

    case BuiltinCode::Shuf: return wordShuf(w, x);
    case BuiltinCode::Sort: return wordSort(w, x);
    case BuiltinCode::Find: return wordFind(w, x);
    case BuiltinCode::Full: return wordFull(w, x);
    case BuiltinCode::Puto: return wordPuto(w, x);
    case BuiltinCode::Putq: return wordPutq(w, x);
    case BuiltinCode::Putt: return wordPutt(w, x);

    // Cls, Beep and Time are passed only w, while the other console words also get x.
    case BuiltinCode::Cls: return wordCls(w);
    case BuiltinCode::Loc: return wordLoc(w, x);
    case BuiltinCode::Col: return wordCol(w, x);
    case BuiltinCode::Putc: return wordPutc(w, x);
    case BuiltinCode::Tab: return wordTab(w, x);
    case BuiltinCode::Curh: return wordCurh(w, x);
    case BuiltinCode::Beep: return wordBeep(w);
    case BuiltinCode::Wait: return wordWait(w, x);
    case BuiltinCode::Vkey: return wordVkey(w, x);
    case BuiltinCode::Time: return wordTime(w);

    case BuiltinCode::Wav: return wordWav(w, x);
    case BuiltinCode::Bgm: return wordBgm(w, x);
    case BuiltinCode::Play: return wordPlay(w, x);
    }
    // A code that matches none of the cases above, such as one cast from an out-of-range integer,
    // gives 0.
    return 0;  // every code of the word list is handled above
}

} // namespace atb
