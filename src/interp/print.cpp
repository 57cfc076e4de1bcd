// PRINT: numbers right-aligned in a field, literals as they stand.
#include "interp/print.h"

#include "expr/eval.h"
#include "interp/literal.h"
#include "shared/decimal.h"

namespace atb {

void doPrint(Interpreter& in)
{
    Cursor& c = in.cursor;
    Console& console = in.platform.console;
    int32_t width = 8;
    bool lastComma = false;
    while (c.pos <= c.length) {
        uint8_t ch = c.here();
        if (ch == ';') break;
        if (ch == ',') {
            ++c.pos;
            lastComma = true;
            continue;
        }
        lastComma = false;
        if (ch == '#') {
            ++c.pos;
            width = readDecimal(c);
            if (width <= 0) raiseError(ErrorKind::How);
            continue;
        }
        if (auto literal = readStringLiteral(in)) {
            console.print(*literal);
            continue;
        }
        char buffer[12];
        std::string_view digits = decimalText(evalExpression(in), buffer);
        console.printBlanks(static_cast<int64_t>(width) - static_cast<int64_t>(digits.size()));
        console.print(digits);
    }
    if (!lastComma) console.print("\n");
}

} // namespace atb
