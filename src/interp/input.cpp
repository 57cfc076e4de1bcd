// INPUT: a label, one typed line per target, converted to a number.
#include "interp/input.h"

#include "expr/eval.h"
#include "interp/literal.h"
#include "shared/decimal.h"

#include <string>

namespace atb {

int32_t convertTypedNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    uint32_t base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && s[i] == '%') {
        base = 2;
        ++i;
    }
    uint32_t value = 0;
    for (; i < s.size(); ++i) {
        uint8_t ch = static_cast<uint8_t>(s[i]);
        uint32_t digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

static std::string typedLine(Interpreter& in)
{
    std::string typed = in.platform.console.inputLine();
    for (char& ch : typed) ch = static_cast<char>(upperCase(static_cast<uint8_t>(ch)));
    return typed;
}

// The line typed for an @ cell, after its label unless a prompt was shown.
static void inputCell(Interpreter& in, int32_t index, bool promptGiven)
{
    Console& console = in.platform.console;
    if (!promptGiven) {
        char buffer[12];
        console.print("@(");
        console.print(decimalText(index, buffer));
        console.print(") ");
    }
    in.atArray[static_cast<size_t>(index)] = convertTypedNumber(typedLine(in));
}

// The line typed for the variable at p, after its label unless a prompt was
// shown.
static void inputVariable(Interpreter& in, TextPos p, bool promptGiven)
{
    Console& console = in.platform.console;
    auto letter = static_cast<uint8_t>(*p);
    if (!promptGiven) console.print(std::string_view(p, 1));
    console.print(" ");
    std::string typed = typedLine(in);
    // A text from "A" up to "Z" takes the value of the variable its first
    // letter names: "YES" is Y, but "ZERO" lies above "Z" and is a number.
    uint8_t first = typed.empty() ? 0 : static_cast<uint8_t>(typed[0]);
    int32_t slot = variableSlot(letter);
    if ((first >= 'A' && first <= 'Y') || typed == "Z")
        in.variables[slot] = in.variables[variableSlot(first)];
    else
        in.variables[slot] = convertTypedNumber(typed);
}

// One target at p, an @ cell or a variable, given the line typed for it (a
// check reads the target only); returns where the target ended.
template <typename S>
static TextPos inputOneTarget(S& in, TextPos p, bool promptGiven)
{
    if (*p == '@') {
        if constexpr (S::Checking) notePiece(in, PieceKind::At, p, p + 1);
        auto index = indexInParensAt(in, p + 1);
        if constexpr (!S::Checking) inputCell(in, index.value, promptGiven);
        return index.end;
    }
    auto letter = static_cast<uint8_t>(*p);
    if (!isLetter(letter)) return failAt<Reason::InputTarget>(in, p);
    if constexpr (S::Checking) notePiece(in, PieceKind::Variable, p, p + 1);
    if constexpr (!S::Checking) inputVariable(in, p, promptGiven);
    return p + 1;
}

template <typename S>
TextPos doInput(S& in, TextPos p)
{
    bool promptGiven = false;
    for (;;) {
        char ch = *p;
        if (ch == 0 || ch == ';') break;
        if (ch == ',') {
            ++p;
            promptGiven = false;
            continue;
        }
        if (auto literal = readStringLiteral(p)) {
            if constexpr (S::Checking) notePiece(in, PieceKind::String, p, literal->end);
            // An empty literal leaves the prompt empty, so labels still show.
            promptGiven = !literal->text.empty();
            if constexpr (!S::Checking) in.platform.console.print(literal->text);
            p = literal->end;
            continue;
        }
        p = inputOneTarget(in, p, promptGiven);
    }
    return p;
}

template TextPos doInput(Interpreter&, TextPos);
template TextPos doInput(Checker&, TextPos);

} // namespace atb
