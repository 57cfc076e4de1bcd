// Expressions: sums of terms of factors, one relation at most, read and
// computed in one pass over the text.
#include "expr/eval.h"

#include "expr/function_words.h"
#include "shared/arith.h"
#include "shared/word_table.h"

#include <optional>

namespace atb {

namespace {

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }

// A number literal from its first digit ch at the cursor, wrapping in 32 bits.
int32_t readNumber(Cursor& c, uint8_t ch)
{
    uint32_t value = 0;
    do {
        value = value * 10u + (ch - '0');
        ++c.pos;
        ch = c.here();
    } while (isDigit(ch));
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
        return readNumber(c, ch);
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
// recursive and the failing cases.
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

// The commonest factors, a variable, a number and an @ cell, read in place;
// anything else goes to evalFactor. A letter followed by a letter or "." may begin a
// built-in word, which evalFactor tries first.
[[gnu::always_inline]] inline int32_t quickFactor(ExprState& e)
{
    Cursor& c = e.cursor;
    uint8_t ch = c.here();
    if (isLetter(ch)) {
        uint8_t next = static_cast<uint8_t>(c.text[c.pos]); // ch is no end, so this is in the text
        if (next < 'A' && next != '.') {
            ++c.pos;
            return e.variables[ch - 64];
        }
    } else if (isDigit(ch)) {
        return readNumber(c, ch);
    } else if (ch == '@') {
        ++c.pos;
        return e.atArray[readIndexInParens(e)];
    }
    return evalFactor(e);
}

[[gnu::always_inline]] inline int32_t evalTerm(ExprState& e)
{
    Cursor& c = e.cursor;
    int32_t result = quickFactor(e);
    for (;;) {
        uint8_t op = c.here();
        if (op == '*') {
            ++c.pos;
            result = wrapMul(result, quickFactor(e));
        } else if (op == '/' || op == '%') {
            ++c.pos;
            int32_t divisor = quickFactor(e);
            if (divisor == 0) raiseError(ErrorKind::How);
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

[[gnu::always_inline]] inline int32_t sumOfTerms(ExprState& e)
{
    Cursor& c = e.cursor;
    int32_t result;
    uint8_t ch = c.here();
    if (ch == '-') {
        ++c.pos;
        result = wrapNeg(evalTerm(e));
    } else {
        if (ch == '+') ++c.pos;
        result = evalTerm(e);
    }
    for (;;) {
        ch = c.here();
        if (ch == '+') {
            ++c.pos;
            result = wrapAdd(result, evalTerm(e));
        } else if (ch == '-') {
            ++c.pos;
            result = wrapSub(result, evalTerm(e));
        } else {
            return result;
        }
    }
}

bool mayBeRelation(uint8_t ch) { return ch == '>' || ch == '<' || ch == '=' || ch == '#'; }

// The relation word at the cursor, moving past it: the two-byte words are
// tried first, then the one-byte ones.
std::optional<RelationCode> readRelation(Cursor& c)
{
    uint8_t ch = c.here();
    if (!mayBeRelation(ch)) return std::nullopt;
    auto one = RelationWords.first(ch);
    if (c.remaining() >= 2 && one != RelationWords.NoWord) {
        auto two = RelationWords.step(one, c.at(c.pos + 1));
        if (WordTable<RelationCode>::endsWord(two)) {
            c.pos += 2;
            return RelationWords.codeOf(two);
        }
    }
    if (!WordTable<RelationCode>::endsWord(one)) return std::nullopt;
    c.pos += 1;
    return RelationWords.codeOf(one);
}

} // namespace

int32_t readIndexInParens(ExprState& e)
{
    expectChar(e, '(');
    int32_t index;
    {
        NestingGuard guard(e);
        index = evalSum(e);
    }
    expectChar(e, ')');
    if (index < 0 || index >= AtCells) raiseError(ErrorKind::How);
    return index;
}

int32_t evalSum(ExprState& e) { return sumOfTerms(e); }

int32_t evalExpression(ExprState& e)
{
    int32_t left = sumOfTerms(e);
    // Only these bytes begin a relation word; anything else is none at once.
    if (!mayBeRelation(e.cursor.here())) return left;
    std::optional<RelationCode> code = readRelation(e.cursor);
    if (!code) return left;
    int32_t right = evalSum(e);
    return holds(*code, left, right) ? 1 : 0;
}

} // namespace atb
