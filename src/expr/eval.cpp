// Sums of terms of factors, one relation at most, read and computed in one
// pass over the text; a factor is a variable, a number, an @ cell, a
// parenthesised expression or a built-in word. One reader for a run and a
// check: S is the state it reads with (expr_state.h, check_state.h), and
// what only a check does stands under "if constexpr (S::Checking)", so that
// a run compiles to exactly the code it would without checks.
#include "expr/eval.h"

#include "expr/builtin_words.h"
#include "shared/word_table.h"

namespace atb {

namespace {

template <typename S>
using ReadIn = ReadAs<typename S::Value>;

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
template <typename S>
class NestingGuard {
public:
    // Kept inline: it stands around every parenthesis a run reads.
    [[gnu::always_inline]] NestingGuard(S& s, TextPos afterParen) : s_(s)
    {
        if (s_.nesting >= NestingLimit) failAt<Reason::TooDeep>(s_, afterParen);
        ++s_.nesting;
    }
    [[gnu::always_inline]] ~NestingGuard() { --s_.nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    S& s_;
};

// "(" inner ")" at p, for the three forms in parentheses: an expression, an
// @ index and a word's argument; NoOpening is why a missing "(" is an error.
template <typename S, ReadIn<S> (*Inner)(S&, TextPos), Reason NoOpening>
[[gnu::always_inline]] inline ReadIn<S> inParens(S& s, TextPos p, int32_t detail = 0)
{
    if (*p != '(') return failRead<NoOpening>(s, p, detail);
    ReadIn<S> inner;
    {
        NestingGuard<S> guard(s, p + 1);
        // A check goes no deeper once it has found an error.
        if constexpr (S::Checking)
            if (s.failed) return {{}, UsedUp};
        inner = Inner(s, p + 1);
    }
    if (*inner.end != ')') return failRead<Reason::ClosingParenthesis>(s, inner.end);
    return {inner.value, inner.end + 1};
}

// An @ index at p, after the "@", in parentheses.
template <typename S>
[[gnu::noinline]] ReadIn<S> parenthesizedIndexAt(S& s, TextPos p)
{
    ReadIn<S> index = inParens<S, evalSumAt, Reason::AtParenthesis>(s, p);
    if (isNoCell(index.value)) return failRead<Reason::NoCell>(s, index.end, numberOf(index.value));
    return index;
}

// The same, where the commonest index, one variable, is
// read here: "(" letter ")" (the letter is followed by ")", so it cannot
// begin a word), but not at the nesting limit, where inParens raises Sorry.
template <typename S>
[[gnu::always_inline]] inline ReadIn<S> indexAt(S& s, TextPos p)
{
    if (p[0] != '(' || !isLetter(static_cast<uint8_t>(p[1])) || p[2] != ')' || s.nesting >= NestingLimit)
        return parenthesizedIndexAt(s, p);
    if constexpr (S::Checking) notePiece(s, PieceKind::Variable, p + 1, p + 2);
    typename S::Value index = variableValue(s, variableSlot(static_cast<uint8_t>(p[1])));
    if (isNoCell(index)) return failRead<Reason::NoCell>(s, p + 3, numberOf(index));
    return {index, p + 3};
}

// A letter at p that another letter or a "." follows: the shortest built-in
// word there with its argument, performed, or else the letter's variable.
// The word acts with the cursor's position just past its text, where the
// report of a word that fails shows the line read to (the words raise their
// errors without a position of their own). A check performs no word.
template <typename S>
[[gnu::noinline]] ReadIn<S> wordOrVariableAt(S& s, TextPos p)
{
    int32_t length = 0;
    auto node = BuiltinWords.walk(p, length);
    if (node == BuiltinWords.NoWord) {
        if constexpr (S::Checking) notePiece(s, PieceKind::Variable, p, p + 1);
        return {variableValue(s, variableSlot(static_cast<uint8_t>(*p))), p + 1};
    }
    BuiltinCode code = BuiltinWords.codeOf(node);
    if constexpr (S::Checking) notePiece(s, PieceKind::BuiltinWord, p, p + length);
    ReadIn<S> argument{0, p + length};
    // The whole argument is read before the word acts.
    if (takesArgument(code))
        argument = inParens<S, evalSumAt, Reason::WordParenthesis>(s, argument.end, static_cast<int32_t>(code));
    if constexpr (S::Checking) {
        return {{}, argument.end};
    } else {
        s.cursor.moveTo(argument.end);
        return {performBuiltin(s, code, argument.value), argument.end};
    }
}

template <typename S>
[[gnu::always_inline]] inline ReadIn<S> factorBodyAt(S& s, TextPos p)
{
    auto ch = static_cast<uint8_t>(*p);
    if (isLetter(ch)) {
        auto next = static_cast<uint8_t>(p[1]);  // ch is no end, so this is in the text
        if (next < 'A' && next != '.') {
            if constexpr (S::Checking) notePiece(s, PieceKind::Variable, p, p + 1);
            return {variableValue(s, variableSlot(ch)), p + 1};
        }
        return wordOrVariableAt(s, p);
    }
    if (isDigit(ch)) {
        Read number = readDigits(p);
        if constexpr (S::Checking) notePiece(s, PieceKind::Number, p, number.end);
        return {number.value, number.end};
    }
    if (ch == '@') {
        if constexpr (S::Checking) notePiece(s, PieceKind::At, p, p + 1);
        ReadIn<S> index = indexAt(s, p + 1);
        return {cellValue(s, index.value), index.end};
    }
    return inParens<S, evalExpressionAt, Reason::Value>(s, p);  // What at p when no "(" stands there
}

// A check's factor, out of line: inlined at every place an expression reads
// a factor, it made the recursive readers' frames so large (in a build with
// sanitizers) that a check of expressions nested as deep as a run allows ran
// out of stack. A run's is inlined, as before.
[[gnu::noinline]] ReadIn<CheckState> checkFactorAt(CheckState& c, TextPos p) { return factorBodyAt(c, p); }

template <typename S>
[[gnu::always_inline]] inline ReadIn<S> factorAt(S& s, TextPos p)
{
    if constexpr (S::Checking)
        return checkFactorAt(s, p);
    else
        return factorBodyAt(s, p);
}

template <typename S>
[[gnu::always_inline]] inline ReadIn<S> termAt(S& s, TextPos p)
{
    ReadIn<S> term = factorAt(s, p);
    for (;;) {
        auto op = static_cast<uint8_t>(*term.end);
        if constexpr (S::Checking)
            if (op == '*' || op == '/' || op == '%') notePiece(s, PieceKind::Operator, term.end, term.end + 1);
        if (op == '*') {
            ReadIn<S> factor = factorAt(s, term.end + 1);
            term = {wrapMul(term.value, factor.value), factor.end};
        } else if (op == '/' || op == '%') {
            ReadIn<S> divisor = factorAt(s, term.end + 1);
            if (isZero(divisor.value)) return failRead<Reason::DivisionByZero>(s, divisor.end);
            term = {op == '/' ? quo(term.value, divisor.value) : rem(term.value, divisor.value), divisor.end};
        } else {
            return term;
        }
    }
}

template <typename S>
[[gnu::always_inline]] inline ReadIn<S> sumAt(S& s, TextPos p)
{
    ReadIn<S> sum;
    auto ch = static_cast<uint8_t>(*p);
    if constexpr (S::Checking)
        if (ch == '-' || ch == '+') notePiece(s, PieceKind::Operator, p, p + 1);
    if (ch == '-') {
        sum = termAt(s, p + 1);
        sum.value = wrapNeg(sum.value);
    } else {
        sum = termAt(s, ch == '+' ? p + 1 : p);
    }
    for (;;) {
        ch = static_cast<uint8_t>(*sum.end);
        if constexpr (S::Checking)
            if (ch == '+' || ch == '-') notePiece(s, PieceKind::Operator, sum.end, sum.end + 1);
        if (ch == '+') {
            ReadIn<S> term = termAt(s, sum.end + 1);
            sum = {wrapAdd(sum.value, term.value), term.end};
        } else if (ch == '-') {
            ReadIn<S> term = termAt(s, sum.end + 1);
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
[[gnu::always_inline]] inline Read readRelation(TextPos p)
{
    auto one = RelationWords.first(static_cast<uint8_t>(p[0]));
    if (one == RelationWords.NoWord) return {0, nullptr};
    auto two = RelationWords.step(one, static_cast<uint8_t>(p[1]));
    if (WordTable<RelationCode>::endsWord(two)) return {static_cast<int32_t>(RelationWords.codeOf(two)), p + 2};
    if (!WordTable<RelationCode>::endsWord(one)) return {0, nullptr};
    return {static_cast<int32_t>(RelationWords.codeOf(one)), p + 1};
}

template <typename S>
[[gnu::always_inline]] inline ReadIn<S> expressionAt(S& s, TextPos p)
{
    ReadIn<S> left = sumAt(s, p);
    // Only these bytes begin a relation word; anything else is none at once.
    if (!mayBeRelation(static_cast<uint8_t>(*left.end))) return left;
    Read relation = readRelation(left.end);
    if (!relation.end) return left;
    if constexpr (S::Checking) notePiece(s, PieceKind::Operator, left.end, relation.end);
    ReadIn<S> right = sumAt(s, relation.end);
    return {relate(static_cast<RelationCode>(relation.value), left.value, right.value), right.end};
}

} // namespace

Read evalExpressionAt(ExprState& e, TextPos p) { return expressionAt(e, p); }
ReadAs<Known> evalExpressionAt(CheckState& c, TextPos p) { return expressionAt(c, p); }

Read evalSumAt(ExprState& e, TextPos p) { return sumAt(e, p); }
ReadAs<Known> evalSumAt(CheckState& c, TextPos p) { return sumAt(c, p); }

Read indexInParensAt(ExprState& e, TextPos p) { return indexAt(e, p); }
ReadAs<Known> indexInParensAt(CheckState& c, TextPos p) { return indexAt(c, p); }

} // namespace atb
