// Assignments: LET, its abbreviations, and statements with no word.
#pragma once

#include "interp/interpreter.h"

namespace atb {

// The assignments at p, separated by ","; returns where they ended.
Text doLet(Interpreter& in, Text p);
// "=" and an expression, as LET and FOR read them.
int32_t evalAfterEquals(Interpreter& in);

} // namespace atb
