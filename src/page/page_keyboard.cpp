// Each snapshot takes the page's key reports in batches of 64, and every 8 ms gives the browser a
// turn so that keys can reach the worker.
#include "page/page_keyboard.h"

#include "page/page_host.h"

namespace atb {

namespace {

// Keys reach the worker only while it gives the browser a turn; a program
// polling in a loop gives one this often, which costs it well under a
// millisecond each time.
constexpr double YieldEveryMs = 8;
constexpr size_t Batch = 64;

} // namespace

bool PageKeyboard::examine()
{
    double now = atb_page_now_ms();
    if (now - lastYield_ >= YieldEveryMs) {
        atb_page_wait_ms(0);
        lastYield_ = atb_page_now_ms();
    }
    double events[Batch * 3];
    size_t n;
    do {
        n = atb_page_take_keys(events, Batch);
        for (size_t i = 0; i < n; ++i) {
            const double* e = events + 3 * i;
            int32_t scan = static_cast<int32_t>(e[0]);
            if (scan < 0)
                keys_.allUp();
            else if (e[1] != 0)
                keys_.down(scan, e[2]);
            else
                keys_.up(scan);
        }
    } while (n == Batch);
    keys_.look(atb_page_now_ms());
    return true;
}

} // namespace atb
