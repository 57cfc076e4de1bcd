// PRINT: numbers right-aligned in a field, literals as they stand.
#include "interp/print.h"

#include "expr/eval.h"
#include "interp/literal.h"
#include "shared/decimal.h"

namespace atb {

TextPos doPrint(Interpreter& in, TextPos p)
{
    Console& console = in.platform.console;
    int32_t width = 8;
    bool lastComma = false;
    for (;;) {
        char ch = *p;
        if (ch == 0 || ch == ';') break;
        if (ch == ',') {
            ++p;
            lastComma = true;
            continue;
        }
        lastComma = false;
        if (ch == '#') {
            Read digits = readDigits(p + 1);
            if (digits.end == p + 1 || digits.value <= 0) failAt(in, digits.end, ErrorKind::How);
            width = digits.value;
            p = digits.end;
            continue;
        }
        if (auto literal = readStringLiteral(p)) {
            console.print(literal->text);
            p = literal->end;
            continue;
        }
        Read value = evalExpressionAt(in, p);
        char buffer[12];
        std::string_view digits = decimalText(value.value, buffer);
        console.printBlanks(static_cast<int64_t>(width) - static_cast<int64_t>(digits.size()));
        console.print(digits);
        p = value.end;
    }
    if (!lastComma) console.print("\n");
    return p;
}

} // namespace atb
