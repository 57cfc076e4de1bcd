// The clock on the standard library's steady clock: milliseconds since its
// first reading, and sleeps.
#pragma once

#include "platform/platform.h"

namespace atb {

class SteadyClock : public Clock {
public:
    int64_t elapsedMs() override;
    void sleepMs(int32_t ms) override;

private:
    bool started_ = false;
    int64_t originNs_ = 0;
};

} // namespace atb
