// The clock under Node.js: the standard library's steady clock, with sleeps
// of the whole thread.
#pragma once

#include "platform/node/node_host.h"
#include "platform/portable/steady_clock.h"

namespace atb {

class NodeClock : public SteadyClock {
public:
    // None for 0 ms or less.
    void sleepMs(int32_t ms) override
    {
        if (ms > 0) atb_node_sleep(ms);
    }
};

} // namespace atb
