// The clock in the page's worker: the standard library's steady clock, with
// sleeps that give the browser its turn (a direct call of the wait, so that
// the functions on the way to it are found by following direct calls).
#pragma once

#include "page/page_host.h"
#include "platform/portable/steady_clock.h"

namespace atb {

class PageClock final : public SteadyClock {
public:
    // None for 0 ms or less.
    void sleepMs(int32_t ms) override
    {
        if (ms > 0) atb_page_wait_ms(ms);
    }
};

} // namespace atb
