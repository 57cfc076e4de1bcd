// A fixed-capacity stack of integer cells numbered 1 to Capacity, with its
// count: the return, loop and data stacks. Removing values only lowers the
// count; cells above the top keep what they held.
#pragma once

#include "shared/error.h"

#include <array>
#include <cstdint>

namespace atb {

template <int32_t Capacity>
struct CellStack {
    static constexpr int32_t capacity = Capacity;
    std::array<int32_t, Capacity + 1> cells{};  // cells[0] is never used
    int32_t count = 0;

    bool full() const { return count >= Capacity; }
    int32_t top() const { return cells[static_cast<size_t>(count)]; }
    // A full stack is a program that nests too deep: Sorry.
    void push(int32_t value)
    {
        if (full()) raiseError(ErrorKind::Sorry);
        cells[static_cast<size_t>(++count)] = value;
    }
    int32_t pop() { return cells[static_cast<size_t>(count--)]; }
    // a, then b, as two pushes would: where the stack has no room for both,
    // the pushes themselves raise Sorry at the one that finds it full.
    void pushTwo(int32_t a, int32_t b)
    {
        if (count > Capacity - 2) {
            push(a);
            push(b);
            return;
        }
        cells[static_cast<size_t>(count + 1)] = a;
        cells[static_cast<size_t>(count + 2)] = b;
        count += 2;
    }
};

} // namespace atb
