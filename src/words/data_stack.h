// The data stack words: values pushed, popped, rearranged, combined and listed.
#pragma once

#include "words/word_state.h"

namespace atb {

constexpr int32_t DigiPlaces = 9;  // DIGI's largest argument: the ninth decimal place

int32_t wordPush(WordState& w, int32_t v);
int32_t wordPoke(WordState& w, int32_t v);
int32_t wordPop(WordState& w);
int32_t wordPeek(WordState& w);
int32_t wordStpt(WordState& w, int32_t i);
int32_t wordSwap(WordState& w);
int32_t wordDup(WordState& w);
int32_t wordDrop(WordState& w);
int32_t wordOver(WordState& w);
int32_t wordRot(WordState& w);
int32_t wordPick(WordState& w, int32_t n);
int32_t wordAdd(WordState& w);
int32_t wordSub(WordState& w);
int32_t wordMul(WordState& w);
int32_t wordDiv(WordState& w);
int32_t wordMod(WordState& w);
int32_t wordStcl(WordState& w);
int32_t wordList(WordState& w);
int32_t wordDigi(WordState& w, int32_t n);

} // namespace atb
