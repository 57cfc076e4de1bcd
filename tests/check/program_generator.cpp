// Each form drawn with weights that keep most programs running a while: few
// variables, small numbers (0 among them, for divisions by zero), targets
// that are mostly lines that exist.
#include "program_generator.h"

namespace atb::test {

namespace {

const std::vector<std::string> Variables = {"A", "B", "C", "I", "J", "X"};
const std::vector<std::string> Operators = {"+", "-", "*", "+", "-", "*", "/", "%"};
const std::vector<std::string> Relations = {"=", "<", ">", "<=", ">=", "<>", "#"};
// Words that rarely fail, and now and then one that needs the data stack.
const std::vector<std::string> PlainWords = {"SIZE", "PEEK", "TIME", "S.", "SIZE", "PEEK", "POP", "DUP", "STCL"};
const std::vector<std::string> ArgumentWords = {"ABS", "SGN", "RND", "PUSH", "POKE", "A.", "ABS", "SGN", "DIGI"};
// What a mistake may put in, bytes of other scripts among them.
const std::vector<std::string> Stray = {"(", ")", "=", "+", "-", "*", "/", "%", "<", ">", "#", "@", ",", ";", ":",
                                        "\"", "'", ".", "$", "?", " ", "A", "Z", "0", "9", "TO", "THEN",
                                        "\x81\x40", "\xc3\xa9"};

// open + inner + close, built up in place (GCC 12 warns falsely of
// overlapping copies in "(" + std::string).
std::string wrapped(std::string open, const std::string& inner, const char* close)
{
    open += inner;
    open += close;
    return open;
}

} // namespace

std::string ProgramGenerator::lineNumber(int index)
{
    if (chance(4)) return "";                        // a line without a number
    if (chance(2)) return "0 ";                      // line 0: named by its index in reports
    if (chance(3) && !numbers_.empty()) return numbers_.back() + " ";  // a number used twice
    if (chance(2)) return "4294967306 ";             // wraps to 10
    std::string n = std::to_string((index + 1) * 10);
    numbers_.push_back(n);
    return n + " ";
}

std::string ProgramGenerator::variable() { return pick(Variables); }

std::string ProgramGenerator::target()
{
    if (!numbers_.empty() && chance(80)) return pick(numbers_);
    if (chance(30)) return variable() + "*10";
    return std::to_string(below(30) * 10);
}

std::string ProgramGenerator::factor(int depth)
{
    switch (below(depth > 1 ? 3 : 8)) {
    case 0: return std::to_string(below(12));
    case 1:
    case 2:
    case 7: return variable();
    case 3: return wrapped("(", expression(depth + 1), ")");
    case 4: return wrapped("@(", sum(depth + 1), ")");
    case 5: return wrapped(pick(ArgumentWords) + "(", sum(depth + 1), ")");
    default: return pick(PlainWords);
    }
}

std::string ProgramGenerator::sum(int depth)
{
    std::string s = chance(10) ? "-" : "";
    s += factor(depth);
    for (int n = below(3); n > 0; --n) {
        std::string op = pick(Operators);
        // Most divisors are numbers other than 0: a run goes on past them.
        s += op + (op == "/" || op == "%" ? (chance(85) ? std::to_string(1 + below(9)) : factor(depth)) : factor(depth));
    }
    return s;
}

std::string ProgramGenerator::expression(int depth)
{
    std::string e = sum(depth);
    if (chance(25)) e += pick(Relations) + sum(depth);
    return e;
}

std::string ProgramGenerator::statement(int depth)
{
    switch (below(16)) {
    case 0:
    case 1:
    case 2: return (chance(20) ? "LET " : "") + variable() + "=" + expression(0);
    case 3: return "@(" + std::to_string(below(20)) + ")=" + expression(0);
    case 4: {
        std::string s = chance(30) ? "? " : "PRINT ";
        if (chance(20)) s += "#" + std::to_string(below(9)) + ",";
        s += chance(40) ? "\"HI\"," + expression(0) : expression(0);
        if (chance(20)) s += ",";
        return s;
    }
    case 5:
    case 6:
        if (depth > 1) return "A=1";
        return "IF " + expression(0) + (chance(70) ? " THEN " : " ") + statement(depth + 1);
    case 7: {
        std::string v = variable();
        loops_.push_back(v);
        std::string s = "FOR " + v + "=" + std::to_string(below(3)) + " TO " + std::to_string(1 + below(4));
        if (chance(20)) s += " STEP " + std::to_string(1 + below(2));
        return s;
    }
    case 8:
        if (loops_.empty()) return chance(10) ? "NEXT " + variable() : variable() + "=" + variable() + "+1";
        {
            std::string v = loops_.back();
            loops_.pop_back();
            return (chance(20) ? ". " : "NEXT ") + v;
        }
    case 9: return "GOTO " + target();
    case 10: return "GOSUB " + (chance(80) ? std::string("900") : target());
    case 11: return chance(20) ? "RETURN" : "PRINT " + variable();
    case 12: return chance(50) ? "INPUT " + variable() : "INPUT \"N\"" + variable();
    case 13: return "REM " + expression(0);
    case 14: return chance(50) ? "END" : "STOP";
    default: return variable() + "=" + variable() + "+1," + variable() + "=" + std::to_string(below(5));
    }
}

std::string ProgramGenerator::statements(int depth)
{
    std::string s = statement(depth);
    for (int n = below(3); n > 0; --n) s += (chance(85) ? ":" : " THEN ") + statement(depth);
    return s;
}

// One byte left out, doubled or changed, or a stray piece put in.
std::string ProgramGenerator::mistaken(std::string text)
{
    if (text.empty()) return pick(Stray);
    auto at = static_cast<size_t>(below(static_cast<int>(text.size())));
    switch (below(4)) {
    case 0: text.erase(at, 1); break;
    case 1: text.insert(at, 1, text[at]); break;
    case 2: text.replace(at, 1, pick(Stray)); break;
    default: text.insert(at, pick(Stray)); break;
    }
    return text;
}

std::string ProgramGenerator::program()
{
    numbers_.clear();
    loops_.clear();
    std::vector<std::string> lines;
    // Variables that start other than 0, so that a run goes on past most
    // divisions and indexes; a subroutine at 900 for most GOSUBs.
    if (chance(80)) lines.push_back("5 A=1:B=2:C=3:I=1:J=2:X=4");
    int count = 2 + below(10);
    for (int i = 0; i < count; ++i) lines.push_back(lineNumber(i) + statements(0));
    if (chance(85)) {
        lines.push_back("890 END");
        lines.push_back("900 " + statement(1) + ":RETURN");
    }
    count = static_cast<int>(lines.size());
    // Some programs are left well formed; the others get a mistake or two.
    if (chance(70))
        for (int n = 1 + below(2); n > 0; --n) {
            std::string& line = lines[static_cast<size_t>(below(count))];
            line = mistaken(line);
        }
    std::string file;
    for (const std::string& line : lines) file += line + (chance(10) ? "\r\n" : "\n");
    return file;
}

} // namespace atb::test
