// ABS, SGN and RND.
#pragma once

#include "words/word_state.h"

namespace atb {

int32_t wordAbs(int32_t x);
int32_t wordSgn(int32_t x);
int32_t wordRnd(WordState& w, int32_t x);

} // namespace atb
