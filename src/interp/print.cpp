// PRINT: numbers right-aligned in a field, literals as they stand. A check
// reads the items and prints nothing.
#include "interp/print.h"

#include "expr/eval.h"
#include "interp/literal.h"
#include "shared/decimal.h"

namespace atb {

namespace {

// Where PRINT's text goes: the console in a run, nowhere in a check.
struct NoConsole {
    void print(std::string_view) {}
};
Console& printedTo(Interpreter& in) { return in.platform.console; }
NoConsole printedTo(Checker&) { return {}; }

} // namespace

template <typename S>
TextPos doPrint(S& in, TextPos p)
{
    auto&& console = printedTo(in);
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
            if constexpr (S::Checking) notePiece(in, PieceKind::Operator, p, p + 1);
            Read digits = readDigits(p + 1);
            if (digits.end == p + 1 || digits.value <= 0) return failAt<Reason::PrintWidth>(in, digits.end);
            if constexpr (S::Checking) notePiece(in, PieceKind::Number, p + 1, digits.end);
            width = digits.value;
            p = digits.end;
            continue;
        }
        if (auto literal = readStringLiteral(p)) {
            if constexpr (S::Checking) notePiece(in, PieceKind::String, p, literal->end);
            console.print(literal->text);
            p = literal->end;
            continue;
        }
        auto value = evalExpressionAt(in, p);
        [[maybe_unused]] char buffer[12];  // here, not in the block: a run's code stays as it was
        if constexpr (!S::Checking) {
            std::string_view digits = decimalText(value.value, buffer);
            console.printBlanks(static_cast<int64_t>(width) - static_cast<int64_t>(digits.size()));
            console.print(digits);
        }
        p = value.end;
    }
    if (!lastComma) console.print("\n");
    return p;
}

template TextPos doPrint(Interpreter&, TextPos);
template TextPos doPrint(Checker&, TextPos);

} // namespace atb
