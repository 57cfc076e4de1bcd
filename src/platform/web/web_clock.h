// The clock under Node.js or in the page's worker: the standard library's
// steady clock, with sleeps done by the host (in the page, they give the
// browser its turn).
#pragma once

#include "platform/portable/steady_clock.h"

namespace atb {

class WebClock : public SteadyClock {
public:
    using Sleep = void (*)(int ms);
    explicit WebClock(Sleep sleep) : sleep_(sleep) {}
    // None for 0 ms or less.
    void sleepMs(int32_t ms) override
    {
        if (ms > 0) sleep_(ms);
    }

private:
    Sleep sleep_;
};

} // namespace atb
