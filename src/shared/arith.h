// Arithmetic of the language: 32-bit values that wrap, formed in unsigned
// arithmetic so that no overflow is ever undefined.
#pragma once

#include <cstdint>

namespace atb {

// The low 32 bits of the exact result.
inline int32_t wrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t wrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// Quotient and remainder truncated toward zero; b is not 0. The quotient that
// 32 bits cannot hold, -2147483648 / -1, wraps to -2147483648 with remainder 0.
inline int32_t quo(int32_t a, int32_t b) { return b == -1 ? wrapNeg(a) : a / b; }
inline int32_t rem(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

} // namespace atb
