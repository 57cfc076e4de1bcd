// Built-in words performed by their codes, once the evaluator has found a
// word in the text and read its argument.
#pragma once

#include "shared/vocabulary.h"
#include "words/word_state.h"

namespace atb {

// The word's action on x, its argument (0 for a word without one); gives the
// word's value.
int32_t performBuiltin(WordState& w, BuiltinCode code, int32_t x);

} // namespace atb
