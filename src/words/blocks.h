// Words on blocks of the @ array, which start at the index on top of the data
// stack.
#pragma once

#include "words/word_state.h"

namespace atb {

int32_t wordShuf(WordState& w, int32_t n);
int32_t wordSort(WordState& w, int32_t n);
int32_t wordFind(WordState& w, int32_t v);
int32_t wordFull(WordState& w, int32_t n);
int32_t wordPuto(WordState& w, int32_t v);
int32_t wordPutq(WordState& w, int32_t v);
int32_t wordPutt(WordState& w, int32_t v);

} // namespace atb
