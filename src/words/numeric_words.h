// ABS, SGN, RND and SIZE.
#pragma once

#include "words/word_state.h"

namespace atb {

int32_t wordAbs(int32_t x);
int32_t wordSgn(int32_t x);
int32_t wordRnd(WordState& w, int32_t x);
// What the dialect says of its free memory: always the same, whatever the
// program holds (it is not the count of @ cells).
constexpr int32_t wordSize() { return 8192; }

} // namespace atb
