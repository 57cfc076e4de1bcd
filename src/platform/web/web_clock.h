// The clock under Node.js or in the page's worker: the standard library's
// steady clock, with sleeps that in the page give the browser its turn.
#pragma once

#include "platform/portable/steady_clock.h"

namespace atb {

class WebClock : public SteadyClock {
public:
    explicit WebClock(bool node) : node_(node) {}
    void sleepMs(int32_t ms) override;

private:
    bool node_;
};

} // namespace atb
