// Assignments: LET, its abbreviations, and statements with no word.
#include "interp/let.h"

#include "expr/eval.h"

namespace atb {

int32_t evalAfterEquals(Interpreter& in)
{
    expectChar(in, '=');
    return evalExpression(in);
}

static void parseAssignment(Interpreter& in)
{
    // The commonest assignment, a variable and "=", read in place.
    Cursor& c = in.cursor;
    uint8_t target = c.here();
    if (target >= 'A' && target <= 'Z' && c.text[c.pos] == '=') {  // target is no end, so text[pos] is in the text
        c.pos += 2;
        in.variables[target - 64] = evalExpression(in);
        return;
    }
    // The @ index is evaluated, and tested, before the value.
    int32_t index = readAtIndex(in);
    if (index != NoIndex) {
        in.atArray[index] = evalAfterEquals(in);
        return;
    }
    int32_t letter = readVariableLetter(in);
    if (letter == NoVariable) raiseError(ErrorKind::What);
    in.variables[letter] = evalAfterEquals(in);
}

void doLet(Interpreter& in)
{
    parseAssignment(in);
    while (in.cursor.here() == ',') {
        ++in.cursor.pos;
        parseAssignment(in);
    }
}

} // namespace atb
