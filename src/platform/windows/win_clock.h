// The clock: milliseconds from the monotonic clock (QueryPerformanceCounter
// underneath), and sleeps with the system timer set to 1 ms resolution
// before the first one, until the end of the run.
#pragma once

#include "platform/platform.h"
#include "platform/portable/steady_clock.h"

namespace atb::win {

class WinClock : public Clock {
public:
    WinClock() = default;
    ~WinClock() override;
    WinClock(const WinClock&) = delete;
    WinClock& operator=(const WinClock&) = delete;

    int64_t elapsedMs() override { return steady_.elapsedMs(); }
    void sleepMs(int32_t ms) override;

private:
    SteadyClock steady_;
    bool fine_ = false;  // timeBeginPeriod(1) is in force
};

} // namespace atb::win
