// Each snapshot copies the page's key table, and every 8 ms gives the browser a turn so that keys
// can reach the worker.
#include "platform/web/page_keyboard.h"

#include "platform/web/page_host.h"

namespace atb {

namespace {

// Keys reach the worker only while it gives the browser a turn; a program
// polling in a loop gives one this often, which costs it well under a
// millisecond each time.
constexpr double YieldEveryMs = 8;

} // namespace

bool PageKeyboard::examine()
{
    double now = atb_page_now_ms();
    if (now - lastYield_ >= YieldEveryMs) {
        atb_page_wait_ms(0);
        lastYield_ = atb_page_now_ms();
    }
    atb_page_keys(down_);
    return true;
}

// Scan codes 0 to 254, as on every system.
bool PageKeyboard::isAnyPushed()
{
    for (int i = 0; i < 255; ++i)
        if (down_[i] != 0) return true;
    return false;
}

} // namespace atb
