// Expressions: sums of terms of factors, one relation at most, read and
// computed in one pass over the text.
#include "expr/eval.h"

#include "expr/function_words.h"
#include "shared/arith.h"
#include "shared/word_table.h"

#include <optional>

namespace atb {

namespace {

// The inlined levels of the evaluator read through a pointer of their own.
// Each level takes it by value and returns it with its value, two registers,
// so that the pointer never has an address and stays in a register. The
// cursor's position follows it whenever anything else may look: before a
// call that is not inlined, and before an error, whose report shows the line
// up to the cursor.

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isLetter(uint8_t c) { return c >= 'A' && c <= 'Z'; }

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
        Read number = readNumber(e.cursor.reading());
        e.cursor.moveTo(number.end);
        return number.value;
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

// The commonest index, one variable: p at "(" letter ")", which it reads
// past; a null end when the index is another. The letter is followed by
// ")", so it cannot begin a word. Not taken where the nesting is at its
// limit: the general path raises Sorry after the "(" as ever.
[[gnu::always_inline]] inline Read quickIndex(ExprState& e, Text p)
{
    if (p[0] != '(' || !isLetter(static_cast<uint8_t>(p[1])) || p[2] != ')' || e.nesting >= NestingLimit)
        return {0, nullptr};
    int32_t index = e.variables[p[1] - 64];
    if (index < 0 || index >= AtCells) failAt(e, p + 3, ErrorKind::How);
    return {index, p + 3};
}

// "(" expression ")" at p, below the nesting limit (evalFactor raises Sorry
// at the limit), read without going through the cursor. The inner
// expression is the evaluator's own entry, called again.
[[gnu::always_inline]] inline Read parenthesized(ExprState& e, Text p)
{
    Read inner;
    {
        NestingGuard guard(e);
        inner = evalExpressionAt(e, p + 1);
    }
    if (*inner.end != ')') failAt(e, inner.end, ErrorKind::What);
    return {inner.value, inner.end + 1};
}

// The commonest factors, a variable, a number, an @ cell and a parenthesised
// expression, read in place; anything else goes to evalFactor. A letter
// followed by a letter or "." may begin a built-in word, which evalFactor
// tries first.
[[gnu::always_inline]] inline Read quickFactor(ExprState& e, Text p)
{
    auto ch = static_cast<uint8_t>(*p);
    if (isLetter(ch)) {
        auto next = static_cast<uint8_t>(p[1]);  // ch is no end, so this is in the text
        if (next < 'A' && next != '.') return {e.variables[ch - 64], p + 1};
    } else if (isDigit(ch)) {
        return readNumber(p);
    } else if (ch == '@') {
        Read index = quickIndex(e, p + 1);
        if (index.end) return {e.atArray[index.value], index.end};
    } else if (ch == '(' && e.nesting < NestingLimit) {
        return parenthesized(e, p);
    }
    e.cursor.moveTo(ch == '@' ? p + 1 : p);
    int32_t value = ch == '@' ? e.atArray[readIndexInParens(e)] : evalFactor(e);
    return {value, e.cursor.reading()};
}

[[gnu::always_inline]] inline Read evalTerm(ExprState& e, Text p)
{
    Read term = quickFactor(e, p);
    for (;;) {
        auto op = static_cast<uint8_t>(*term.end);
        if (op == '*') {
            Read factor = quickFactor(e, term.end + 1);
            term = {wrapMul(term.value, factor.value), factor.end};
        } else if (op == '/' || op == '%') {
            Read divisor = quickFactor(e, term.end + 1);
            if (divisor.value == 0) failAt(e, divisor.end, ErrorKind::How);
            term = {op == '/' ? quo(term.value, divisor.value) : rem(term.value, divisor.value), divisor.end};
        } else {
            return term;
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

[[gnu::always_inline]] inline Read sumOfTerms(ExprState& e, Text p)
{
    Read sum;
    auto ch = static_cast<uint8_t>(*p);
    if (ch == '-') {
        sum = evalTerm(e, p + 1);
        sum.value = wrapNeg(sum.value);
    } else {
        sum = evalTerm(e, ch == '+' ? p + 1 : p);
    }
    for (;;) {
        ch = static_cast<uint8_t>(*sum.end);
        if (ch == '+') {
            Read term = evalTerm(e, sum.end + 1);
            sum = {wrapAdd(sum.value, term.value), term.end};
        } else if (ch == '-') {
            Read term = evalTerm(e, sum.end + 1);
            sum = {wrapSub(sum.value, term.value), term.end};
        } else {
            return sum;
        }
    }
}

// "<", "=", ">" and "#" begin the relation words.
bool mayBeRelation(uint8_t ch) { return static_cast<uint8_t>(ch - '<') <= 2 || ch == '#'; }

// The relation word at p (its code as a number) and where it ends, the
// two-byte words tried first, then the one-byte ones; a null end when there
// is none. A second byte past the line's end is its final 0, which is in no
// word.
[[gnu::always_inline]] inline Read readRelation(Text p)
{
    auto one = RelationWords.first(static_cast<uint8_t>(p[0]));
    if (one == RelationWords.NoWord) return {0, nullptr};
    auto two = RelationWords.step(one, static_cast<uint8_t>(p[1]));
    if (WordTable<RelationCode>::endsWord(two)) return {static_cast<int32_t>(RelationWords.codeOf(two)), p + 2};
    if (!WordTable<RelationCode>::endsWord(one)) return {0, nullptr};
    return {static_cast<int32_t>(RelationWords.codeOf(one)), p + 1};
}

// An expression with at most one relation, read at p.
[[gnu::always_inline]] inline Read expressionAt(ExprState& e, Text p)
{
    Read left = sumOfTerms(e, p);
    // Only these bytes begin a relation word; anything else is none at once.
    if (!mayBeRelation(static_cast<uint8_t>(*left.end))) return left;
    Read relation = readRelation(left.end);
    if (!relation.end) return left;
    Read right = sumOfTerms(e, relation.end);
    return {holds(static_cast<RelationCode>(relation.value), left.value, right.value) ? 1 : 0, right.end};
}

} // namespace

int32_t readIndexInParens(ExprState& e)
{
    Read quick = quickIndex(e, e.cursor.reading());
    if (quick.end) {
        e.cursor.moveTo(quick.end);
        return quick.value;
    }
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

Read indexInParensAt(ExprState& e, Text p)
{
    Read quick = quickIndex(e, p);
    if (quick.end) return quick;
    e.cursor.moveTo(p);
    int32_t index = readIndexInParens(e);
    return {index, e.cursor.reading()};
}

int32_t evalSum(ExprState& e)
{
    Read sum = sumOfTerms(e, e.cursor.reading());
    e.cursor.moveTo(sum.end);
    return sum.value;
}

Read evalSumAt(ExprState& e, Text p) { return sumOfTerms(e, p); }

int32_t evalExpression(ExprState& e)
{
    Read expression = expressionAt(e, e.cursor.reading());
    e.cursor.moveTo(expression.end);
    return expression.value;
}

Read evalExpressionAt(ExprState& e, Text p) { return expressionAt(e, p); }

} // namespace atb
