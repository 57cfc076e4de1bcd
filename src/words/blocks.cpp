// Sums of a start and a length are formed in 64 bits, so a start so large that
// 32 bits would wrap is refused like any block that does not fit.
#include "words/blocks.h"

#include "shared/arith.h"

#include <algorithm>
#include <functional>

namespace atb {

namespace {


// SHUF, SORT and FULL: the block must end at @(4094) or before.
bool blockFits(int32_t start, int64_t length)
{
    return start >= 0 && static_cast<int64_t>(start) + length <= AtCells - 1;
}

int64_t magnitude(int32_t n) { return n < 0 ? -static_cast<int64_t>(n) : n; }

int32_t& at(WordState& w, int64_t i) { return w.atArray[static_cast<size_t>(i)]; }

// Notes the block a word writes, cells start to start + length - 1.
void noteBlock(WordState& w, int32_t start, int64_t length)
{
    w.blockWritten = {start, static_cast<int32_t>(length)};
}

// PUTO, PUTQ and PUTT: the number's last digits in Groups groups of the
// base, one per cell from the block's start; the start moves past them.
template <int32_t Base, int32_t Groups>
int32_t putDigits(WordState& w, int32_t v)
{
    DataStack& s = w.dataStack;
    require<Reason::StackEmpty>(w, s.count >= 1);
    int32_t b = s.top();
    require<Reason::DigitsStart, AtCells - Groups>(w, b >= 0 && b <= AtCells - Groups);
    noteBlock(w, b, Groups);
    for (int32_t i = 1; i <= Groups; ++i) {
        at(w, b + Groups - i) = v % Base;
        v /= Base;
    }
    s.cells[static_cast<size_t>(s.count)] = b + Groups;
    return 0;
}

} // namespace

int32_t wordShuf(WordState& w, int32_t n)
{
    DataStack& s = w.dataStack;
    require<Reason::StackEmpty, Reason::ShufCount>(w, s.count >= 1, n >= 1);
    int32_t b = s.top();
    require<Reason::Block>(w, blockFits(b, n));
    noteBlock(w, b, n);
    // Fisher-Yates run forward, drawing from the source RND uses.
    for (int32_t i = b + 1; i <= b + n - 1; ++i) {
        int32_t j = b + static_cast<int32_t>(w.platform.random.below(static_cast<uint32_t>(i - b + 1)));
        if (j != i) std::swap(at(w, i), at(w, j));
    }
    --s.count;
    return 0;
}

int32_t wordSort(WordState& w, int32_t n)
{
    DataStack& s = w.dataStack;
    require<Reason::StackEmpty, Reason::SortCount>(w, s.count >= 1, n != 0);
    int32_t b = s.top();
    int64_t m = magnitude(n);
    require<Reason::Block>(w, blockFits(b, m));
    noteBlock(w, b, m);
    auto first = w.atArray.begin() + b, last = first + m;
    if (n > 0)
        std::sort(first, last);
    else
        std::sort(first, last, std::greater<int32_t>());
    --s.count;
    return 0;
}

int32_t wordFind(WordState& w, int32_t v)
{
    DataStack& s = w.dataStack;
    int32_t d = s.count;
    require<Reason::StackShort, 2>(w, d >= 2);
    int32_t a = s.cells[static_cast<size_t>(d - 1)], b = s.top();
    require<Reason::FindEnds>(w, a >= 1 && a <= AtCells - 1 && b >= 1 && b <= AtCells - 1 && a != b);
    int32_t lo = std::min(a, b), hi = std::max(a, b);
    for (int32_t i = lo; i <= hi; ++i)
        if (at(w, i) == v) return i;
    return 0;
}

int32_t wordFull(WordState& w, int32_t n)
{
    DataStack& s = w.dataStack;
    // FULL(-2147483648) has no 32-bit magnitude and is refused like FULL(0).
    require<Reason::StackEmpty, Reason::FullCount>(w, s.count >= 1, n != 0 && n != INT32_MIN);
    int32_t b = s.top();
    int64_t m = magnitude(n);
    require<Reason::Block>(w, blockFits(b, m));
    noteBlock(w, b, m);
    int32_t f = at(w, b);
    for (int32_t k = 0; k < m; ++k) at(w, b + k) = n > 0 ? 0 : wrapAdd(f, k);
    return 0;
}

int32_t wordPuto(WordState& w, int32_t v) { return putDigits<10, 8>(w, v); }
int32_t wordPutq(WordState& w, int32_t v) { return putDigits<100, 4>(w, v); }
int32_t wordPutt(WordState& w, int32_t v) { return putDigits<1000, 3>(w, v); }

} // namespace atb
