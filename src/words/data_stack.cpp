// The stack words test the depth they need before they change anything.
#include "words/data_stack.h"

#include "shared/arith.h"
#include "shared/decimal.h"

#include <string>
#include <utility>

namespace atb {

namespace {


// ADD SUB MUL DIV MOD: second and top become second op top. A divisor of 0 is How.
template <typename Op>
int32_t combine(WordState& w, Op op, bool divides = false)
{
    DataStack& s = w.dataStack;
    // Every check comes before any write, so a refused operation leaves the stack as it was.
    require<Reason::StackShort, 2>(w, s.count >= 2);
    if (divides) require<Reason::DivisionByZero>(w, s.top() != 0);
    auto& second = s.cells[static_cast<size_t>(s.count - 1)];
    // The result overwrites the second cell and the count drops. For 7 3 with 3 on top, SUB leaves
    // 4.
    second = op(second, s.top());
    --s.count;
    return 0;
}

// Cells are indexed from 1 at the bottom up to count at the top.
int32_t& cell(DataStack& s, int32_t i) { return s.cells[static_cast<size_t>(i)]; }

} // namespace

int32_t wordPush(WordState& w, int32_t v)
{
    require<Reason::StackFull>(w, !w.dataStack.full());
    w.dataStack.push(v);
    return 0;
}

int32_t wordPoke(WordState& w, int32_t v)
{
    wordPush(w, v);
    // The value is pushed and also returned as the word's result.
    return v;
}

int32_t wordPop(WordState& w)
{
    require<Reason::StackEmpty>(w, w.dataStack.count >= 1);
    return w.dataStack.pop();
}

// An empty stack's top reads 0.
int32_t wordPeek(WordState& w) { return w.dataStack.top(); }

int32_t wordStpt(WordState& w, int32_t i)
{
    require<Reason::StptArgument>(w, i >= 0 && i <= DataStackLimit);
    // 0 gives the depth; i from 1 reads cell i counted from the bottom.
    return i == 0 ? w.dataStack.count : cell(w.dataStack, i);
}

int32_t wordSwap(WordState& w)
{
    DataStack& s = w.dataStack;
    require<Reason::StackShort, 2>(w, s.count >= 2);
    std::swap(cell(s, s.count), cell(s, s.count - 1));
    return 0;
}

int32_t wordDup(WordState& w)
{
    DataStack& s = w.dataStack;
    require<Reason::StackEmpty, Reason::StackFull>(w, s.count >= 1, !s.full());
    s.push(s.top());
    return 0;
}

int32_t wordDrop(WordState& w)
{
    require<Reason::StackEmpty>(w, w.dataStack.count >= 1);
    // Only the count drops; the value stays in its cell.
    --w.dataStack.count;
    return 0;
}

int32_t wordOver(WordState& w)
{
    DataStack& s = w.dataStack;
    require<Reason::StackShort, Reason::StackFull, 2>(w, s.count >= 2, !s.full());
    // Copies the second cell to a new top: a b becomes a b a.
    s.push(cell(s, s.count - 1));
    return 0;
}

// a b c (c on top) becomes c a b.
int32_t wordRot(WordState& w)
{
    DataStack& s = w.dataStack;
    int32_t d = s.count;
    require<Reason::StackShort, 3>(w, d >= 3);
    // All three values are read before any write, since each write overwrites a cell still needed.
    int32_t a = cell(s, d - 2), b = cell(s, d - 1), c = cell(s, d);
    cell(s, d - 2) = c;
    cell(s, d - 1) = a;
    cell(s, d) = b;
    return 0;
}

int32_t wordPick(WordState& w, int32_t n)
{
    DataStack& s = w.dataStack;
    require<Reason::PickArgument, Reason::StackFull>(w, n >= 1 && n <= s.count, !s.full());
    // n counts from the top: n=1 duplicates the top (count-1+1), and n=2 copies the second.
    s.push(cell(s, s.count - n + 1));
    return 0;
}

int32_t wordAdd(WordState& w) { return combine(w, wrapAdd); }
int32_t wordSub(WordState& w) { return combine(w, wrapSub); }
int32_t wordMul(WordState& w) { return combine(w, wrapMul); }

// The divides flag adds combine's zero-divisor check, which only these two operations need.
int32_t wordDiv(WordState& w) { return combine(w, quo, true); }
int32_t wordMod(WordState& w) { return combine(w, rem, true); }

int32_t wordStcl(WordState& w)
{
    // Only the count resets; old values stay in their cells.
    w.dataStack.count = 0;
    return 0;
}

int32_t wordList(WordState& w)
{
    Console& console = w.platform.console;
    console.printLine("");
    console.printLine("  SP      VALUE");
    DataStack& s = w.dataStack;
    if (s.count == 0) {
        console.printLine("NULL       NULL");
        return 0;
    }
    std::string line;
    for (int32_t p = s.count; p >= 1; --p) {
        char a[12], b[12];
        std::string_view ps = decimalText(p, a), vs = decimalText(cell(s, p), b);
        // SP is right-aligned to width 4 and the value to width 11. The 12-char buffers hold any
        // int32 with its sign, and p=3 gives "   3".
        line.assign(4 - ps.size(), ' ');
        line += ps;
        line.append(11 - vs.size(), ' ');
        line += vs;
        console.printLine(line);
    }
    return 0;
}

int32_t wordDigi(WordState& w, int32_t n)
{
    require<Reason::DigiArgument>(w, n >= 1 && n <= DigiPlaces);
    // Powers[k] is 10 to the power k, for k from 0 to 9.
    static constexpr int32_t Powers[DigiPlaces + 1] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};
    int32_t top = w.dataStack.top();
    // Reads the nth decimal digit from the right: 12345 with n=2 gives (12345%100)/10 = 4. C++ %
    // keeps the sign, so -12345 with n=1 gives -5, and an empty stack's top of 0 gives 0.
    return (top % Powers[n]) / Powers[n - 1];
}

} // namespace atb
