// WAV, BGM and PLAY.
#pragma once

#include "words/word_state.h"

namespace atb {

int32_t wordWav(WordState& w, int32_t n);
int32_t wordBgm(WordState& w, int32_t n);
int32_t wordPlay(WordState& w, int32_t n);

} // namespace atb
