// A sleep handed to the host, Node.js's or the page's; none for 0 ms or less.
#include "platform/web/web_clock.h"

#include "platform/web/host.h"

namespace atb {

void WebClock::sleepMs(int32_t ms)
{
    if (ms <= 0) return;
    if (node_)
        atb_node_sleep(ms);
    else
        atb_page_sleep(ms);
}

} // namespace atb
