// The frames of open FOR loops and GOSUB calls, each described once, and the
// stacks that hold them.
#pragma once

#include "shared/letters.h"

#include <array>
#include <cstdint>

namespace atb {

// An open FOR loop. FOR first closes any loop of its own variable, so no
// variable has two frames and 26 frames always suffice.
struct LoopFrame {
    int32_t variable = 0;  // 1 to 26: A to Z
    int32_t limit = 0;     // evaluated once by FOR
    int32_t step = 0;      // 1 when FOR has no STEP
    int32_t loopPos = 0;   // where the body begins: just past the FOR statement
    int32_t loopLine = 0;  // the FOR's line index
};

// An open GOSUB call: where RETURN takes the run back to.
struct ReturnFrame {
    int32_t returnPos = 0;   // just past the GOSUB's target
    int32_t returnLine = 0;  // the GOSUB's line index
};

// Frames numbered 1 to Capacity, reached through a pointer to the top one
// (a NEXT or RETURN finds its frame in one step). frames[0] never holds one
// and stays all 0, so the top of an empty stack reads as a frame of
// variable 0, which no NEXT names.
template <typename Frame, int32_t Capacity>
class FrameStack {
public:
    static constexpr int32_t capacity = Capacity;

    FrameStack() = default;
    FrameStack(const FrameStack&) = delete;  // top_ points into frames_
    FrameStack& operator=(const FrameStack&) = delete;

    int32_t count() const { return static_cast<int32_t>(top_ - frames_.data()); }
    Frame& top() { return *top_; }
    const Frame& top() const { return *top_; }
    // Frame n, 1 to count().
    const Frame& at(int32_t n) const { return frames_[static_cast<size_t>(n)]; }
    bool full() const { return count() == Capacity; }
    // The stack is not full: whoever pushes tests that first, with its reason.
    void push(const Frame& frame) { *++top_ = frame; }
    void pop() { --top_; }
    // Keeps frames 1 to n and drops those above.
    void keep(int32_t n) { top_ = frames_.data() + n; }

private:
    std::array<Frame, Capacity + 1> frames_{};
    Frame* top_ = frames_.data();
};

constexpr int32_t MaxOpenCalls = 100;
constexpr int32_t MaxOpenLoops = VariableCount;

using ReturnStack = FrameStack<ReturnFrame, MaxOpenCalls>;
using LoopStack = FrameStack<LoopFrame, MaxOpenLoops>;

} // namespace atb
