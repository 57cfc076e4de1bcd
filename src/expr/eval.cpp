// Sums of terms of factors, one relation at most, read and computed in one
// pass over the text; a factor is a variable, a number, an @ cell, a
// parenthesised expression or a built-in word.
#include "expr/eval.h"

#include "expr/builtin_words.h"
#include "shared/arith.h"
#include "shared/word_table.h"

namespace atb {

namespace {

bool isCell(int32_t index) { return static_cast<uint32_t>(index) < static_cast<uint32_t>(AtCells); }

// Every reader takes the text by a pointer of its own and returns it with
// its value, two registers, so that the pointer never has an address and
// stays in a register. The cursor's position is set only where a report may
// show it: where an error is found, and before a built-in word acts.

// Only letters begin a built-in word, and a letter or "." follows the first,
// so a factor that is no letter is no word, and a letter followed by a byte
// below "A" other than "." is a variable.
constexpr bool builtinWordsBeginWithLetters()
{
    for (const WordEntry& e : WordList) {
        if (e.kind != WordKind::Builtin) continue;
        if (e.text.size() < 2 || !isLetter(static_cast<uint8_t>(e.text[0]))) return false;
        auto second = static_cast<uint8_t>(e.text[1]);
        if (!isLetter(second) && second != '.') return false;
    }
    return true;
}
static_assert(builtinWordsBeginWithLetters(), "the factor reader tells words from variables by their first two bytes");

// Bounds the nesting of parentheses, word arguments and @ indexes: deeper
// than NestingLimit ends the run with Sorry, just after the "(" that goes too
// deep, instead of exhausting the stack.
class NestingGuard {
public:
    NestingGuard(ExprState& e, TextPos afterParen) : e_(e)
    {
        if (e_.nesting >= NestingLimit) failAt(e_, afterParen, ErrorKind::Sorry);
        ++e_.nesting;
    }
    ~NestingGuard() { --e_.nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    ExprState& e_;
};

// "(" inner ")" at p, for the three forms in parentheses: an expression, an
// @ index and a word's argument.
template <Read (*Inner)(ExprState&, TextPos)>
[[gnu::always_inline]] inline Read inParens(ExprState& e, TextPos p)
{
    if (*p != '(') failAt(e, p, ErrorKind::What);
    Read inner;
    {
        NestingGuard guard(e, p + 1);
        inner = Inner(e, p + 1);
    }
    if (*inner.end != ')') failAt(e, inner.end, ErrorKind::What);
    return {inner.value, inner.end + 1};
}

// An @ index at p, after the "@", in parentheses.
[[gnu::noinline]] Read parenthesizedIndexAt(ExprState& e, TextPos p)
{
    Read index = inParens<evalSumAt>(e, p);
    if (!isCell(index.value)) failAt(e, index.end, ErrorKind::How);
    return index;
}

// The same, where the commonest index, one variable, is
// read here: "(" letter ")" (the letter is followed by ")", so it cannot
// begin a word), but not at the nesting limit, where inParens raises Sorry.
[[gnu::always_inline]] inline Read indexAt(ExprState& e, TextPos p)
{
    if (p[0] != '(' || !isLetter(static_cast<uint8_t>(p[1])) || p[2] != ')' || e.nesting >= NestingLimit)
        return parenthesizedIndexAt(e, p);
    int32_t index = e.variables[variableSlot(static_cast<uint8_t>(p[1]))];
    if (!isCell(index)) failAt(e, p + 3, ErrorKind::How);
    return {index, p + 3};
}

// A letter at p that another letter or a "." follows: the shortest built-in
// word there with its argument, performed, or else the letter's variable.
// The word acts with the cursor's position just past its text, where the
// report of a word that fails shows the line read to (the words raise their
// errors without a position of their own).
[[gnu::noinline]] Read wordOrVariableAt(ExprState& e, TextPos p)
{
    int32_t length = 0;
    auto node = BuiltinWords.walk(p, length);
    if (node == BuiltinWords.NoWord) return {e.variables[variableSlot(static_cast<uint8_t>(*p))], p + 1};
    BuiltinCode code = BuiltinWords.codeOf(node);
    Read argument{0, p + length};
    // The whole argument is read before the word acts.
    if (takesArgument(code)) argument = inParens<evalSumAt>(e, argument.end);
    e.cursor.moveTo(argument.end);
    return {performBuiltin(e, code, argument.value), argument.end};
}

[[gnu::always_inline]] inline Read factorAt(ExprState& e, TextPos p)
{
    auto ch = static_cast<uint8_t>(*p);
    if (isLetter(ch)) {
        auto next = static_cast<uint8_t>(p[1]);  // ch is no end, so this is in the text
        if (next < 'A' && next != '.') return {e.variables[variableSlot(ch)], p + 1};
        return wordOrVariableAt(e, p);
    }
    if (isDigit(ch)) return readDigits(p);
    if (ch == '@') {
        Read index = indexAt(e, p + 1);
        return {e.atArray[static_cast<size_t>(index.value)], index.end};
    }
    return inParens<evalExpressionAt>(e, p);  // What at p when no "(" stands there
}

[[gnu::always_inline]] inline Read termAt(ExprState& e, TextPos p)
{
    Read term = factorAt(e, p);
    for (;;) {
        auto op = static_cast<uint8_t>(*term.end);
        if (op == '*') {
            Read factor = factorAt(e, term.end + 1);
            term = {wrapMul(term.value, factor.value), factor.end};
        } else if (op == '/' || op == '%') {
            Read divisor = factorAt(e, term.end + 1);
            if (divisor.value == 0) failAt(e, divisor.end, ErrorKind::How);
            term = {op == '/' ? quo(term.value, divisor.value) : rem(term.value, divisor.value), divisor.end};
        } else {
            return term;
        }
    }
}

[[gnu::always_inline]] inline Read sumAt(ExprState& e, TextPos p)
{
    Read sum;
    auto ch = static_cast<uint8_t>(*p);
    if (ch == '-') {
        sum = termAt(e, p + 1);
        sum.value = wrapNeg(sum.value);
    } else {
        sum = termAt(e, ch == '+' ? p + 1 : p);
    }
    for (;;) {
        ch = static_cast<uint8_t>(*sum.end);
        if (ch == '+') {
            Read term = termAt(e, sum.end + 1);
            sum = {wrapAdd(sum.value, term.value), term.end};
        } else if (ch == '-') {
            Read term = termAt(e, sum.end + 1);
            sum = {wrapSub(sum.value, term.value), term.end};
        } else {
            return sum;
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

// "<", "=", ">" and "#" begin the relation words.
bool mayBeRelation(uint8_t ch) { return static_cast<uint8_t>(ch - '<') <= 2 || ch == '#'; }

// The relation word at p (its code as a number) and where it ends, the
// two-byte words tried first, then the one-byte ones; a null end when there
// is none. A second byte past the line's end is its final 0, which is in no
// word.
[[gnu::always_inline]] inline Read readRelation(TextPos p)
{
    auto one = RelationWords.first(static_cast<uint8_t>(p[0]));
    if (one == RelationWords.NoWord) return {0, nullptr};
    auto two = RelationWords.step(one, static_cast<uint8_t>(p[1]));
    if (WordTable<RelationCode>::endsWord(two)) return {static_cast<int32_t>(RelationWords.codeOf(two)), p + 2};
    if (!WordTable<RelationCode>::endsWord(one)) return {0, nullptr};
    return {static_cast<int32_t>(RelationWords.codeOf(one)), p + 1};
}

} // namespace

Read evalExpressionAt(ExprState& e, TextPos p)
{
    Read left = sumAt(e, p);
    // Only these bytes begin a relation word; anything else is none at once.
    if (!mayBeRelation(static_cast<uint8_t>(*left.end))) return left;
    Read relation = readRelation(left.end);
    if (!relation.end) return left;
    Read right = sumAt(e, relation.end);
    return {holds(static_cast<RelationCode>(relation.value), left.value, right.value) ? 1 : 0, right.end};
}

Read evalSumAt(ExprState& e, TextPos p) { return sumAt(e, p); }

Read indexInParensAt(ExprState& e, TextPos p) { return indexAt(e, p); }

} // namespace atb
