// Assignments: LET, its abbreviations, and statements with no word.
#pragma once

#include "interp/interpreter.h"

namespace atb {

void doLet(Interpreter& in);
// "=" and an expression, as LET and FOR read them.
int32_t evalAfterEquals(Interpreter& in);

} // namespace atb
