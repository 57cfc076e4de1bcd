// Expressions: sums of terms of factors, one relation at most, read and
// computed in one pass over the text.
#include "expr/eval.h"

#include "expr/function_words.h"
#include "shared/arith.h"
#include "shared/word_table.h"

#include <optional>

namespace atb {

namespace {

// The inlined levels of the evaluator read through a pointer of their own,
// which stays in a register; the cursor's position follows it whenever
// anything else may look: before a call that is not inlined, and before an
// error, whose report shows the line up to the cursor.
using Text = const char*;

Text readAt(const ExprState& e) { return e.cursor.text + e.cursor.pos - 1; }
void moveCursorTo(ExprState& e, Text p) { e.cursor.pos = static_cast<int32_t>(p - e.cursor.text) + 1; }
[[noreturn]] void failAt(ExprState& e, Text p, ErrorKind kind)
{
    moveCursorTo(e, p);
    raiseError(kind);
}

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }

// A number literal from its first digit, wrapping in 32 bits.
int32_t readNumber(Text& p)
{
    uint32_t value = 0;
    uint32_t digit = static_cast<uint8_t>(*p) - uint32_t{'0'};
    do {
        value = value * 10u + digit;
        digit = static_cast<uint8_t>(*++p) - uint32_t{'0'};
    } while (digit < 10);
    return static_cast<int32_t>(value);
}

int32_t evalPrimary(ExprState& e)
{
    Cursor& c = e.cursor;
    uint8_t ch = c.here();
    if (ch >= 'A') {
        uint8_t next = static_cast<uint8_t>(c.text[c.pos]); // ch is no end, so this is in the text
        if (next >= 'A' || next == '.') {
            if (std::optional<FunctionCode> code = matchFunctionWord(e)) return evalFunctionWord(e, *code);
        }
    }
    if (isDigit(ch)) {
        Text p = readAt(e);
        int32_t value = readNumber(p);
        moveCursorTo(e, p);
        return value;
    }
    if (isLetter(ch)) {
        ++c.pos;
        return e.variables[ch - 64];
    }
    if (ch == '@') {
        ++c.pos;
        return e.atArray[readIndexInParens(e)];
    }
    raiseError(ErrorKind::What);
}

// A factor: "(" expression ")" or a primary. Never inlined: it holds the
// recursive and the failing cases, and reads at the cursor.
[[gnu::noinline]] int32_t evalFactor(ExprState& e)
{
    Cursor& c = e.cursor;
    if (c.here() == '(') {
        ++c.pos;
        int32_t value;
        {
            NestingGuard guard(e);
            value = evalExpression(e);
        }
        expectChar(e, ')');
        return value;
    }
    return evalPrimary(e);
}

// The commonest index, one variable: p at "(" letter ")", which it moves
// past. The letter is followed by ")", so it cannot begin a word. Not taken
// where the nesting is at its limit: the general path raises Sorry after the
// "(" as ever.
[[gnu::always_inline]] inline bool quickIndex(ExprState& e, Text& p, int32_t& index)
{
    if (p[0] != '(' || !isLetter(static_cast<uint8_t>(p[1])) || p[2] != ')' || e.nesting >= NestingLimit)
        return false;
    index = e.variables[p[1] - 64];
    p += 3;
    if (index < 0 || index >= AtCells) failAt(e, p, ErrorKind::How);
    return true;
}

// The commonest factors, a variable, a number and an @ cell, read in place;
// anything else goes to evalFactor. A letter followed by a letter or "." may
// begin a built-in word, which evalFactor tries first.
[[gnu::always_inline]] inline int32_t quickFactor(ExprState& e, Text& p)
{
    auto ch = static_cast<uint8_t>(*p);
    if (isLetter(ch)) {
        auto next = static_cast<uint8_t>(p[1]);  // ch is no end, so this is in the text
        if (next < 'A' && next != '.') {
            ++p;
            return e.variables[ch - 64];
        }
    } else if (isDigit(ch)) {
        return readNumber(p);
    } else if (ch == '@') {
        Text at = p + 1;
        int32_t index;
        if (quickIndex(e, at, index)) {
            p = at;
            return e.atArray[index];
        }
    }
    moveCursorTo(e, ch == '@' ? p + 1 : p);
    int32_t value = ch == '@' ? e.atArray[readIndexInParens(e)] : evalFactor(e);
    p = readAt(e);
    return value;
}

[[gnu::always_inline]] inline int32_t evalTerm(ExprState& e, Text& p)
{
    int32_t result = quickFactor(e, p);
    for (;;) {
        auto op = static_cast<uint8_t>(*p);
        if (op == '*') {
            ++p;
            result = wrapMul(result, quickFactor(e, p));
        } else if (op == '/' || op == '%') {
            ++p;
            int32_t divisor = quickFactor(e, p);
            if (divisor == 0) failAt(e, p, ErrorKind::How);
            result = op == '/' ? quo(result, divisor) : rem(result, divisor);
        } else {
            return result;
        }
    }
}

bool holds(RelationCode code, int32_t l, int32_t r)
{
    switch (code) {
    case RelationCode::Greater: return l > r;
    case RelationCode::Less: return l < r;
    case RelationCode::Equal: return l == r;
    case RelationCode::GreaterOrEqual: return l >= r;
    case RelationCode::LessOrEqual: return l <= r;
    case RelationCode::NotEqual: return l != r;
    }
    return false;
}

[[gnu::always_inline]] inline int32_t sumOfTerms(ExprState& e, Text& p)
{
    int32_t result;
    auto ch = static_cast<uint8_t>(*p);
    if (ch == '-') {
        ++p;
        result = wrapNeg(evalTerm(e, p));
    } else {
        if (ch == '+') ++p;
        result = evalTerm(e, p);
    }
    for (;;) {
        ch = static_cast<uint8_t>(*p);
        if (ch == '+') {
            ++p;
            result = wrapAdd(result, evalTerm(e, p));
        } else if (ch == '-') {
            ++p;
            result = wrapSub(result, evalTerm(e, p));
        } else {
            return result;
        }
    }
}

// "<", "=", ">" and "#" begin the relation words.
bool mayBeRelation(uint8_t ch) { return static_cast<uint8_t>(ch - '<') <= 2 || ch == '#'; }

// The relation word at p, moving past it: the two-byte words are tried
// first, then the one-byte ones. A second byte past the line's end is its
// final 0, which is in no word.
std::optional<RelationCode> readRelation(Text& p)
{
    auto one = RelationWords.first(static_cast<uint8_t>(p[0]));
    if (one == RelationWords.NoWord) return std::nullopt;
    auto two = RelationWords.step(one, static_cast<uint8_t>(p[1]));
    if (WordTable<RelationCode>::endsWord(two)) {
        p += 2;
        return RelationWords.codeOf(two);
    }
    if (!WordTable<RelationCode>::endsWord(one)) return std::nullopt;
    p += 1;
    return RelationWords.codeOf(one);
}

} // namespace

int32_t readIndexInParens(ExprState& e)
{
    Text p = readAt(e);
    int32_t index;
    if (quickIndex(e, p, index)) {
        moveCursorTo(e, p);
        return index;
    }
    expectChar(e, '(');
    {
        NestingGuard guard(e);
        index = evalSum(e);
    }
    expectChar(e, ')');
    if (index < 0 || index >= AtCells) raiseError(ErrorKind::How);
    return index;
}

int32_t evalSum(ExprState& e)
{
    Text p = readAt(e);
    int32_t value = sumOfTerms(e, p);
    moveCursorTo(e, p);
    return value;
}

int32_t evalJumpTarget(ExprState& e)
{
    Text p = readAt(e);
    if (isDigit(static_cast<uint8_t>(*p))) {
        Text end = p;
        int32_t number = readNumber(end);
        if (*end == ';' || *end == 0) {
            moveCursorTo(e, end);
            return number;
        }
    }
    return evalSum(e);
}

int32_t evalExpression(ExprState& e)
{
    Text p = readAt(e);
    int32_t left = sumOfTerms(e, p);
    moveCursorTo(e, p);
    // Only these bytes begin a relation word; anything else is none at once.
    if (!mayBeRelation(static_cast<uint8_t>(*p))) return left;
    std::optional<RelationCode> code = readRelation(p);
    if (!code) return left;
    moveCursorTo(e, p);
    return holds(*code, left, evalSum(e)) ? 1 : 0;
}

} // namespace atb
