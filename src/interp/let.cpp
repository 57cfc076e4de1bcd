// Assignments: LET, its abbreviations, and statements with no word.
#include "interp/let.h"

#include "expr/eval.h"

namespace atb {

int32_t evalAfterEquals(Interpreter& in)
{
    expectChar(in, '=');
    return evalExpression(in);
}

namespace {

Text assignAt(Interpreter& in, Text p)
{
    // The commonest assignment, a variable and "=", read in place.
    auto target = static_cast<uint8_t>(*p);
    if (target >= 'A' && target <= 'Z' && p[1] == '=') {  // target is no end, so p[1] is in the text
        Read value = evalExpressionAt(in, p + 2);
        in.variables[target - 64] = value.value;
        return value.end;
    }
    // The others at the cursor. The @ index is evaluated, and tested,
    // before the value.
    Cursor& c = in.cursor;
    c.moveTo(p);
    int32_t index = readAtIndex(in);
    if (index != NoIndex) {
        in.atArray[index] = evalAfterEquals(in);
        return c.reading();
    }
    int32_t letter = readVariableLetter(in);
    if (letter == NoVariable) raiseError(ErrorKind::What);
    in.variables[letter] = evalAfterEquals(in);
    return c.reading();
}

} // namespace

Text doLet(Interpreter& in, Text p)
{
    p = assignAt(in, p);
    while (*p == ',') p = assignAt(in, p + 1);
    return p;
}

} // namespace atb
