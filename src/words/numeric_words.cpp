// ABS and the negation of -2147483648 wrap; RND draws from the run's one source.
#include "words/numeric_words.h"

#include "shared/arith.h"

namespace atb {

int32_t wordAbs(int32_t x) { return x >= 0 ? x : wrapNeg(x); }

int32_t wordSgn(int32_t x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

int32_t wordRnd(WordState& w, int32_t x)
{
    require<Reason::RndArgument>(w, x >= 1);
    return static_cast<int32_t>(w.platform.random.below(static_cast<uint32_t>(x))) + 1;
}

} // namespace atb
