// A fixed-capacity stack of integer cells numbered 1 to Capacity, with its
// count: the data stack. Removing values only lowers the count; cells above
// the top keep what they held.
#pragma once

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
    // The stack is not full: the words test that first, each with its reason.
    void push(int32_t value) { cells[static_cast<size_t>(++count)] = value; }
    int32_t pop() { return cells[static_cast<size_t>(count--)]; }
};

} // namespace atb
