// A value as a check knows it: a constant of the text (GOTO 10+5, @(4096),
// 1/0), or unknown, as is everything a run computes from its state. The
// language's arithmetic on such values folds constants exactly as a run
// computes them.
#pragma once

#include "expr/values.h"
#include "shared/arith.h"

#include <cstdint>

namespace atb {

struct Known {
    int32_t value = 0;
    bool known = false;

    constexpr Known() = default;
    constexpr Known(int32_t v) : value(v), known(true) {}  // a constant
};

// Unknown unless both sides are known.
template <typename Op>
constexpr Known fold(Known a, Known b, Op op)
{
    return a.known && b.known ? Known(op(a.value, b.value)) : Known();
}

inline Known wrapAdd(Known a, Known b) { return fold(a, b, [](int32_t x, int32_t y) { return wrapAdd(x, y); }); }
inline Known wrapSub(Known a, Known b) { return fold(a, b, [](int32_t x, int32_t y) { return wrapSub(x, y); }); }
inline Known wrapMul(Known a, Known b) { return fold(a, b, [](int32_t x, int32_t y) { return wrapMul(x, y); }); }
inline Known wrapNeg(Known a) { return a.known ? Known(wrapNeg(a.value)) : Known(); }
// A divisor known to be 0 has ended the reading before these are made.
inline Known quo(Known a, Known b) { return b.known && b.value == 0 ? Known() : fold(a, b, [](int32_t x, int32_t y) { return quo(x, y); }); }
inline Known rem(Known a, Known b) { return b.known && b.value == 0 ? Known() : fold(a, b, [](int32_t x, int32_t y) { return rem(x, y); }); }

// Tests that a run makes on its values, made by a check only where the value
// is known: an unknown value is never known to fail.
inline bool isZero(Known v) { return v.known && v.value == 0; }
inline bool isNoCell(Known v) { return v.known && isNoCell(v.value); }
inline int32_t numberOf(Known v) { return v.value; }

// A relation's 1 or 0.
inline Known relate(RelationCode code, Known l, Known r)
{
    return fold(l, r, [code](int32_t x, int32_t y) { return relate(code, x, y); });
}

} // namespace atb
