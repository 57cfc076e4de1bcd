// What the built-in words work on: the @ array, the data stack, the start of
// the run's clock, and the services of the platform. The interpreter's state
// builds on it.
#pragma once

#include "platform/platform.h"
#include "shared/cell_stack.h"
#include "shared/error.h"

#include <array>
#include <cstdint>

namespace atb {

constexpr int32_t AtCells = 4096;
constexpr int32_t DataStackLimit = 1000;

using AtArray = std::array<int32_t, AtCells>;
// Cells 1 to the depth hold the values; STPT(0) reads the depth itself.
using DataStack = CellStack<DataStackLimit>;

// The @ cells of the block a block word wrote last, until a watcher of the
// run looks (and empties it): a trace shows a block written whole, even its
// cells that kept their values.
struct BlockWritten {
    int32_t first = 0;
    int32_t length = 0;  // 0: none
};

struct WordState {
    explicit WordState(Platform& p) : platform(p) {}
    WordState(const WordState&) = delete;
    WordState& operator=(const WordState&) = delete;

    Platform& platform;
    AtArray atArray{};
    DataStack dataStack;
    int64_t startMs = 0;  // the clock's reading when the first line ran
    BlockWritten blockWritten;
    // Why the error that ended the run was raised; no reason while none was.
    ErrorCause raised;
};

// Records why, where whoever reports the error finds it, and raises the
// error: with the cursor where the report shows the line read to.
[[noreturn]] inline void raiseFor(WordState& w, ErrorCause cause)
{
    w.raised = cause;
    raiseError(kindOf(cause.reason));
}

// The error of a word, one function for each cause: out of line, so that a
// word's code holds only the call.
template <Reason R, int32_t Detail>
[[noreturn, gnu::noinline]] void refuse(WordState& w)
{
    raiseFor(w, {R, Detail});
}

// A word that cannot use its argument, or finds the stack unfit, raises How
// before it changes anything; why is recorded first, where whoever reports
// the error finds it.
template <Reason R, int32_t Detail = 0>
inline void require(WordState& w, bool ok)
{
    if (!ok) refuse<R, Detail>(w);
}

// Two things a word needs, tested as one (the compiler makes one range test of
// two bounds), with the reason of the first that is missing.
template <Reason First, Reason Second, int32_t FirstDetail = 0>
inline void require(WordState& w, bool first, bool second)
{
    if (!(first && second)) {
        if (first) refuse<Second, 0>(w);
        refuse<First, FirstDetail>(w);
    }
}

// Milliseconds since the run began, wrapping in 32 bits: TIME, and the time
// report at the end.
inline int32_t runMs(const WordState& w)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(w.platform.clock.elapsedMs() - w.startMs)));
}

} // namespace atb
