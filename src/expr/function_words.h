// Built-in words inside expressions: found by their text at the cursor,
// their argument read, their action run by code.
#pragma once

#include "expr/expr_state.h"
#include "shared/vocabulary.h"

#include <optional>

namespace atb {

// The built-in word at the cursor, moving past it; nothing, with the cursor
// unmoved, when none stands there.
std::optional<FunctionCode> matchFunctionWord(ExprState& e);
// Reads the argument of a word that takes one, performs the word and gives its value.
int32_t evalFunctionWord(ExprState& e, FunctionCode code);

} // namespace atb
