// The origin taken at the first reading, in nanoseconds; a sleep of 0 ms or less returns at once.
#include "platform/portable/steady_clock.h"

#include <chrono>
#include <thread>

namespace atb {

int64_t SteadyClock::elapsedMs()
{
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
    if (!started_) {
        started_ = true;
        originNs_ = now;
    }
    return (now - originNs_) / 1000000;
}

void SteadyClock::sleepMs(int32_t ms)
{
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace atb
