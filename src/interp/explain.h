// An error's cause in plain words: what was expected where the text is not
// of the form wanted, or what could not be used.
#pragma once

#include "shared/error.h"

#include <string>

namespace atb {

// "a closing parenthesis", "no line 500", "the data stack is empty"; empty
// for no reason.
std::string explain(const ErrorCause& cause);

} // namespace atb
